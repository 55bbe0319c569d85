/*
 * Keeps the player's settings in a text file of name = value lines. Load reads the whole file,
 * then Read hands each parsed line to Take. Take turns away repeated names and bad values with a
 * line on stderr naming the file and line, and keeps names it does not know as they stand. The
 * setters change a value only when it differs, and Save then rewrites the whole file from Text.
 * Display, sound, keys and vsync are each written only once they were read or set, so a fresh file
 * holds just the header.
 */
#include "app/Settings.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <iterator>

#include "platform/system/AtomicFile.h"
#include "platform/system/Gamepad.h"
#include "platform/system/KeyValueText.h"
#include "platform/system/XdgPaths.h"

namespace {

constexpr const char* kDisplayName = "display";
constexpr const char* kMusicName = "music";
constexpr const char* kEffectsName = "effects";
constexpr const char* kMuteName = "mute";
constexpr const char* kVsyncName = "vsync";
// Text starts every saved file with it, so the file always opens with this explanation however the
// player wrote it.
constexpr const char* kHeader =
    "# ORVANTE's settings: one \"name = value\" a line; '#' starts a comment.\n"
    "# display: window or fullscreen (Alt+Enter or F11 switches in the game).\n"
    "# music, effects: 0 to 100 (%) in steps of 10 (the options panel's MUSIC and SE rows).\n"
    "# mute: on or off (M in the game).\n"
    "# key.NAME: a keyboard key by SDL's name of its place (Z, Left, Return, Keypad Enter).\n"
    "# pad.NAME: a pad button (A B X Y BACK START LEFTSHOULDER RIGHTSHOULDER DPAD_UP ...).\n"
    "# NAME is up, down, left, right, shot, missile, laser, bomb, pause or choose (the options\n"
    "# panel's KEYS page sets them).\n"
    "# vsync: on (each step waits for the display's refresh), off (the steps keep their own 16 ms\n"
    "# and may tear) or adaptive (as on, but a late step tears rather than wait).\n";
constexpr std::string_view kKeyPrefix = "key.", kPadPrefix = "pad.";

constexpr struct {
  DisplayMode mode;
  const char* text;
} kDisplayModes[] = {{DisplayMode::Window, "window"}, {DisplayMode::FullScreen, "fullscreen"}};

// An exact match: "Window" or "full screen" is not a mode.
std::optional<DisplayMode> DisplayModeOf(const std::string& text) {
  for (const auto& m : kDisplayModes) {
    if (text == m.text) return m.mode;
  }
  return std::nullopt;
}

const char* TextOf(DisplayMode mode) {
  for (const auto& m : kDisplayModes) {
    if (m.mode == mode) return m.text;
  }
  return kDisplayModes[0].text;
}

// A level as the options panel sets it: a whole number from 0 to 100 in steps of 10.
std::optional<int> PercentOf(const std::string& text) {
  int percent = 0;
  const char* end = text.data() + text.size();
  // The whole text must be the number: "50" passes, "50%" stops early and fails, "55" fails the
  // step of 10 and "110" fails the range.
  const auto [stop, error] = std::from_chars(text.data(), end, percent);
  if (error != std::errc() || stop != end) return std::nullopt;
  if (percent < kMinSoundPercent || percent > kMaxSoundPercent) return std::nullopt;
  if (percent % kSoundPercentStep != 0) return std::nullopt;
  return percent;
}

// The game key a setting's name ends with ("shot" in "key.shot"), or none.
std::optional<GameKey> GameKeyNamed(std::string_view word) {
  for (int index = 0; index < kGameKeyCount; ++index) {
    const GameKey key = static_cast<GameKey>(index);
    const std::string_view name = InfoOf(key).name;
    // Only the word is raised to upper case, letter by letter. So "shot", "Shot" and "SHOT" are
    // alike, and a key matches only when its name is held in upper case.
    const bool same =
        std::equal(name.begin(), name.end(), word.begin(), word.end(),
                   [](char a, char b) { return a == std::toupper(static_cast<unsigned char>(b)); });
    if (same) return key;
  }
  return std::nullopt;
}

std::string LowerCase(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

// A keyboard key by SDL's name for its place, or by its number when SDL has no name for it.
std::optional<int> ScancodeOf(const std::string& text) {
  // A name SDL knows comes first; else a plain number from 1 up to SDL_NUM_SCANCODES less one,
  // such as "300". 0 is the unknown scancode and is refused.
  const SDL_Scancode named = SDL_GetScancodeFromName(text.c_str());
  if (named != SDL_SCANCODE_UNKNOWN) return named;
  int number = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, number);
  if (error != std::errc() || stop != end || number <= 0 || number >= SDL_NUM_SCANCODES) {
    return std::nullopt;
  }
  return number;
}

std::string ScancodeText(int scancode) {
  const char* name = SDL_GetScancodeName(static_cast<SDL_Scancode>(scancode));
  // The name is written only when SDL reads it back as the same scancode. Any other key is written
  // as its number, which ScancodeOf takes back.
  const bool named = name && name[0] && SDL_GetScancodeFromName(name) == scancode;
  return named ? name : std::to_string(scancode);
}

void ReportBrokenLine(const std::filesystem::path& file, int line, const char* why) {
  std::fprintf(stderr, "orvante: %s:%d: %s; the line is ignored\n", file.c_str(), line, why);
}

}  // namespace

std::optional<std::filesystem::path> SettingsFileOfUser() {
  if (const auto config = ConfigHome()) return *config / "orvante" / "settings.ini";
  std::fprintf(stderr,
               "orvante: neither XDG_CONFIG_HOME nor HOME names a folder; settings are not kept\n");
  return std::nullopt;
}

