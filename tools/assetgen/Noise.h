// Deterministic randomness for the generator: the same numbers on every machine and every run.
#pragma once

#include <cstdint>

// A small, fast generator (xorshift32) seeded per asset.
class Rng {
 public:
  explicit Rng(std::uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}
  std::uint32_t Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
  }
  // Uniform in [0, 1).
  float Unit() { return (Next() >> 8) * (1.0f / 16777216.0f); }
  float Range(float low, float high) { return low + (high - low) * Unit(); }
  int Int(int low, int highInclusive) {
    return low + int(Next() % std::uint32_t(highInclusive - low + 1));
  }

 private:
  std::uint32_t state_;
};

// Smooth value noise in [0, 1] on a lattice of unit cells; `period` > 0 makes it tile.
float ValueNoise(float x, float y, std::uint32_t seed, int period = 0);
// Octaves of value noise, each twice the frequency and half the weight of the last.
float FractalNoise(float x, float y, int octaves, std::uint32_t seed, int period = 0);
