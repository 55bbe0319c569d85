// Game pads as the game polls them: through SDL's game controllers, each pad's buttons, D-pad,
// stick and triggers hold down the virtual keys they are bound to, ORed into the keyboard
// snapshot. The pads known to SDL's own mapping database, to SDL_GAMECONTROLLERCONFIG and to
// the user's mapping file all work; pads come and go while the game runs.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

// How a control of a pad counts as pressed: a button when it is down, an axis when it is pushed
// beyond its threshold one way or the other.
enum class PadSense { Button, AxisNegative, AxisPositive };

// One row of the pad's bindings: a control and the virtual key it holds down. A control may hold
// several keys and a key may be held by several controls.
struct PadBinding {
  PadSense sense;
  int control;  // SDL_GameControllerButton for a button, SDL_GameControllerAxis for an axis
  int virtualKey;
};

// How far a stick must lean before it counts (its dead zone), and how far a trigger must be
// pulled, out of 32767.
constexpr int kStickDeadZone = 8000;
constexpr int kTriggerPull = 16384;

// What one pad holds at a moment, in SDL's game-controller terms.
struct PadReading {
  bool buttons[SDL_CONTROLLER_BUTTON_MAX] = {};
  std::int16_t axes[SDL_CONTROLLER_AXIS_MAX] = {};
};

// The table of bindings every pad is read with. The defaults play the game; a table of the
// player's own can replace them.
class PadBindings {
 public:
  explicit PadBindings(std::vector<PadBinding> rows) : rows_(std::move(rows)) {}
  static PadBindings Defaults();

  const std::vector<PadBinding>& Rows() const { return rows_; }
  // Sets bit 0x80 of every key the pad holds down; keys already down stay down.
  void PressKeys(const PadReading& pad, std::uint8_t (&state)[256]) const;

 private:
  std::vector<PadBinding> rows_;
};

// Whether an axis at that value counts for a binding of that sense: past the trigger's pull for
// the triggers, past the dead zone for the sticks.
bool AxisCounts(int axis, PadSense sense, int value);

// SDL's name of a button or an axis as the runner's pad scripts and the settings spell them
// ("A", "START", "DPAD_UP"; "LEFTX", "TRIGGERRIGHT"), or -1.
int PadButtonFromName(const std::string& name);
int PadAxisFromName(const std::string& name);
// The name of a button as PadButtonFromName reads it, or null.
const char* PadButtonName(int button);

// Where the user's own pad mappings are read from: $XDG_CONFIG_HOME/orvante/gamecontrollerdb.txt,
// with ~/.config when the variable is unset; empty when neither can be found.
std::string UserPadMappingPath();

// Starts SDL's game controllers (SDL reads SDL_GAMECONTROLLERCONFIG itself then), adds the
// user's mapping file when there is one, naming it once on stderr when SDL cannot read it, and
// opens every pad already plugged in. Never fails the game: without pads it plays on the keys.
void OpenGamepads();
// A pad plugged in is opened, one pulled out is closed; other events are not the pads'.
void HandleGamepadEvent(const SDL_Event& event);
void CloseGamepads();
// The pads open now.
int OpenGamepadCount();
// Replaces the bindings every pad is read with.
void UsePadBindings(PadBindings bindings);
// ORs the keys held by every pad still plugged in into the snapshot.
void AddGamepadKeys(std::uint8_t (&state)[256]);
