// The spark sheets: 8 × 2 cells, 16 frames of a hit — a white flash, streaks flying out and a
// ring, all fading to a few embers. The picture is square, so each cell is four times taller than
// wide, while the game shows it on a square quad: every cell is painted in the quad's own
// coordinates and so looks round on the screen. They are drawn additively without the alpha test.
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "Noise.h"
#include "pictures/EffectFamilies.h"
#include "pictures/EffectShading.h"

namespace {

using effects::Light;
using effects::SmoothStep;

constexpr int kSparkColumns = 8, kSparkRows = 2, kSparkFrames = kSparkColumns * kSparkRows;
constexpr int kSparkSheetSize = 1024;  // 128 × 512-pixel cells

struct SparkStyle {
  const char* file;
  std::uint32_t seed;
  Colour flash;     // the white-hot centre
  Colour streak;    // the flying sparks
  Colour ringHue;   // the expanding ring
  int streaks;
  float reach;      // how far the fastest spark flies, in quad units (the cell spans −1 to 1)
  float gravity;    // how far sparks have fallen by the last frame
  int rays;         // points of the star around the flash, 0 for none
  float rayStrength;
  float ring;       // brightness of the ring, 0 for none
};

struct Streak {
  float dx, dy;  // direction of flight
  float speed, length, width, heat;
};

std::vector<Streak> ScatterStreaks(const SparkStyle& style) {
  Rng rng(style.seed);
  std::vector<Streak> streaks;
  for (int i = 0; i < style.streaks; ++i) {
    // Spread evenly round the circle, each jittered, so no side is left bare.
    const float angle =
        2 * std::numbers::pi_v<float> * (i + rng.Range(-0.35f, 0.35f)) / float(style.streaks);
    streaks.push_back({std::cos(angle), std::sin(angle), rng.Range(0.45f, 1.0f),
                       rng.Range(0.12f, 0.3f), rng.Range(0.012f, 0.022f), rng.Range(0.6f, 1.0f)});
  }
  return streaks;
}

float DistanceToSegment(float px, float py, float x0, float y0, float x1, float y1, float& along) {
  const float dx = x1 - x0, dy = y1 - y0;
  const float length2 = dx * dx + dy * dy;
  along = length2 > 0 ? Clamp01(((px - x0) * dx + (py - y0) * dy) / length2) : 1.0f;
  return std::hypot(px - (x0 + along * dx), py - (y0 + along * dy));
}

Light StreakLight(const SparkStyle& style, const Streak& s, float t, float px, float py) {
  const float travel = style.reach * s.speed * (1 - std::pow(1 - t, 2.2f));
  const float fall = style.gravity * t * t;
  const float headX = s.dx * travel, headY = s.dy * travel + fall;
  const float tail = std::max(0.0f, travel - s.length * (1 - 0.5f * t));
  const float tailX = s.dx * tail, tailY = s.dy * tail + fall * 0.6f;
  float along = 0;
  const float d = DistanceToSegment(px, py, tailX, tailY, headX, headY, along);
  if (d > s.width * 4) return {};
  const float fade = 0.1f + 0.9f * std::pow(1 - t, 1.3f);
  const float amount = std::exp(-(d * d) / (s.width * s.width)) * (0.25f + 0.75f * along) * fade;
  const Colour hue = Mix(style.streak, Colour::Rgb(1, 1, 0.95f), 0.6f * along * s.heat * (1 - t));
  return Light::Of(hue, 2.0f * amount);
}

Light ShadeSpark(const SparkStyle& style, const std::vector<Streak>& streaks, int frame, float px,
                 float py) {
  const float t = float(frame) / (kSparkFrames - 1);
  const float r = std::hypot(px, py);
  const float flashRadius = 0.1f + 0.22f * t;
  Light light = Light::Of(style.flash, (1.6f * (1 - t) * (1 - t) + 0.06f) *
                                           std::exp(-(r * r) / (flashRadius * flashRadius)));
  if (style.rays > 0) {
    const float theta = std::atan2(py, px);
    const float star = std::pow(std::abs(std::cos(style.rays * theta / 2)), 24.0f);
    light += Light::Of(style.flash, style.rayStrength * star * std::exp(-r / (0.12f + 0.3f * t)) *
                                        std::pow(1 - t, 1.5f));
  }
  if (style.ring > 0) {
    const float ringRadius = 0.12f + 0.75f * (1 - (1 - t) * (1 - t));
    const float band = std::exp(-std::pow((r - ringRadius) / (0.03f + 0.03f * t), 2.0f));
    const float ripple = 0.6f + 0.8f * ValueNoise(px * 7 + 3, py * 7 + 3, style.seed);
    light += Light::Of(style.ringHue, style.ring * band * ripple * (1 - t) * (1 - t));
  }
  for (const Streak& s : streaks) light += StreakLight(style, s, t, px, py);
  // Nothing may spill into the neighbouring cells.
  return light * SmoothStep(1.0f, 0.9f, std::max(std::abs(px), std::abs(py)));
}

void WriteSparkSheet(const SparkStyle& style, const std::filesystem::path& root) {
  const std::vector<Streak> streaks = ScatterStreaks(style);
  Canvas sheet(kSparkSheetSize, kSparkSheetSize);
  effects::PaintCells(sheet, kSparkColumns, kSparkRows, [&](int frame, float px, float py) {
    return effects::Glow(ShadeSpark(style, streaks, frame, px, py));
  });
  effects::SaveTexture(sheet, root, style.file);
}

}  // namespace

void WriteSparkSheets(const std::filesystem::path& root) {
  // Missile hits: a hot orange spray whose sparks arc down as they cool.
  WriteSparkSheet({"Explode4.png", 404, Colour::Rgb(1, 0.85f, 0.55f), Colour::Rgb(1, 0.5f, 0.12f),
                   Colour::Rgb(1, 0.45f, 0.1f), 28, 0.85f, 0.3f, 0, 0, 0.45f},
                  root);
  // Shot hits: a small yellow four-pointed twinkle with a few short sparks.
  WriteSparkSheet({"Explode5.png", 505, Colour::Rgb(1, 1, 0.8f), Colour::Rgb(1, 0.85f, 0.3f),
                   Colour::Rgb(1, 0.9f, 0.4f), 14, 0.7f, 0.0f, 4, 1.0f, 0},
                  root);
  // Laser hits: a blue-white six-pointed crackle inside a violet ring.
  WriteSparkSheet({"Explode6.png", 606, Colour::Rgb(0.8f, 0.9f, 1), Colour::Rgb(0.4f, 0.6f, 1),
                   Colour::Rgb(0.75f, 0.35f, 1), 20, 0.8f, 0.0f, 6, 0.7f, 0.9f},
                  root);
}
