// The player's weapons: the shot, the homing-laser volley, the missile and the bomb blast.
// Levels are set for how the game plays them: the shot repeats every fourth frame, and a bomb
// launch stacks seven missiles and its blast seven copies of explode_m.wav at the same instant,
// so those two stay low enough that seven together still do not clip.
#include <cmath>

#include "Noise.h"
#include "sounds/Sounds.h"
#include "sounds/Synth.h"

namespace {

// A light, bright pip: a falling FM blip with a breath of noise, over in a tenth of a second.
Wave Shot() {
  Wave pip = Tone(
      0.09f, [](float t) { return 2200.0f * std::exp(-t * 11.0f); },
      [](float t) { return Strike(t, 0.002f, 0.018f); }, 1.5f,
      [](float t) { return 1.2f * std::exp(-t * 40.0f); });
  Wave air = WhiteNoise(0.09f, 0x5107u);
  HighPass(air, [](float) { return 3000.0f; });
  Shape(air, [](float t) { return 0.3f * Strike(t, 0.001f, 0.006f); });
  MixInto(pip, air, 1.0f);
  return pip;
}

// One laser: a shimmering FM zap sweeping down from high.
Wave Zap(float startHz) {
  return Tone(
      0.32f, [startHz](float t) { return 600.0f + (startHz - 600.0f) * std::exp(-t * 12.0f); },
      [](float t) { return Strike(t, 0.003f, 0.09f); }, 2.01f,
      [](float t) { return 0.5f + 2.5f * std::exp(-t * 15.0f); });
}

// A volley: four lasers in a quick ripple over a charged hiss.
Wave LaserVolley() {
  Wave volley = Silence(0.6f);
  const float starts[] = {3200.0f, 3600.0f, 3000.0f, 3900.0f};
  for (int i = 0; i < 4; ++i) MixInto(volley, Zap(starts[i]), 1.0f - 0.12f * i, 0.055f * i);
  Wave hiss = WhiteNoise(0.6f, 0xBEA4u);
  BandPass(
      hiss, [](float t) { return 5200.0f - 2000.0f * t; }, 1.5f);
  Shape(hiss, [](float t) { return 0.6f * Strike(t, 0.01f, 0.16f); });
  MixInto(volley, hiss, 1.0f);
  return volley;
}

// Ignition thump, then a rushing whoosh whose band rises as the missile leaves and falls away.
Wave MissileLaunch() {
  Wave thump = Tone(
      0.2f, [](float t) { return 50.0f + 70.0f * std::exp(-t * 25.0f); },
      [](float t) { return Strike(t, 0.004f, 0.06f); });
  Wave whoosh = WhiteNoise(0.9f, 0x3155u);
  BandPass(
      whoosh,
      [](float t) {
        return t < 0.25f ? Ramp(t / 0.25f, 500.0f, 2600.0f)
                         : Ramp((t - 0.25f) / 0.65f, 2600.0f, 900.0f);
      },
      1.4f);
  Shape(whoosh, [](float t) { return t < 0.12f ? t / 0.12f : std::exp(-(t - 0.12f) / 0.22f); });
  Wave hiss = WhiteNoise(0.9f, 0x3156u);
  LowPass(hiss, [](float) { return 6000.0f; });
  Shape(hiss, [](float t) { return 0.25f * Strike(t, 0.01f, 0.12f); });
  MixInto(whoosh, thump, 0.9f);
  MixInto(whoosh, hiss, 1.0f);
  return whoosh;
}

// Sparse crackles: single-sample kicks at random moments, thinning out over `seconds`.
Wave Crackle(float seconds, float density, std::uint32_t seed) {
  Rng rng(seed);
  Wave crackle = Silence(seconds);
  for (std::size_t i = 0; i < crackle.size(); ++i) {
    const float t = float(i) / kSampleRate;
    if (rng.Unit() < density * std::exp(-t * 2.0f) / kSampleRate)
      crackle[i] = rng.Range(-1.0f, 1.0f);
  }
  BandPass(
      crackle, [](float) { return 1800.0f; }, 2.0f);
  return crackle;
}

// A big, long blast: a deep falling boom, a roar that darkens as it fades, crackling debris
// and a rumble that outlasts it all.
Wave BombBlast() {
  const float length = 3.4f;
  Wave boom = Tone(
      length, [](float t) { return 28.0f + 62.0f * std::exp(-t * 4.0f); },
      [](float t) { return Strike(t, 0.005f, 0.5f); });
  Wave roar = WhiteNoise(length, 0xB0A3u);
  LowPass(
      roar, [](float t) { return 200.0f + 3200.0f * std::exp(-t * 2.2f); }, 0.9f);
  Shape(roar, [](float t) { return Strike(t, 0.01f, 0.7f); });
  Wave rumble = WhiteNoise(length, 0xB0A4u);
  LowPass(
      rumble, [](float) { return 120.0f; }, 1.0f);
  Shape(rumble, [](float t) { return 2.5f * Strike(t, 0.25f, 1.1f); });
  MixInto(roar, boom, 0.8f);
  MixInto(roar, rumble, 1.0f);
  MixInto(roar, Crackle(length, 900.0f, 0xB0A5u), 2.0f);
  return roar;
}

}  // namespace

void WriteWeaponEffects(const std::filesystem::path& folder) {
  WriteEffect(folder / "hit01.wav", Shot(), 0.22f, 0.01f);
  WriteEffect(folder / "BeamHit.wav", LaserVolley(), 0.32f, 0.05f);
  WriteEffect(folder / "Missile.wav", MissileLaunch(), 0.12f, 0.1f);
  WriteEffect(folder / "explode_m.wav", BombBlast(), 0.12f, 0.4f);
}
