// The headless runner's pad script from whatever text it holds: refused, or changes that each
// name a control SDL's pad has and a value it can take.
#include <SDL.h>

#include <sstream>

#include "FuzzCheck.h"
#include "PadScript.h"

namespace {

bool CanBeMade(const PadChange& change) {
  switch (change.what) {
    case PadChange::What::Plug:
    case PadChange::What::Unplug:
      return true;
    case PadChange::What::Button:
      return change.control >= 0 && change.control < SDL_CONTROLLER_BUTTON_MAX &&
             (change.value == 0 || change.value == 1);
    case PadChange::What::Axis:
      return change.control >= 0 && change.control < SDL_CONTROLLER_AXIS_MAX &&
             change.value >= SDL_JOYSTICK_AXIS_MIN && change.value <= SDL_JOYSTICK_AXIS_MAX;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::istringstream in{std::string(TextOf(data, size))};
  PadScript script;
  std::string error;
  if (!script.Parse(in, error)) return 0;
  for (long frame = 1; frame <= 300; ++frame) {
    for (const PadChange& change : script.ChangesAt(frame)) {
      Require(CanBeMade(change), "every change can be made to SDL's pad");
    }
  }
  return 0;
}
