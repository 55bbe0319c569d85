/*
 * Keeps the open SDL game controllers and one binding table in a single static record. Each frame
 * their buttons and axes are turned into held bits in a 256-byte virtual-key state. OpenGamepads
 * starts the controller subsystem, loads the user's mapping file and opens the pads present.
 * HandleGamepadEvent then adds and drops pads as they come and go, AddGamepadKeys reads them, and
 * CloseGamepads releases them. The name tables map text names to SDL control numbers in both
 * directions.
 */
#include "platform/system/Gamepad.h"

#include <sys/stat.h>

#include <iostream>
#include <utility>

#include "platform/system/VirtualKeys.h"
#include "platform/system/XdgPaths.h"

namespace {

// Pairs a text name with an SDL button or axis number; both name tables use it.
struct PadControlName {
  const char* name;
  int control;
};

constexpr PadControlName kPadButtonNames[] = {
    {"A", SDL_CONTROLLER_BUTTON_A},
    {"B", SDL_CONTROLLER_BUTTON_B},
    {"X", SDL_CONTROLLER_BUTTON_X},
    {"Y", SDL_CONTROLLER_BUTTON_Y},
    {"BACK", SDL_CONTROLLER_BUTTON_BACK},
    {"GUIDE", SDL_CONTROLLER_BUTTON_GUIDE},
    {"START", SDL_CONTROLLER_BUTTON_START},
    {"LEFTSTICK", SDL_CONTROLLER_BUTTON_LEFTSTICK},
    {"RIGHTSTICK", SDL_CONTROLLER_BUTTON_RIGHTSTICK},
    {"LEFTSHOULDER", SDL_CONTROLLER_BUTTON_LEFTSHOULDER},
    {"RIGHTSHOULDER", SDL_CONTROLLER_BUTTON_RIGHTSHOULDER},
    {"DPAD_UP", SDL_CONTROLLER_BUTTON_DPAD_UP},
    {"DPAD_DOWN", SDL_CONTROLLER_BUTTON_DPAD_DOWN},
    {"DPAD_LEFT", SDL_CONTROLLER_BUTTON_DPAD_LEFT},
    {"DPAD_RIGHT", SDL_CONTROLLER_BUTTON_DPAD_RIGHT},
    {"MISC1", SDL_CONTROLLER_BUTTON_MISC1},
    {"PADDLE1", SDL_CONTROLLER_BUTTON_PADDLE1},
    {"PADDLE2", SDL_CONTROLLER_BUTTON_PADDLE2},
    {"PADDLE3", SDL_CONTROLLER_BUTTON_PADDLE3},
    {"PADDLE4", SDL_CONTROLLER_BUTTON_PADDLE4},
    {"TOUCHPAD", SDL_CONTROLLER_BUTTON_TOUCHPAD},
};

constexpr PadControlName kPadAxisNames[] = {
    {"LEFTX", SDL_CONTROLLER_AXIS_LEFTX},
    {"LEFTY", SDL_CONTROLLER_AXIS_LEFTY},
    {"RIGHTX", SDL_CONTROLLER_AXIS_RIGHTX},
    {"RIGHTY", SDL_CONTROLLER_AXIS_RIGHTY},
    {"TRIGGERLEFT", SDL_CONTROLLER_AXIS_TRIGGERLEFT},
    {"TRIGGERRIGHT", SDL_CONTROLLER_AXIS_TRIGGERRIGHT},
};

// Searches linearly with an exact, case-sensitive match, so "a" gives -1, as does any name not in
// the table.
template <std::size_t N>
int ControlFromName(const PadControlName (&names)[N], const std::string& name) {
  for (const PadControlName& entry : names) {
    if (name == entry.name) return entry.control;
  }
  return -1;
}

// Triggers use kTriggerPull as their threshold, and sticks use kStickDeadZone.
bool IsTrigger(int axis) {
  return axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT || axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
}

// The range checks keep a bad control number in a binding row from indexing past the reading's
// arrays.
bool BindingHeld(const PadBinding& binding, const PadReading& pad) {
  if (binding.sense == PadSense::Button) {
    return binding.control >= 0 && binding.control < SDL_CONTROLLER_BUTTON_MAX &&
           pad.buttons[binding.control];
  }
  return binding.control >= 0 && binding.control < SDL_CONTROLLER_AXIS_MAX &&
         AxisCounts(binding.control, binding.sense, pad.axes[binding.control]);
}

// The pads open now and the table they are read with.
struct OpenPads {
  // The pads are owned here, closed by ClosePad or CloseGamepads.
  std::vector<SDL_GameController*> controllers;
  // Holds the defaults until UsePadBindings replaces them.
  PadBindings bindings = PadBindings::Defaults();
};

// A function-local static, built on first use and shared by every function below.
OpenPads& Pads() {
  static OpenPads pads;
  return pads;
}

// Compares instance IDs, which identify a connected device.
bool IsOpen(SDL_JoystickID id) {
  for (SDL_GameController* pad : Pads().controllers) {
    if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)) == id) return true;
  }
  return false;
}

