// Menus and the hangar: the cursor tick, the decision chime (played five at once, on the
// hangar's launch and whenever the ship is hit, so each copy is quiet), the hangar's turning
// swish and the wind chime of a title choice.
#include <cmath>

#include "sounds/Sounds.h"
#include "sounds/Synth.h"

namespace {

Wave CursorTick() {
  Wave tick = Tone(
      0.07f, [](float) { return 1800.0f; }, [](float t) { return Strike(t, 0.001f, 0.012f); }, 3.5f,
      [](float t) { return 2.0f * std::exp(-t * 60.0f); });
  Wave click = WhiteNoise(0.07f, 0x7100u);
  HighPass(click, [](float) { return 5000.0f; });
  Shape(click, [](float t) { return 0.4f * Strike(t, 0.0005f, 0.003f); });
  MixInto(tick, click, 1.0f);
  return tick;
}

// Two glassy FM notes a fifth apart, the second a moment after the first.
Wave DecisionChime() {
  auto note = [](float hz) {
    return Tone(
        0.45f, [hz](float) { return hz; }, [](float t) { return Strike(t, 0.002f, 0.12f); }, 3.5f,
        [](float t) { return 1.5f * std::exp(-t * 14.0f); });
  };
  Wave chime = note(1046.5f);
  MixInto(chime, note(1568.0f), 0.9f, 0.07f);
  return chime;
}

// A servo whining up while air rushes past the turning ships, ending in a soft clunk.
Wave HangarTurn() {
  const float length = 0.55f;
  Wave swish = WhiteNoise(length, 0x5E10u);
  BandPass(
      swish,
      [](float t) { return 400.0f + 2600.0f * std::sin(3.1416f * std::min(1.0f, t / 0.45f)); },
      1.6f);
  Shape(swish, [](float t) { return t < 0.45f ? std::sin(3.1416f * t / 0.45f) : 0.0f; });
  Wave servo = Tone(
      length, [](float t) { return 220.0f + 160.0f * std::min(1.0f, t / 0.4f); },
      [](float t) { return t < 0.42f ? 0.12f * std::sin(3.1416f * t / 0.42f) : 0.0f; }, 1.0f,
      [](float) { return 1.8f; });
  Wave clunk = Tone(
      0.12f, [](float t) { return 180.0f - 80.0f * t; },
      [](float t) { return Strike(t, 0.001f, 0.03f); });
  MixInto(swish, servo, 1.0f);
  MixInto(swish, clunk, 0.6f, 0.42f);
  return swish;
}

// A fūrin: a small glass bell struck by its clapper a few times as the wind swings it, each
// strike softer; a detuned twin of each partial gives the glass its slow shimmer.
Wave WindChime() {
  const std::vector<Partial> glass = {{1.0f, 1.0f, 1.1f},    {1.0012f, 0.6f, 1.0f},
                                      {2.32f, 0.5f, 0.55f},  {2.3235f, 0.3f, 0.5f},
                                      {4.25f, 0.25f, 0.28f}, {6.63f, 0.12f, 0.14f}};
  const float strikes[][2] = {{0.0f, 1.0f}, {0.16f, 0.55f}, {0.37f, 0.45f}, {0.81f, 0.25f}};
  Wave chime = Silence(3.0f);
  for (const auto& strike : strikes) {
    MixInto(chime, Bell(3.0f - strike[0], 2350.0f, glass), strike[1], strike[0]);
  }
  chime.resize(std::size_t(SampleCount(3.0f)));
  return chime;
}

}  // namespace

void WriteInterfaceEffects(const std::filesystem::path& folder) {
  WriteEffect(folder / "title_btn_shift.wav", CursorTick(), 0.3f, 0.01f);
  WriteEffect(folder / "title_btn_decide.wav", DecisionChime(), 0.16f, 0.05f);
  WriteEffect(folder / "select_rot.wav", HangarTurn(), 0.3f, 0.05f);
  WriteEffect(folder / "se-fuurin2.wav", WindChime(), 0.35f, 0.4f);
}
