// The enemy bullets. The game turns each picture so that its top points along the shot's flight
// and keeps the picture's own proportions, so every bullet is drawn head up, tail down, in
// coordinates where one unit is the same length across and down. All but BlueRedBeam5-2.png are
// drawn additively with the alpha test on and are stored as glows; BlueRedBeam5-2.png is drawn
// with ordinary blending and is a solid shell whose alpha never falls below the test's cut inside.
#include <cmath>

#include "Noise.h"
#include "pictures/EffectFamilies.h"
#include "pictures/EffectShading.h"

namespace {

using effects::Gauss;
using effects::Light;
using effects::SmoothStep;

// Squared distance from the middle of an egg of the given half-width and half-length, centred
// at height cy, whose broad end is its head at the top: 1 on its outline.
float Egg(float x, float y, float halfWidth, float halfLength, float cy = 0) {
  const float along = (y - cy) / halfLength;
  const float width = halfWidth * (1 - 0.45f * along);
  return (x / width) * (x / width) + along * along;
}

// Keeps the light clear of the picture's edges; x spans ±1 and y ±aspect.
float Border(float x, float y, float aspect) {
  return SmoothStep(1.0f, 0.85f, std::abs(x)) * SmoothStep(aspect, aspect * 0.9f, std::abs(y));
}

struct BoltColours {
  Colour core, body, halo;
};

// A glowing bolt: white core, coloured body and a wider halo, with a faint wake below it.
Light Bolt(const BoltColours& c, float x, float y, float halfWidth, float halfLength) {
  const float e = Egg(x, y, halfWidth, halfLength);
  Light light = Light::Of(c.core, 1.5f * std::exp(-e * 7));
  light += Light::Of(c.body, 0.9f * std::exp(-e * 2.5f));
  light += Light::Of(c.halo, 0.4f * std::exp(-e * 1.1f));
  if (y > 0) {
    const float wake = Gauss(x, halfWidth * 0.5f) * std::exp(-y / (halfLength * 1.2f)) *
                       SmoothStep(0.0f, 0.6f * halfLength, y);
    light += Light::Of(c.body, 0.35f * wake);
  }
  return light;
}

// Pictures twice as tall as wide: x spans ±1, y ±2.
template <typename Shape>
void SaveTallGlow(const std::filesystem::path& root, const char* name, int width, int frameWidth,
                  Shape&& shape) {
  const int height = 2 * frameWidth;
  effects::SaveTexture(
      effects::PaintGlow(
          width, height,
          [&](float px, float py) { return shape(px, 2 * py) * Border(px, 2 * py, 2); },
          frameWidth),
      root, name);
}

const BoltColours kGreenBolt{Colour::Rgb(0.85f, 1, 0.95f), Colour::Rgb(0.2f, 0.95f, 0.7f),
                             Colour::Rgb(0.05f, 0.6f, 0.3f)};
const BoltColours kBlueGreenBolt{Colour::Rgb(0.85f, 0.97f, 1), Colour::Rgb(0.2f, 0.5f, 1),
                                 Colour::Rgb(0.1f, 0.9f, 0.4f)};
const BoltColours kBlueRedBolt{Colour::Rgb(0.9f, 0.92f, 1), Colour::Rgb(0.25f, 0.4f, 1),
                               Colour::Rgb(1, 0.15f, 0.3f)};
const BoltColours kRedBolt{Colour::Rgb(1, 0.88f, 0.85f), Colour::Rgb(1, 0.15f, 0.1f),
                           Colour::Rgb(0.6f, 0.02f, 0.05f)};

// The wave-motion blast: a burning crescent, its bright leading edge arched forward and flames
// streaming straight back from it down the picture.
Light Crescent(float x, float y) {
  const float cy = 0.1f, radius = 1.35f;
  if (std::abs(x) >= radius) return {};
  const float rho = std::hypot(x, y - cy);
  const float theta = std::asin(x / radius);  // 0 straight ahead, along the edge
  const float spread = std::cos(std::clamp(theta * 1.7f, -1.57f, 1.57f));
  if (spread <= 0) return {};
  const float thickness = 0.05f + 0.2f * spread;
  // Only the forward half of the circle is the edge; everything below it is wake.
  const float outside = y < cy ? rho - radius : -radius;
  const float edgeY = cy - std::sqrt(radius * radius - x * x);  // the edge right above
  Light light;
  if (outside > 0) {
    light += Light::Of(Colour::Rgb(1, 0.97f, 0.8f), 1.5f * spread * Gauss(outside, thickness * 0.4f));
  } else {
    const float behind = y - edgeY;
    const float tongues = FractalNoise(x * 9 + 5, y * 1.2f - 3, 3, 82);
    const float flames = std::pow(Clamp01(0.2f + 1.1f * tongues), 1.5f) * 1.6f;
    const float body = spread * spread;
    light += Light::Of(Colour::Rgb(1, 0.97f, 0.8f), 1.5f * spread * Gauss(-outside, thickness * 0.5f));
    light += Light::Of(Colour::Rgb(1, 0.55f, 0.1f), 0.9f * body * flames * std::exp(-behind / 0.45f));
    light += Light::Of(Colour::Rgb(0.9f, 0.15f, 0.05f), 0.5f * body * flames * std::exp(-behind / 0.9f));
  }
  light += Light::Of(Colour::Rgb(1, 0.5f, 0.1f), 0.25f * spread * Gauss(outside, 0.35f));
  return light;
}

// The solid shell drawn with ordinary blending: a white-blue heart in a blue body with a red
// rim. Alpha stays at 0.5 or more right up to the outline, so the alpha test keeps the whole
// shell and cuts only its outermost anti-aliased pixel.
Colour Shell(float x, float y) {
  const float e = Egg(x, y, 0.55f, 1.5f, -0.1f);
  if (e >= 1.1f) return {};
  const Colour heart = Colour::Rgb(0.92f, 0.96f, 1), body = Colour::Rgb(0.2f, 0.45f, 1),
               rim = Colour::Rgb(1, 0.2f, 0.25f);
  const Colour colour = e < 0.35f ? Mix(heart, body, e / 0.35f)
                                  : Mix(body, rim, SmoothStep(0.45f, 0.95f, e));
  const float alpha = (1 - 0.5f * SmoothStep(0.4f, 1.0f, e)) * SmoothStep(1.06f, 0.98f, e);
  return colour.WithAlpha(alpha);
}

}  // namespace

