// The player's settings, kept from one start to the next in settings.ini: the display mode, the
// sound's levels, the keys and the vsync. The file is read once at start-up and written only when
// the player changes a setting, whole or not at all. A line the game cannot use is named on stderr
// and lost when the file is next written; every other line, including names a newer game knows and
// this one does not, is written back as it was read.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/Pacing.h"
#include "input/GameKeys.h"
#include "sound/SoundLevels.h"

enum class DisplayMode { Window, FullScreen };

// $XDG_CONFIG_HOME/orvante/settings.ini (~/.config/... without it); none without a home, which
// is said once on stderr.
std::optional<std::filesystem::path> SettingsFileOfUser();

class Settings {
 public:
  // Without a file the settings live for this run only: nothing is read or written.
  Settings() = default;
  explicit Settings(std::filesystem::path file) : file_(std::move(file)) {}

  // Reads the file; a missing file is no settings yet. Never fatal, never writes.
  void Load();
  // Takes the settings a file's text holds, as Load does with the file's; never writes.
  void Read(std::string_view text);
  const std::filesystem::path& File() const { return file_; }

  std::optional<DisplayMode> Display() const { return display_; }
  // Writes the file when the mode differs from the one kept.
  void SetDisplay(DisplayMode mode);
  // The music's and the effects' levels and the mute; what the file does not say is as a new
  // game has it.
  const SoundLevels& Sound() const { return sound_; }
  // Writes the file when the levels differ from the ones kept.
  void SetSound(const SoundLevels& levels);
  // The keyboard key and pad button of each game key; what the file does not say is as a new
  // game has it.
  const KeyBindings& Keys() const { return keys_; }
  // Writes the file when the bindings differ from the ones kept.
  void SetKeys(const KeyBindings& keys);
  // How the steps wait for the display's refresh; on when the file does not say. Only the file
  // sets it, so the game never writes it but keeps it through a write.
  VsyncMode Vsync() const { return vsync_.value_or(VsyncMode::On); }

 private:
  void Take(const std::string& name, const std::string& value, int line);
  const char* TakeValue(const std::string& name, const std::string& value);
  const char* TakeBinding(const std::string& name, const std::string& value);
  void Save();
  std::string Text() const;

  std::filesystem::path file_;
  bool keptForThisRunOnly_ = false;
  std::optional<DisplayMode> display_;
  SoundLevels sound_ = kFullSoundLevels;
  bool soundKept_ = false;  // read from the file or set: written back
  KeyBindings keys_ = DefaultKeyBindings();
  bool keysKept_ = false;
  std::optional<VsyncMode> vsync_;
  std::vector<std::string> taken_;
  std::vector<std::pair<std::string, std::string>> othersKept_;
};
