// The explosion sheets: 8 × 8 cells, 64 frames of a fireball that flashes white, swells into
// boiling orange billows, cools to dark red and smoke, and thins away from the outside in. The
// game draws them with ordinary alpha blending (twice over, which deepens them) and the bomb
// blast additively, where the smoke simply falls dark and only the fire shows.
#include <cmath>
#include <cstdint>
#include <vector>

#include "Noise.h"
#include "pictures/EffectFamilies.h"
#include "pictures/EffectShading.h"

namespace {

using effects::SmoothStep;

constexpr int kColumns = 8, kRows = 8, kFrames = kColumns * kRows;
constexpr int kSheetSize = 1024;  // 128-pixel cells: the bomb blast fills the screen

struct FireballStyle {
  const char* file;
  std::uint32_t seed;
  float hotter;       // added to the heat of every frame
  float coolingTime;  // fraction of the animation over which the heat falls to a third
  Colour smoke;       // the cooled cloud
  float shockRing;    // brightness of the pale blue pressure ring, 0 for none
};

// What one frame of the animation looks like as a whole.
struct FireballFrame {
  float radius;       // of the ball's body, in quad units (the cell spans −1 to 1)
  float temperature;  // 1 white-hot … 0 cold smoke
  float flash;        // the first frames' white core
  float dissolve;     // 0 whole … 1 gone
  float opacity;      // of the whole cloud as it thins
  float rise;         // how far the billows have drifted up, in noise cells
  float ringRadius, ringStrength;
};

FireballFrame FrameAt(const FireballStyle& style, int frame) {
  const float t = float(frame) / (kFrames - 1);
  FireballFrame f;
  f.radius = 0.12f + 0.6f * (1 - std::exp(-t / 0.1f)) + 0.08f * t;
  f.temperature = std::exp(-t / style.coolingTime) + style.hotter;
  f.flash = std::exp(-t / 0.05f);
  f.dissolve = 0.66f * SmoothStep(0.3f, 1.0f, t);
  f.opacity = 1 - 0.6f * SmoothStep(0.45f, 1.0f, t);
  f.rise = 1.6f * t;
  f.ringRadius = 0.15f + 0.8f * (1 - std::exp(-t / 0.12f));
  f.ringStrength = style.shockRing * std::exp(-t / 0.1f);
  return f;
}

// Source-over of a on top of b.
Colour Over(const Colour& a, const Colour& b) {
  const float alpha = a.a + b.a * (1 - a.a);
  if (alpha <= 0) return {};
  const auto channel = [&](float ca, float cb) { return (ca * a.a + cb * b.a * (1 - a.a)) / alpha; };
  return {channel(a.r, b.r), channel(a.g, b.g), channel(a.b, b.b), alpha};
}

Colour PressureRing(const FireballFrame& f, float r, float px, float py, std::uint32_t seed) {
  if (f.ringStrength <= 0.01f) return {};
  const float ripple = ValueNoise(px * 6 + 40, py * 6 + 40, seed + 31);
  const float band = std::exp(-std::pow((r - f.ringRadius) / 0.045f, 2.0f));
  const float alpha = Clamp01(f.ringStrength * band * (0.6f + 0.8f * ripple));
  return {0.75f, 0.88f, 1.0f, alpha};
}

Colour ShadeFireball(const FireballStyle& style, const FireballFrame& f, float px, float py) {
  const float r = std::hypot(px, py);
  // Nothing may reach the neighbouring cells, however the billows bulge.
  const float border = SmoothStep(1.0f, 0.88f, std::max(std::abs(px), std::abs(py)));
  Colour ring = PressureRing(f, r, px, py, style.seed);
  ring.a *= border;
  const float rn = r / f.radius;
  if (rn > 1.7f) return ring;

  // The billows grow more slowly than the ball, so new ones keep rolling out at its rim, and
  // they drift upwards as hot gas does; a warp of the noise's own coordinates curls them.
  const float scale = 1 / (0.45f * f.radius + 0.3f);
  const float nx = px * scale, ny = py * scale + f.rise;
  const float warpX = ValueNoise(nx * 1.3f + 31, ny * 1.3f + 7, style.seed + 3) - 0.5f;
  const float warpY = ValueNoise(nx * 1.3f + 13, ny * 1.3f + 29, style.seed + 5) - 0.5f;
  const float wx = nx + 0.8f * warpX, wy = ny + 0.8f * warpY;
  const float billow = FractalNoise(wx * 1.8f + 17, wy * 1.8f + 5, 4, style.seed);
  const float grain = FractalNoise(wx * 4.5f + 3, wy * 4.5f + 9, 3, style.seed + 7);
  // Round the billows off before they reach the cell's border.
  const float edge = 1 - rn + (billow - 0.5f) * 0.9f + (grain - 0.5f) * 0.1f -
                     SmoothStep(0.72f, 0.98f, r);
  const float density = SmoothStep(-0.04f, 0.2f, edge);
  if (density <= 0) return ring;

  // Each billow lit from above: brighter where the noise falls away upwards.
  const float above = FractalNoise(wx * 1.8f + 17, (wy - 0.06f) * 1.8f + 5, 4, style.seed);
  const float relief = Clamp01(0.5f + 6 * (billow - above));
  const float depth = Clamp01(edge * 1.3f);
  const float heat = f.temperature * (0.3f + 0.9f * depth) * (0.65f + 0.7f * grain) +
                     f.flash * std::exp(-rn * rn * 3);
  const float fireness = SmoothStep(0.1f, 0.42f, heat);
  const Colour fire = effects::FireColour(heat * (0.8f + 0.4f * relief));
  // Smoke shaded by its own lumps: lit tops, dark hollows.
  const Colour smoke = style.smoke.Scaled(0.45f + 0.5f * grain + 0.6f * relief);
  // Wisps thin out from the rim and the thin places inwards.
  const float wear = 0.45f * rn + 0.55f * (1 - billow) + 0.2f * (grain - 0.5f);
  const float threshold = 1.1f - 0.95f * f.dissolve;
  const float kept = 1 - SmoothStep(threshold - 0.15f, threshold + 0.02f, wear);
  const float alpha = density * kept * (0.8f + 0.2f * fireness) * border * f.opacity;
  return Over(ring, Mix(smoke, fire, fireness).WithAlpha(alpha));
}

void WriteFireballSheet(const FireballStyle& style, const std::filesystem::path& root) {
  std::vector<FireballFrame> frames;
  for (int i = 0; i < kFrames; ++i) frames.push_back(FrameAt(style, i));
  Canvas sheet(kSheetSize, kSheetSize);
  effects::PaintCells(sheet, kColumns, kRows, [&](int frame, float px, float py) {
    return ShadeFireball(style, frames[frame], px, py);
  });
  effects::SaveTexture(sheet, root, style.file);
}

}  // namespace

void WriteExplosionSheets(const std::filesystem::path& root) {
  // Kills and the trails of explosions a big kill scatters: a plain orange fireball.
  WriteFireballSheet({"Explode.png", 101, 0.0f, 0.25f, Colour::Rgb(0.32f, 0.27f, 0.25f), 0.0f},
                     root);
  // The player's ship and the bursts: hotter and redder, with heavy dark smoke.
  WriteFireballSheet({"Explode2.png", 202, 0.08f, 0.3f, Colour::Rgb(0.22f, 0.17f, 0.16f), 0.0f},
                     root);
  // Big kills and the bomb blast: a white-hot ball inside a pale blue pressure ring.
  WriteFireballSheet({"Explode3.png", 303, 0.12f, 0.22f, Colour::Rgb(0.3f, 0.28f, 0.3f), 0.9f},
                     root);
}