void WriteBulletPictures(const std::filesystem::path& root) {
  const auto bolt = [](const BoltColours& colours, float halfWidth, float halfLength) {
    return [&colours, halfWidth, halfLength](float x, float y) {
      return Bolt(colours, x, y, halfWidth, halfLength);
    };
  };
  SaveTallGlow(root, "beam3.png", 32, 32, bolt(kGreenBolt, 0.45f, 1.4f));
  SaveTallGlow(root, "BlueGreenBeam.png", 128, 128, bolt(kBlueGreenBolt, 0.45f, 1.3f));
  SaveTallGlow(root, "BlueRedBeam3.png", 128, 128, bolt(kBlueRedBolt, 0.45f, 1.3f));
  // 125 pixels wide, but the game shows the loader's padded 128: the lance is centred on those.
  SaveTallGlow(root, "RedsBeam.png", 125, 128, bolt(kRedBolt, 0.3f, 1.65f));
  SaveTallGlow(root, "hadou.png", 256, 256, Crescent);

  Canvas shell(128, 256);
  shell.Paint([](int x, int y) { return Shell(2 * (x + 0.5f) / 128 - 1, 4 * (y + 0.5f) / 256 - 2); });
  effects::SaveTexture(shell, root, "BlueRedBeam5-2.png");
}
