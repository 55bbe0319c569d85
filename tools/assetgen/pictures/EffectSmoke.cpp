// Puffs of smoke and cloud. GSmoke.png trails the missiles and the bomb, drawn additively as a
// pale haze, and makes the clouds of the town run with ordinary blending; GSmoke2.png is the
// sunlit cloud layer of the last climb. Neither is drawn with the alpha test, so their edges are
// soft in alpha, and their colour is light all the way out so that added up they stay pale.
#include <cmath>
#include <cstdint>
#include <vector>

#include "Noise.h"
#include "pictures/EffectFamilies.h"
#include "pictures/EffectShading.h"

namespace {

using effects::SmoothStep;

constexpr int kPuffSize = 256;

struct PuffStyle {
  const char* file;
  std::uint32_t seed;
  Colour lit;       // the top, facing the sky
  Colour shadow;    // the underside
  float flatness;   // 1 round, below 1 spread sideways
};

struct Lobe {
  float x, y, radius;
};

// A heap of round lobes, biggest in the middle, the way a puff of smoke or a cumulus bulges.
std::vector<Lobe> HeapLobes(const PuffStyle& style) {
  Rng rng(style.seed);
  std::vector<Lobe> lobes{{0, 0.05f, 0.42f}};
  for (int i = 0; i < 9; ++i) {
    const float angle = 6.2831853f * (i + rng.Range(-0.3f, 0.3f)) / 9;
    const float distance = rng.Range(0.25f, 0.42f);
    lobes.push_back({std::cos(angle) * distance / style.flatness,
                     std::sin(angle) * distance * style.flatness, rng.Range(0.2f, 0.3f)});
  }
  return lobes;
}

Colour ShadePuff(const PuffStyle& style, const std::vector<Lobe>& lobes, float px, float py) {
  float density = 0;
  for (const Lobe& l : lobes) {
    const float dx = px - l.x, dy = py - l.y;
    density += std::exp(-(dx * dx + dy * dy) / (l.radius * l.radius));
  }
  const float billow = FractalNoise(px * 3 + 11, py * 3 + 11, 5, style.seed);
  const float thickness = density * (0.6f + 1.1f * (billow - 0.5f));
  const float edge = SmoothStep(0.98f, 0.8f, std::hypot(px, py));
  const float alpha = SmoothStep(0.1f, 0.75f, thickness) * edge;
  // Lit from above: brighter towards the top and on the lumps the noise raises.
  const float light = Clamp01(0.55f - 0.45f * py + 0.6f * (billow - 0.5f));
  return Mix(style.shadow, style.lit, light).WithAlpha(alpha);
}

void WritePuff(const PuffStyle& style, const std::filesystem::path& root) {
  const std::vector<Lobe> lobes = HeapLobes(style);
  Canvas puff(kPuffSize, kPuffSize);
  puff.Paint([&](int x, int y) {
    return ShadePuff(style, lobes, 2 * (x + 0.5f) / kPuffSize - 1, 2 * (y + 0.5f) / kPuffSize - 1);
  });
  effects::SaveTexture(puff, root, style.file);
}

}  // namespace

void WriteSmokePictures(const std::filesystem::path& root) {
  WritePuff({"GSmoke.png", 51, Colour::Rgb(0.97f, 0.97f, 1), Colour::Rgb(0.62f, 0.65f, 0.72f), 1},
            root);
  WritePuff({"GSmoke2.png", 70, Colour::Rgb(1, 0.93f, 0.84f), Colour::Rgb(0.58f, 0.57f, 0.7f),
             0.8f},
            root);
}
