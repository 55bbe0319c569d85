/*
 * Holds each game key's name, virtual key and default codes, and turns the bindings into the
 * tables used to read the keyboard and the pads. Rebind uses ReadTogether to keep keys that share
 * a screen on distinct codes. The table builders add extra inputs only where they clash with
 * nothing.
 */
#include "input/GameKeys.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <iterator>

#include "platform/system/VirtualKeys.h"

namespace {

// Indexed by GameKey's value, so the rows must follow the enum's order. SHOT and CHOOSE may both
// default to A because they are never read together.
constexpr GameKeyInfo kGameKeys[kGameKeyCount] = {
    {"UP", VK_UP, SDL_SCANCODE_UP, SDL_CONTROLLER_BUTTON_DPAD_UP},
    {"DOWN", VK_DOWN, SDL_SCANCODE_DOWN, SDL_CONTROLLER_BUTTON_DPAD_DOWN},
    {"LEFT", VK_LEFT, SDL_SCANCODE_LEFT, SDL_CONTROLLER_BUTTON_DPAD_LEFT},
    {"RIGHT", VK_RIGHT, SDL_SCANCODE_RIGHT, SDL_CONTROLLER_BUTTON_DPAD_RIGHT},
    {"SHOT", LetterKey('Z'), SDL_SCANCODE_Z, SDL_CONTROLLER_BUTTON_A},
    {"MISSILE", LetterKey('X'), SDL_SCANCODE_X, SDL_CONTROLLER_BUTTON_X},
    {"LASER", LetterKey('C'), SDL_SCANCODE_C, SDL_CONTROLLER_BUTTON_Y},
    {"BOMB", LetterKey('D'), SDL_SCANCODE_D, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER},
    {"PAUSE", VK_ESCAPE, SDL_SCANCODE_ESCAPE, SDL_CONTROLLER_BUTTON_START},
    {"CHOOSE", VK_RETURN, SDL_SCANCODE_RETURN, SDL_CONTROLLER_BUTTON_A},
};

// Relies on Up to Right being the enum's first four values.
bool IsDirection(GameKey key) { return static_cast<int>(key) <= static_cast<int>(GameKey::Right); }
bool ReadInPlay(GameKey key) { return key != GameKey::Choose; }
bool ReadInMenus(GameKey key) { return IsDirection(key) || key == GameKey::Choose; }

template <typename Each>
void ForEachGameKey(Each&& each) {
  for (int index = 0; index < kGameKeyCount; ++index) each(static_cast<GameKey>(index));
}

// Whether a game key read together with `key` is on `code`.
bool TakenFrom(const std::int32_t (&codes)[kGameKeyCount], GameKey key, int code) {
  bool taken = false;
  ForEachGameKey([&](GameKey other) {
    // A key never counts as taking its own code, since ReadTogether(key, key) is false.
    taken = taken || (codes[static_cast<int>(other)] == code && ReadTogether(key, other));
  });
  return taken;
}

// The short words the key page puts in place of SDL's long ones.
constexpr std::pair<const char*, const char*> kShortWords[] = {
    {"KEYPAD ", "KP "}, {"LEFT ", "L "}, {"RIGHT ", "R "}};
constexpr std::size_t kLabelLetters = 10;

// In the order of SDL's buttons.
constexpr const char* kPadButtonLabels[] = {
    "A",    "B",      "X",      "Y",       "BACK", "GUIDE", "START", "LS", "RS", "LB",   "RB",
    "D-UP", "D-DOWN", "D-LEFT", "D-RIGHT", "MISC", "P1",    "P2",    "P3", "P4", "TOUCH"};
// Keeps the label table in step with SDL's button count; a change in SDL's list stops the build.
static_assert(std::size(kPadButtonLabels) == SDL_CONTROLLER_BUTTON_MAX);

}  // namespace

const GameKeyInfo& InfoOf(GameKey key) { return kGameKeys[static_cast<int>(key)]; }

KeyBindings DefaultKeyBindings() {
  KeyBindings bindings{};
  ForEachGameKey([&](GameKey key) {
    const int index = static_cast<int>(key);
    bindings.scancodes[index] = InfoOf(key).defaultScancode;
    bindings.padButtons[index] = InfoOf(key).defaultPadButton;
  });
  return bindings;
}

