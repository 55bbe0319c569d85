// Enemies going down: the ordinary kill, the bursts of the base run (played five at once, so
// each stays low) and the big smoky kill whose hiss swirls as the smoke rolls.
#include <cmath>

#include "sounds/Sounds.h"
#include "sounds/Synth.h"

namespace {

// A thump that drops in pitch: the body of every explosion here.
Wave Thump(float seconds, float fromHz, float toHz, float decay) {
  return Tone(
      seconds, [=](float t) { return toHz + (fromHz - toHz) * std::exp(-t * 18.0f); },
      [=](float t) { return Strike(t, 0.003f, decay); });
}

// Noise through a low-pass that closes as the blast cools.
Wave Roar(float seconds, std::uint32_t seed, float fromHz, float toHz, float closing, float decay) {
  Wave roar = WhiteNoise(seconds, seed);
  LowPass(
      roar, [=](float t) { return toHz + (fromHz - toHz) * std::exp(-t * closing); }, 0.9f);
  Shape(roar, [=](float t) { return Strike(t, 0.002f, decay); });
  return roar;
}

Wave EnemyDestroyed() {
  Wave blast = Roar(0.9f, 0xB003u, 4500.0f, 300.0f, 6.0f, 0.17f);
  MixInto(blast, Thump(0.9f, 160.0f, 42.0f, 0.13f), 0.9f);
  Wave sizzle = WhiteNoise(0.9f, 0xB004u);
  HighPass(sizzle, [](float) { return 4000.0f; });
  Shape(sizzle, [](float t) { return 0.15f * Strike(t, 0.01f, 0.25f); });
  MixInto(blast, sizzle, 1.0f);
  return blast;
}

// A sharper pop than the ordinary kill: more crack, less body.
Wave Burst() {
  Wave crack = WhiteNoise(0.6f, 0xB011u);
  BandPass(
      crack, [](float t) { return 2400.0f - 1600.0f * std::min(1.0f, t * 6.0f); }, 0.8f);
  Shape(crack, [](float t) { return Strike(t, 0.001f, 0.07f); });
  MixInto(crack, Thump(0.6f, 220.0f, 60.0f, 0.08f), 0.7f);
  MixInto(crack, Roar(0.6f, 0xB012u, 2000.0f, 250.0f, 8.0f, 0.15f), 0.6f);
  return crack;
}

// A heavy boom, then smoke: a hiss whose band swirls faster and faster as it thins out.
Wave SmokyBlast() {
  const float length = 2.2f;
  Wave blast = Roar(length, 0xB021u, 5000.0f, 180.0f, 3.5f, 0.35f);
  MixInto(blast, Thump(length, 130.0f, 34.0f, 0.3f), 1.0f);
  Wave smoke = WhiteNoise(length, 0xB022u);
  BandPass(
      smoke, [](float t) { return 1600.0f + 1100.0f * std::sin(6.2832f * (0.8f + 1.4f * t) * t); },
      1.8f);
  Shape(smoke, [](float t) { return 0.9f * Strike(t, 0.15f, 0.6f); });
  MixInto(blast, smoke, 1.0f);
  return blast;
}

}  // namespace

void WriteExplosionEffects(const std::filesystem::path& folder) {
  WriteEffect(folder / "bom03.wav", EnemyDestroyed(), 0.36f, 0.15f);
  WriteEffect(folder / "burst01.wav", Burst(), 0.16f, 0.1f);
  WriteEffect(folder / "smoke_swinder.wav", SmokyBlast(), 0.4f, 0.3f);
}
