// Round glows shown whole on camera-facing quads: the warp-in flashes, the engine flame, the
// invulnerability shield and the base's cyan lights. All are drawn additively with the alpha test
// on, so each is stored as a glow (see Glow) and falls to black well inside its square.
#include <cmath>

#include "Noise.h"
#include "pictures/EffectFamilies.h"
#include "pictures/EffectShading.h"

namespace {

using effects::Gauss;
using effects::Light;
using effects::SmoothStep;

constexpr int kGlowSize = 256;

// Light that keeps clear of the square's edges, which would otherwise show as a seam.
float Vignette(float r) { return SmoothStep(0.98f, 0.78f, r); }

// The warp-in flash: a blue-white star of eight long and eight short rays round a hot core; two
// copies spin against each other while they shrink.
Light BlueFlash(float px, float py) {
  const float r = std::hypot(px, py), theta = std::atan2(py, px);
  const float longRays = std::pow(std::abs(std::cos(4 * theta)), 60.0f) * std::exp(-r / 0.4f);
  const float shortRays =
      std::pow(std::abs(std::sin(4 * theta)), 120.0f) * std::exp(-r / 0.22f) * 0.6f;
  Light light = Light::Of(Colour::Rgb(0.9f, 0.95f, 1), 1.6f * Gauss(r, 0.11f));
  light += Light::Of(Colour::Rgb(0.3f, 0.55f, 1), 0.75f * std::exp(-r / 0.2f));
  light += Light::Of(Colour::Rgb(0.55f, 0.75f, 1), 1.1f * (longRays + shortRays));
  return light * Vignette(r);
}

// The second warp-in flash, which grows to fill the screen: a rippling pressure ring round a soft
// blue glow.
Light BlueRing(float px, float py) {
  const float r = std::hypot(px, py), theta = std::atan2(py, px);
  const float ripple = 0.7f + 0.6f * ValueNoise(std::cos(theta) * 4 + 8, std::sin(theta) * 4 + 8, 46);
  Light light = Light::Of(Colour::Rgb(0.6f, 0.85f, 1), 1.1f * ripple * Gauss(r - 0.62f, 0.07f));
  light += Light::Of(Colour::Rgb(0.25f, 0.45f, 1), 0.35f * Gauss(r - 0.5f, 0.25f));
  light += Light::Of(Colour::Rgb(0.85f, 0.92f, 1), 1.2f * Gauss(r, 0.1f));
  return light * Vignette(r);
}

// The engine flame: a white-yellow core in orange fire, stretched by the game into a long jet.
Light OrangeBall(float px, float py) {
  const float r = std::hypot(px, py);
  Light light = Light::Of(Colour::Rgb(1, 0.95f, 0.8f), 1.4f * Gauss(r, 0.16f));
  light += Light::Of(Colour::Rgb(1, 0.55f, 0.12f), 0.9f * Gauss(r, 0.4f));
  light += Light::Of(Colour::Rgb(0.8f, 0.15f, 0.04f), 0.35f * std::exp(-r / 0.3f));
  return light * Vignette(r);
}

// The shield round a ship that has just warped in: a red bubble, bright at its rim and thin in
// the middle so that the ship shows through, shimmering.
Light RedShield(float px, float py) {
  const float r = std::hypot(px, py);
  const float shimmer = 0.75f + 0.5f * FractalNoise(px * 5 + 20, py * 5 + 20, 3, 57);
  const float rim = 0.78f;
  Light light = Light::Of(Colour::Rgb(1, 0.3f, 0.22f), 0.95f * shimmer * Gauss(r - rim, 0.06f));
  const float inside = r < rim ? SmoothStep(0.1f, rim, r) : std::exp(-(r - rim) / 0.05f);
  light += Light::Of(Colour::Rgb(0.9f, 0.1f, 0.08f), 0.35f * shimmer * inside * inside);
  return light * Vignette(r);
}

// A lamp of the space base: a white point in a cyan halo with a faint four-way lens cross.
Light CyanLight(float px, float py) {
  const float r = std::hypot(px, py);
  Light light = Light::Of(Colour::Rgb(0.95f, 1, 1), 1.5f * Gauss(r, 0.08f));
  light += Light::Of(Colour::Rgb(0.3f, 0.9f, 1), 0.8f * Gauss(r, 0.3f));
  light += Light::Of(Colour::Rgb(0.2f, 0.75f, 1), 0.3f * std::exp(-r / 0.22f));
  const float cross = Gauss(py, 0.025f) * std::exp(-std::abs(px) / 0.3f) +
                      Gauss(px, 0.025f) * std::exp(-std::abs(py) / 0.3f);
  light += Light::Of(Colour::Rgb(0.6f, 0.95f, 1), 0.6f * cross);
  return light * Vignette(r);
}

}  // namespace

void WriteGlowPictures(const std::filesystem::path& root) {
  using effects::PaintGlow;
  using effects::SaveTexture;
  SaveTexture(PaintGlow(kGlowSize, kGlowSize, BlueFlash), root, "BlueFlash.png");
  SaveTexture(PaintGlow(kGlowSize, kGlowSize, BlueRing), root, "BlueFlash2.png");
  SaveTexture(PaintGlow(kGlowSize, kGlowSize, OrangeBall), root, "OrangeBall.png");
  SaveTexture(PaintGlow(kGlowSize, kGlowSize, RedShield), root, "RedBall.png");
  SaveTexture(PaintGlow(kGlowSize, kGlowSize, CyanLight), root, "light.png");
}
