/*
 * Lattice value noise: each integer grid point gets a hashed value from its coordinates and the
 * seed, ValueNoise blends the four corners around a point, and FractalNoise sums octaves of it.
 */
#include "Noise.h"

#include <cmath>

namespace {

float Lattice(int x, int y, std::uint32_t seed) {
  std::uint32_t h = std::uint32_t(x) * 0x8DA6B343u ^ std::uint32_t(y) * 0xD8163841u ^ seed * 0xCB1AB31Fu;
  h ^= h >> 13;
  h *= 0x5BD1E995u;
  h ^= h >> 15;
  // Keeps the low 24 bits, so the result lies in [0, 1].
  return (h & 0xFFFFFF) / float(0xFFFFFF);
}

float Smooth(float t) { return t * t * (3 - 2 * t); }

// Remainder made non-negative: v = −1 with period 4 gives 3, so cells left of zero continue the
// tiling; a period of 0 or less leaves v as it is.
int Wrap(int v, int period) { return period > 0 ? ((v % period) + period) % period : v; }

}  // namespace

float ValueNoise(float x, float y, std::uint32_t seed, int period) {
  const int x0 = int(std::floor(x)), y0 = int(std::floor(y));
  const float fx = Smooth(x - x0), fy = Smooth(y - y0);
  const int xa = Wrap(x0, period), xb = Wrap(x0 + 1, period);
  const int ya = Wrap(y0, period), yb = Wrap(y0 + 1, period);
  const float top = Lattice(xa, ya, seed) + (Lattice(xb, ya, seed) - Lattice(xa, ya, seed)) * fx;
  const float bottom = Lattice(xa, yb, seed) + (Lattice(xb, yb, seed) - Lattice(xa, yb, seed)) * fx;
  return top + (bottom - top) * fy;
}

float FractalNoise(float x, float y, int octaves, std::uint32_t seed, int period) {
  float sum = 0, weight = 0.5f, total = 0;
  for (int o = 0; o < octaves; ++o) {
    sum += ValueNoise(x, y, seed + o * 101u, period) * weight;
    total += weight;
    x *= 2, y *= 2, period *= 2;
    weight *= 0.5f;
  }
  // Dividing by the summed weights keeps the result in [0, 1]; period doubles with frequency so
  // every octave tiles over the same span.
  return sum / total;
}