bool ReadTogether(GameKey a, GameKey b) {
  if (a == b) return false;
  return (ReadInPlay(a) && ReadInPlay(b)) || (ReadInMenus(a) && ReadInMenus(b));
}

void Rebind(KeyBindings& bindings, GameKey key, BindingKind kind, int code) {
  std::int32_t(&codes)[kGameKeyCount] =
      kind == BindingKind::Keyboard ? bindings.scancodes : bindings.padButtons;
  const int old = codes[static_cast<int>(key)];
  if (old == code) return;
  // When no clashing key holds code, only this key moves, and keys that are not read together may
  // share it.
  if (!TakenFrom(codes, key, code)) {
    codes[static_cast<int>(key)] = code;
    return;
  }
  // Swaps across the whole array. Example: Shot and Choose on A, Missile on X; rebinding Missile
  // to A puts Shot and Choose on X and Missile on A.
  for (std::int32_t& held : codes) {
    if (held == code) {
      held = old;
    } else if (held == old) {
      held = code;
    }
  }
}

std::vector<KeyboardBinding> KeyboardTableOf(const KeyBindings& bindings) {
  std::vector<KeyboardBinding> table;
  ForEachGameKey([&](GameKey key) {
    table.push_back({bindings.scancodes[static_cast<int>(key)], InfoOf(key).virtualKey});
  });
  // Keypad Enter also chooses unless a direction, the only kind of key read with Choose, is bound
  // to it.
  if (!TakenFrom(bindings.scancodes, GameKey::Choose, SDL_SCANCODE_KP_ENTER)) {
    table.push_back({SDL_SCANCODE_KP_ENTER, VK_RETURN});
  }
  return table;
}

PadBindings PadTableOf(const KeyBindings& bindings) {
  using S = PadSense;
  std::vector<PadBinding> rows;
  ForEachGameKey([&](GameKey key) {
    rows.push_back({S::Button, bindings.padButtons[static_cast<int>(key)], InfoOf(key).virtualKey});
  });
  // Added whatever the bindings, so the stick and trigger work beside any bound buttons.
  const PadBinding sticksAndTrigger[] = {
      {S::AxisNegative, SDL_CONTROLLER_AXIS_LEFTY, VK_UP},
      {S::AxisPositive, SDL_CONTROLLER_AXIS_LEFTY, VK_DOWN},
      {S::AxisNegative, SDL_CONTROLLER_AXIS_LEFTX, VK_LEFT},
      {S::AxisPositive, SDL_CONTROLLER_AXIS_LEFTX, VK_RIGHT},
      {S::AxisPositive, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, InfoOf(GameKey::Bomb).virtualKey},
  };
  rows.insert(rows.end(), std::begin(sticksAndTrigger), std::end(sticksAndTrigger));
  const int pauseButton = bindings.padButtons[static_cast<int>(GameKey::Pause)];
  // The pause button doubles as Return unless a direction is bound to it.
  if (!TakenFrom(bindings.padButtons, GameKey::Choose, pauseButton)) {
    rows.push_back({S::Button, pauseButton, VK_RETURN});
  }
  return PadBindings(std::move(rows));
}

std::string KeyLabel(int scancode) {
  const char* name = SDL_GetScancodeName(static_cast<SDL_Scancode>(scancode));
  // SDL names unknown scancodes with an empty string; both that and null show as a dash.
  if (!name || !name[0]) return "-";
  std::string label = name;
  std::transform(label.begin(), label.end(), label.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  for (const auto& [word, shortWord] : kShortWords) {
    // Each prefix is replaced at most once, in table order: "KEYPAD ENTER" becomes "KP ENTER". The
    // trailing space keeps the arrow keys' plain "LEFT" and "RIGHT" whole.
    if (label.starts_with(word))
      label = shortWord + label.substr(std::char_traits<char>::length(word));
  }
  return label.substr(0, kLabelLetters);
}

std::string PadButtonLabel(int button) {
  // Out-of-range buttons, SDL's invalid −1 among them, show as a dash.
  if (button < 0 || button >= static_cast<int>(std::size(kPadButtonLabels))) return "-";
  return kPadButtonLabels[button];
}
