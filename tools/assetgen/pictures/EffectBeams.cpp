// The player's beams, flames and lasers. Each is a square picture that the game stretches along
// the beam: a bright core down the middle of the picture, a coloured halo either side, and ends
// that fade out, the whole of it black before the picture's edges. All are drawn additively;
// WHITE_LASER.BMP and laser.bmp carry no alpha at all, so their black is what leaves the screen
// unchanged.
#include <cmath>

#include "Noise.h"
#include "pictures/EffectFamilies.h"
#include "pictures/EffectShading.h"

namespace {

using effects::Gauss;
using effects::Light;
using effects::SmoothStep;

constexpr int kBeamSize = 128;
constexpr int kLaserHeadSize = 256;

float Border(float px, float py) {
  return SmoothStep(1.0f, 0.85f, std::abs(px)) * SmoothStep(1.0f, 0.8f, std::abs(py));
}

struct BeamLayers {
  Colour core, halo, fringe;
  float coreWidth, haloWidth, fringeStrength;
};

// A straight beam down the picture with rounded ends, dimming towards them.
Light StraightBeam(const BeamLayers& b, float px, float py) {
  const float d = std::hypot(px, std::max(0.0f, std::abs(py) - 0.55f));
  Light light = Light::Of(b.core, 1.3f * Gauss(d, b.coreWidth));
  light += Light::Of(b.halo, 0.75f * Gauss(d, b.haloWidth));
  light += Light::Of(b.fringe, b.fringeStrength * Gauss(d, b.haloWidth * 1.6f));
  return light * SmoothStep(1.0f, 0.4f, std::abs(py)) * Border(px, py);
}

const BeamLayers kBlueBeam{Colour::Rgb(0.85f, 0.95f, 1), Colour::Rgb(0.2f, 0.5f, 1),
                           Colour::Rgb(0.1f, 0.2f, 0.8f), 0.1f, 0.3f, 0.15f};
const BeamLayers kGreenBeam{Colour::Rgb(0.85f, 1, 0.85f), Colour::Rgb(0.15f, 0.9f, 0.3f),
                            Colour::Rgb(0.05f, 0.5f, 0.2f), 0.1f, 0.3f, 0.15f};
const BeamLayers kBlueRedBeam{Colour::Rgb(0.8f, 0.9f, 1), Colour::Rgb(0.2f, 0.45f, 1),
                              Colour::Rgb(0.9f, 0.15f, 0.35f), 0.08f, 0.22f, 0.4f};
const BeamLayers kYellowShot{Colour::Rgb(1, 1, 0.85f), Colour::Rgb(1, 0.8f, 0.15f),
                             Colour::Rgb(1, 0.45f, 0.05f), 0.2f, 0.45f, 0.15f};

// The select screen's engine jet: the nozzle at the top of the picture (towards the ship's nose),
// a blue-white flame narrowing and fading downwards with a red-violet edge.
Light BlueRedFlame(float px, float py) {
  const float along = (py + 1) / 2;  // 0 at the nozzle, 1 at the tip
  const float width = 0.38f * (1 - 0.65f * along);
  const float strength = std::pow(1 - along, 1.3f) * SmoothStep(-1.0f, -0.6f, py);
  Light light = Light::Of(Colour::Rgb(0.85f, 0.92f, 1), 1.4f * Gauss(px, std::max(width * 0.3f, 0.05f)));
  light += Light::Of(Colour::Rgb(0.25f, 0.45f, 1), 0.8f * Gauss(px, width * 0.7f));
  light += Light::Of(Colour::Rgb(0.85f, 0.2f, 0.6f), 0.35f * Gauss(px, width * 1.3f));
  return light * strength * SmoothStep(1.0f, 0.85f, std::abs(px));
}

// The homing laser's head, flying up the picture: a blue-white bolt with a tapering tail, red at
// its edges, over a wide faint glow.
Light LaserHead(float px, float py) {
  const float headY = -0.3f;
  const float head = std::hypot(px, (py - headY) * 0.8f);
  Light light = Light::Of(Colour::Rgb(0.9f, 0.95f, 1), 1.6f * Gauss(head, 0.12f));
  light += Light::Of(Colour::Rgb(0.25f, 0.5f, 1), 0.8f * Gauss(head, 0.3f));
  if (py > headY) {
    const float along = (py - headY) / (0.85f - headY);
    const float width = 0.22f * (1 - 0.7f * along);
    const float fade = std::pow(std::max(0.0f, 1 - along), 1.5f);
    light += Light::Of(Colour::Rgb(0.6f, 0.8f, 1), 0.9f * fade * Gauss(px, width * 0.4f));
    light += Light::Of(Colour::Rgb(1, 0.2f, 0.4f), 0.45f * fade * Gauss(px, width));
  }
  light += Light::Of(Colour::Rgb(0.3f, 0.3f, 0.9f), 0.2f * std::exp(-head / 0.3f));
  return light * Border(px, py);
}

// One segment of the laser's trail; overlapping segments of a trail add up, so each stays dim.
Light LaserTrail(float px, float py) {
  Light light = Light::Of(Colour::Rgb(0.55f, 0.72f, 1), 0.6f * Gauss(px, 0.12f));
  light += Light::Of(Colour::Rgb(0.6f, 0.2f, 0.9f), 0.3f * Gauss(px, 0.4f));
  return light * SmoothStep(1.0f, 0.55f, std::abs(py)) * Border(px, py);
}

// The bomb's trail as it dives: a white-hot streak that flickers along its length.
Light WhiteStreak(float px, float py) {
  const float flicker = 0.8f + 0.4f * ValueNoise(3, py * 6 + 3, 54);
  Light light = Light::Of(Colour::Rgb(1, 1, 1), 0.9f * flicker * Gauss(px, 0.22f) *
                                                    SmoothStep(1.0f, 0.3f, std::abs(py)));
  light += Light::Of(Colour::Rgb(0.8f, 0.85f, 1), 0.3f * Gauss(std::hypot(px, py), 0.5f));
  return light * Border(px, py);
}

template <typename LightAt>
void SaveGlow(const std::filesystem::path& root, const char* name, int size, LightAt&& light) {
  effects::SaveTexture(effects::PaintGlow(size, size, light), root, name);
}

}  // namespace

void WriteBeamPictures(const std::filesystem::path& root) {
  const auto beam = [](const BeamLayers& layers) {
    return [&layers](float px, float py) { return StraightBeam(layers, px, py); };
  };
  SaveGlow(root, "beam.png", kBeamSize, beam(kBlueBeam));
  SaveGlow(root, "beam2.png", kBeamSize, beam(kGreenBeam));
  SaveGlow(root, "BlueRedBeam2.png", kBeamSize, beam(kBlueRedBeam));
  SaveGlow(root, "YL.png", kBeamSize, beam(kYellowShot));
  SaveGlow(root, "BlueRedBeam.png", kBeamSize, BlueRedFlame);
  SaveGlow(root, "BlueRedBeam01.png", kLaserHeadSize, LaserHead);
  SaveGlow(root, "laser.bmp", kBeamSize, LaserTrail);
  SaveGlow(root, "WHITE_LASER.BMP", kBeamSize, WhiteStreak);
}
