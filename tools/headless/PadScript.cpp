/*
 * Turns a pad script into changes stamped with frames and plays them on an SDL virtual joystick.
 * Parse reads each line into a PadChange, sorts the changes by frame, and checks that playing them
 * in that order never moves or pulls out an absent pad and never plugs in a second one. ChangesAt
 * gives one frame's changes, and VirtualPad::Apply carries each out by attaching, moving or
 * detaching the joystick.
 */
#include "PadScript.h"

#include <algorithm>
#include <sstream>

#include "platform/system/Gamepad.h"

namespace {

// A frame of the run, from 1 on: the changes are made before it.
bool ReadPadFrame(const std::string& text, long& frame) {
  // Only plain digits, nine at most, so std::stol cannot overflow; "0" passes here but fails the
  // frame >= 1 test.
  if (text.empty() || text.size() > 9 ||
      text.find_first_not_of("0123456789") != std::string::npos) {
    return false;
  }
  frame = std::stol(text);
  return frame >= 1;
}

bool ReadAxisValue(const std::string& text, int& value) {
  // The minus is stripped only for the digit check, and std::stol reads the whole text: "-32768"
  // reads as -32768, "40000" fails the range test, and "+5" fails as '+' is no digit.
  const std::string digits = !text.empty() && text[0] == '-' ? text.substr(1) : text;
  if (digits.empty() || digits.size() > 5 ||
      digits.find_first_not_of("0123456789") != std::string::npos) {
    return false;
  }
  const long number = std::stol(text);
  if (number < SDL_JOYSTICK_AXIS_MIN || number > SDL_JOYSTICK_AXIS_MAX) return false;
  value = static_cast<int>(number);
  return true;
}

// The words after the frame: "plug", "unplug", "BUTTON down|up" or "AXIS VALUE".
bool ReadPadChange(const std::vector<std::string>& words, PadChange& change) {
  if (words.size() == 1 && (words[0] == "plug" || words[0] == "unplug")) {
    change.what = words[0] == "plug" ? PadChange::What::Plug : PadChange::What::Unplug;
    return true;
  }
  if (words.size() != 2) return false;
  // Button names are tried before axis names; any word but "down" stores 0, and the return then
  // rejects words other than "down" and "up".
  if (const int button = PadButtonFromName(words[0]); button >= 0) {
    change.what = PadChange::What::Button;
    change.control = button;
    change.value = words[1] == "down" ? 1 : 0;
    return words[1] == "down" || words[1] == "up";
  }
  const int axis = PadAxisFromName(words[0]);
  change.what = PadChange::What::Axis;
  change.control = axis;
  return axis >= 0 && ReadAxisValue(words[1], change.value);
}

}  // namespace

bool PadScript::Parse(std::istream& in, std::string& error) {
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    // A line that is empty after the '#' cut is skipped but still counts toward the line number in
    // messages.
    line = line.substr(0, line.find('#'));
    std::istringstream text(line);
    std::string when;
    if (!(text >> when)) continue;
    std::vector<std::string> words;
    for (std::string word; text >> word;) words.push_back(word);
    PadChange change{};
    change.line = number;
    if (!ReadPadFrame(when, change.frame) || !ReadPadChange(words, change)) {
      error = "pad script line " + std::to_string(number) + ": " + line;
      return false;
    }
    changes_.push_back(change);
  }
  // A stable sort keeps changes for the same frame in the order written, which ChangesAt hands
  // back.
  std::stable_sort(changes_.begin(), changes_.end(),
                   [](const PadChange& a, const PadChange& b) { return a.frame < b.frame; });
  return Ordered(error);
}

// Played in frame order, the pad is plugged in before anything else is done with it.
bool PadScript::Ordered(std::string& error) const {
  bool plugged = false;
  for (const PadChange& change : changes_) {
    const bool plugging = change.what == PadChange::What::Plug;
    // One test covers both faults: a plug while plugged, or any other change while unplugged; only
    // plug and unplug change the state.
    if (plugged == plugging) {
      error = "pad script line " + std::to_string(change.line) +
              (plugging ? ": the pad is plugged in already" : ": no pad is plugged in");
      return false;
    }
    if (plugging || change.what == PadChange::What::Unplug) plugged = plugging;
  }
  return true;
}

std::vector<PadChange> PadScript::ChangesAt(long frame) const {
  std::vector<PadChange> now;
  for (const PadChange& change : changes_) {
    if (change.frame == frame) now.push_back(change);
  }
  return now;
}

VirtualPad::~VirtualPad() { Unplug(); }

bool VirtualPad::Apply(const PadChange& change, std::string& error) {
  int status = 0;
  switch (change.what) {
    case PadChange::What::Plug:
      return Plug(error);
    case PadChange::What::Unplug:
      Unplug();
      return true;
    case PadChange::What::Button:
      status =
          SDL_JoystickSetVirtualButton(joystick_, change.control, static_cast<Uint8>(change.value));
      break;
    case PadChange::What::Axis:
      status =
          SDL_JoystickSetVirtualAxis(joystick_, change.control, static_cast<Sint16>(change.value));
      break;
  }
  if (status != 0)
    error = std::string("pad script line ") + std::to_string(change.line) + ": " + SDL_GetError();
  return status == 0;
}

// Every button and axis of a game controller, numbered as SDL numbers them, so that SDL maps
// the pad by itself. Its triggers start at rest.
bool VirtualPad::Plug(std::string& error) {
  SDL_VirtualJoystickDesc pad{};
  pad.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  pad.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
  pad.naxes = SDL_CONTROLLER_AXIS_MAX;
  pad.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
  // Bit i is set for each axis i below the max, so three axes would give 0b111 and every axis and
  // button is enabled.
  pad.axis_mask = (1u << SDL_CONTROLLER_AXIS_MAX) - 1;
  pad.button_mask = (1u << SDL_CONTROLLER_BUTTON_MAX) - 1;
  pad.name = "orvante-headless pad";
  const int index = SDL_JoystickAttachVirtualEx(&pad);
  // The attach returns a device index, which is then opened; a failed attach leaves joystick_
  // null.
  joystick_ = index >= 0 ? SDL_JoystickOpen(index) : nullptr;
  if (!joystick_) {
    error = std::string("cannot plug in the pad: ") + SDL_GetError();
    return false;
  }
  for (const int trigger : {SDL_CONTROLLER_AXIS_TRIGGERLEFT, SDL_CONTROLLER_AXIS_TRIGGERRIGHT}) {
    // The triggers start at the axis minimum, their rest, instead of at 0.
    SDL_JoystickSetVirtualAxis(joystick_, trigger, SDL_JOYSTICK_AXIS_MIN);
  }
  return true;
}

void VirtualPad::Unplug() {
  if (!joystick_) return;
  // The instance id is read before closing, because detaching needs a device index and the loop
  // finds the index whose id matches.
  const SDL_JoystickID id = SDL_JoystickInstanceID(joystick_);
  SDL_JoystickClose(joystick_);
  joystick_ = nullptr;
  for (int index = 0; index < SDL_NumJoysticks(); ++index) {
    if (SDL_JoystickGetDeviceInstanceID(index) == id) SDL_JoystickDetachVirtual(index);
  }
}