void OpenPad(int deviceIndex) {
  // Joysticks that SDL has no controller mapping for are ignored.
  if (!SDL_IsGameController(deviceIndex)) return;
  // Skips a pad already open, since the startup scan and an added event can both name the same
  // device.
  if (IsOpen(SDL_JoystickGetDeviceInstanceID(deviceIndex))) return;
  if (SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex)) {
    Pads().controllers.push_back(pad);
  }
}

// A pad pulled out is forgotten at once, and with it every key it held.
void ClosePad(SDL_JoystickID id) {
  // Returns right after the erase, so the invalidated iterator is never used again. Keys the pad
  // held vanish because AddGamepadKeys reads only listed pads.
  auto& controllers = Pads().controllers;
  for (auto it = controllers.begin(); it != controllers.end(); ++it) {
    if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(*it)) != id) continue;
    SDL_GameControllerClose(*it);
    controllers.erase(it);
    return;
  }
}

// Reads every button and axis into arrays indexed by SDL's own control numbers.
PadReading ReadPad(SDL_GameController* pad) {
  PadReading reading;
  for (int button = 0; button < SDL_CONTROLLER_BUTTON_MAX; ++button) {
    reading.buttons[button] =
        SDL_GameControllerGetButton(pad, static_cast<SDL_GameControllerButton>(button)) != 0;
  }
  for (int axis = 0; axis < SDL_CONTROLLER_AXIS_MAX; ++axis) {
    reading.axes[axis] = SDL_GameControllerGetAxis(pad, static_cast<SDL_GameControllerAxis>(axis));
  }
  return reading;
}

// Checks only that stat succeeds; an unreadable file still counts as existing and is then reported
// by SDL.
bool FileExists(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0;
}

// A mapping file SDL cannot read, or one with no mapping in it that SDL could use, is named on
// stderr; the pads SDL knows of its own still work.
void AddUserPadMappings() {
  const std::string path = UserPadMappingPath();
  // The path is empty when no config home is known.
  if (path.empty() || !FileExists(path)) return;
  // SDL returns the number of mappings added, or a negative value on error.
  const int added = SDL_GameControllerAddMappingsFromFile(path.c_str());
  if (added < 0) {
    std::cerr << "orvante: cannot read the pad mappings in " << path << ": " << SDL_GetError()
              << "\n";
  } else if (added == 0) {
    std::cerr << "orvante: no pad mapping in " << path << " could be used\n";
  }
}

}  // namespace

// One control may drive several keys, and several rows may press the same key. Any held row
// presses its key.
PadBindings PadBindings::Defaults() {
  using S = PadSense;
  return PadBindings({
      {S::Button, SDL_CONTROLLER_BUTTON_DPAD_UP, VK_UP},
      {S::Button, SDL_CONTROLLER_BUTTON_DPAD_DOWN, VK_DOWN},
      {S::Button, SDL_CONTROLLER_BUTTON_DPAD_LEFT, VK_LEFT},
      {S::Button, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, VK_RIGHT},
      {S::AxisNegative, SDL_CONTROLLER_AXIS_LEFTY, VK_UP},
      {S::AxisPositive, SDL_CONTROLLER_AXIS_LEFTY, VK_DOWN},
      {S::AxisNegative, SDL_CONTROLLER_AXIS_LEFTX, VK_LEFT},
      {S::AxisPositive, SDL_CONTROLLER_AXIS_LEFTX, VK_RIGHT},
      // A fires and chooses: Enter does nothing in play, and the shot key nothing in the menus.
      {S::Button, SDL_CONTROLLER_BUTTON_A, LetterKey('Z')},
      {S::Button, SDL_CONTROLLER_BUTTON_A, VK_RETURN},
      {S::Button, SDL_CONTROLLER_BUTTON_X, LetterKey('X')},
      {S::Button, SDL_CONTROLLER_BUTTON_Y, LetterKey('C')},
      {S::Button, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, LetterKey('D')},
      {S::AxisPositive, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, LetterKey('D')},
      // Start pauses and chooses: Escape is only read in play and in the pause, where Enter
      // does nothing.
      {S::Button, SDL_CONTROLLER_BUTTON_START, VK_ESCAPE},
      {S::Button, SDL_CONTROLLER_BUTTON_START, VK_RETURN},
  });
}

