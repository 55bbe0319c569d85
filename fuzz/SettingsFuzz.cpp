// The settings file from whatever text it holds: the levels it leaves are ones the options panel
// can set, every game key is on a key and a button SDL has, and the tables the keyboard and the
// pads are read with and the key page's labels are made from them.
#include <SDL.h>

#include "FuzzCheck.h"
#include "app/Settings.h"

namespace {

bool IsPanelLevel(int percent) {
  return percent >= kMinSoundPercent && percent <= kMaxSoundPercent &&
         percent % kSoundPercentStep == 0;
}

void CheckBindings(const KeyBindings& keys) {
  for (int index = 0; index < kGameKeyCount; ++index) {
    const int scancode = keys.scancodes[index];
    const int button = keys.padButtons[index];
    Require(scancode > SDL_SCANCODE_UNKNOWN && scancode < SDL_NUM_SCANCODES,
            "every game key is on a key of the keyboard");
    Require(button >= 0 && button < SDL_CONTROLLER_BUTTON_MAX, "every game key is on a button");
    KeyLabel(scancode);
    PadButtonLabel(button);
  }
  KeyboardTableOf(keys);
  PadTableOf(keys);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Settings settings;
  settings.Read(TextOf(data, size));
  Require(
      IsPanelLevel(settings.Sound().musicPercent) && IsPanelLevel(settings.Sound().effectPercent),
      "the levels are ones the options panel sets");
  CheckBindings(settings.Keys());
  return 0;
}