void Settings::Load() {
  if (file_.empty()) return;
  std::ifstream in(file_, std::ios::binary);
  // No file, as on a first run, leaves every setting as it was, without a word.
  if (!in) return;
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // Reading to the end sets eof and fail as a matter of course; only bad means the read itself
  // failed, and then nothing of the text is taken.
  if (in.bad()) {
    std::fprintf(stderr, "orvante: cannot read %s; the settings start afresh\n", file_.c_str());
    return;
  }
  Read(text);
}

void Settings::Read(std::string_view text) {
  const KeyValueText parsed = ParseKeyValueText(text);
  for (const int line : parsed.brokenLines) ReportBrokenLine(file_, line, "not \"name = value\"");
  for (const KeyValueLine& entry : parsed.entries) Take(entry.name, entry.value, entry.number);
}

void Settings::Take(const std::string& name, const std::string& value, int line) {
  // taken_ holds only names whose value was taken. So the first good line of a name wins, and a
  // bad line does not block a good one after it.
  if (std::find(taken_.begin(), taken_.end(), name) != taken_.end()) {
    ReportBrokenLine(file_, line, "a setting given twice");
    return;
  }
  if (const char* why = TakeValue(name, value)) {
    ReportBrokenLine(file_, line, why);
    return;
  }
  taken_.push_back(name);
}

// Takes a setting the game knows, or keeps one it does not; why the value is bad, or null.
const char* Settings::TakeValue(const std::string& name, const std::string& value) {
  if (name == kDisplayName) {
    // A bad value leaves the mode unset, so the next save writes no display line.
    display_ = DisplayModeOf(value);
    return display_ ? nullptr : "display is window or fullscreen";
  }
  if (name == kMusicName || name == kEffectsName) {
    const auto percent = PercentOf(value);
    if (!percent) return "a level is 0 to 100 in steps of 10";
    (name == kMusicName ? sound_.musicPercent : sound_.effectPercent) = *percent;
    soundKept_ = true;
    return nullptr;
  }
  if (name == kMuteName) {
    if (value != "on" && value != "off") return "mute is on or off";
    sound_.muted = value == "on";
    soundKept_ = true;
    return nullptr;
  }
  if (name == kVsyncName) {
    vsync_ = VsyncModeNamed(value);
    return vsync_ ? nullptr : "vsync is on, off or adaptive";
  }
  // A prefixed name is never kept among the others, so a binding line that was turned away is gone
  // from the next save.
  if (name.starts_with(kKeyPrefix) || name.starts_with(kPadPrefix)) return TakeBinding(name, value);
  // These are kept in their order and written back after vsync, so settings this code does not
  // read outlive a save.
  othersKept_.emplace_back(name, value);
  return nullptr;
}

const char* Settings::TakeBinding(const std::string& name, const std::string& value) {
  const bool keyboard = name.starts_with(kKeyPrefix);
  const auto key =
      GameKeyNamed(std::string_view(name).substr((keyboard ? kKeyPrefix : kPadPrefix).size()));
  if (!key) return "no game key of that name";
  const int index = static_cast<int>(*key);
  if (keyboard) {
    const auto scancode = ScancodeOf(value);
    if (!scancode) return "no keyboard key of that name";
    // Both binding tables are indexed by the game key's number.
    keys_.scancodes[index] = *scancode;
  } else {
    const int button = PadButtonFromName(value);
    if (button < 0) return "no pad button of that name";
    keys_.padButtons[index] = button;
  }
  // One binding read marks them all as kept. Every key. and pad. line is then written, the rest
  // with the values keys_ already holds.
  keysKept_ = true;
  return nullptr;
}

void Settings::SetDisplay(DisplayMode mode) {
  // An unchanged value writes nothing; a changed one rewrites the whole file at once.
  if (display_ == mode) return;
  display_ = mode;
  Save();
}

void Settings::SetSound(const SoundLevels& levels) {
  if (sound_ == levels) return;
  sound_ = levels;
  soundKept_ = true;
  Save();
}

void Settings::SetKeys(const KeyBindings& keys) {
  if (keys_ == keys) return;
  keys_ = keys;
  keysKept_ = true;
  Save();
}

std::string Settings::Text() const {
  std::string text = kHeader;
  if (display_) text += KeyValueLineText(kDisplayName, TextOf(*display_));
  if (soundKept_) {
    text += KeyValueLineText(kMusicName, std::to_string(sound_.musicPercent));
    text += KeyValueLineText(kEffectsName, std::to_string(sound_.effectPercent));
    text += KeyValueLineText(kMuteName, sound_.muted ? "on" : "off");
  }
  for (int index = 0; keysKept_ && index < kGameKeyCount; ++index) {
    const std::string name = LowerCase(InfoOf(static_cast<GameKey>(index)).name);
    // A button without a name is written with an empty value.
    const char* button = PadButtonName(keys_.padButtons[index]);
    text += KeyValueLineText(std::string(kKeyPrefix) + name, ScancodeText(keys_.scancodes[index]));
    text += KeyValueLineText(std::string(kPadPrefix) + name, button ? button : "");
  }
  if (vsync_) text += KeyValueLineText(kVsyncName, NameOf(*vsync_));
  for (const auto& [name, value] : othersKept_) text += KeyValueLineText(name, value);
  return text;
}

void Settings::Save() {
  // With no file to keep, or after a write already failed this run, the change lives in memory
  // only.
  if (file_.empty() || keptForThisRunOnly_) return;
  // A folder that refused once will refuse again: it is said once, not at every change.
  if (!ReplaceFileAtomically(file_.string(), Text())) {
    std::fprintf(stderr, "orvante: the settings are kept for this run only\n");
    keptForThisRunOnly_ = true;
  }
}