// Only ORs in 0x80, never clears, so keys already held by the keyboard stay held. Key codes
// outside 1 … 255 are skipped.
void PadBindings::PressKeys(const PadReading& pad, std::uint8_t (&state)[256]) const {
  for (const PadBinding& binding : rows_) {
    if (binding.virtualKey <= 0 || binding.virtualKey > 255) continue;
    if (BindingHeld(binding, pad)) state[binding.virtualKey] |= 0x80;
  }
}

// The comparisons are strict, so a value exactly at the threshold does not count. A Button sense
// never counts here.
bool AxisCounts(int axis, PadSense sense, int value) {
  const int threshold = IsTrigger(axis) ? kTriggerPull : kStickDeadZone;
  switch (sense) {
    case PadSense::AxisNegative:
      return value < -threshold;
    case PadSense::AxisPositive:
      return value > threshold;
    case PadSense::Button:
      return false;
  }
  return false;
}

int PadButtonFromName(const std::string& name) { return ControlFromName(kPadButtonNames, name); }

int PadAxisFromName(const std::string& name) { return ControlFromName(kPadAxisNames, name); }

// Reverse of PadButtonFromName; null for a number not in the table.
const char* PadButtonName(int button) {
  for (const PadControlName& entry : kPadButtonNames) {
    if (entry.control == button) return entry.name;
  }
  return nullptr;
}

std::string UserPadMappingPath() {
  const auto config = ConfigHome();
  // Gives <config home>/orvante/gamecontrollerdb.txt, or an empty string when there is no config
  // home.
  return config ? (*config / "orvante" / "gamecontrollerdb.txt").string() : "";
}

void OpenGamepads() {
  // Pads are read whatever window has the focus, and the game itself lets them count only
  // while its window has it: a button let go elsewhere is not left down when the focus returns.
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  // On failure no pad is opened, so AddGamepadKeys finds an empty list.
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    std::cerr << "orvante: no game pads: " << SDL_GetError() << "\n";
    return;
  }
  // The user's mappings are added before any pad is opened, so they can make a joystick count as a
  // controller.
  AddUserPadMappings();
  for (int index = 0; index < SDL_NumJoysticks(); ++index) OpenPad(index);
}

void HandleGamepadEvent(const SDL_Event& event) {
  // cdevice.which is a device index for an added event and an instance ID for a removed one, which
  // is what OpenPad and ClosePad each expect.
  if (event.type == SDL_CONTROLLERDEVICEADDED) OpenPad(event.cdevice.which);
  if (event.type == SDL_CONTROLLERDEVICEREMOVED) ClosePad(event.cdevice.which);
}

// Closes every pad and shuts down the subsystem. The binding table is kept for a later
// OpenGamepads.
void CloseGamepads() {
  for (SDL_GameController* pad : Pads().controllers) SDL_GameControllerClose(pad);
  Pads().controllers.clear();
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

int OpenGamepadCount() { return static_cast<int>(Pads().controllers.size()); }

// The new table applies to all pads from the next AddGamepadKeys on.
void UsePadBindings(PadBindings bindings) { Pads().bindings = std::move(bindings); }

void AddGamepadKeys(std::uint8_t (&state)[256]) {
  for (SDL_GameController* pad : Pads().controllers) {
    // Pulled out but its event not yet handled: it holds nothing.
    if (!SDL_GameControllerGetAttached(pad)) continue;
    // Each pad ORs in its own keys, so two pads holding the same key both just set its bit.
    Pads().bindings.PressKeys(ReadPad(pad), state);
  }
}
