/*
 * Checks the Settings class and the per-user folder lookups. Settings names its file, and Load
 * reads "name = value" lines, reporting each bad line on standard error with its line number. Each
 * setter (SetDisplay, SetKeys, SetSound) rewrites the file at once, but only when the value
 * changed, and carries lines it does not act on and the vsync line through the rewrite. When the
 * folder cannot be written, the value is kept in memory and the failure is reported.
 * SettingsFileOfUser, DataHome and PicturesDir build paths from the XDG and HOME variables that
 * each test sets for its own scope.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "EnumPrinting.h"
#include "EnvironmentVariable.h"
#include "FileText.h"
#include "TempFolder.h"
#include "app/Settings.h"
#include "platform/system/XdgPaths.h"

namespace {

namespace fs = std::filesystem;

// The music_volume and rumble lines, which Settings does not act on, must survive the rewrite that
// SetDisplay triggers. A second Settings on the same file sees the new display without any
// separate save call.
TEST(SettingsFile, KeepsTheDisplayModeAndWhatANewerGameWroteThroughAWrite) {
  TempFolder folder;
  const fs::path file = folder.Path() / "settings.ini";
  PutFileText(file, "# mine\nmusic_volume = 70\ndisplay = window\nrumble = strong\n");
  Settings first(file);
  first.Load();
  ASSERT_EQ(first.Display(), DisplayMode::Window);
  first.SetDisplay(DisplayMode::FullScreen);

  Settings second(file);
  second.Load();
  EXPECT_EQ(second.Display(), DisplayMode::FullScreen);
  const std::string text = FileText(file);
  EXPECT_NE(text.find("display = fullscreen\n"), std::string::npos) << text;
  EXPECT_NE(text.find("music_volume = 70\n"), std::string::npos) << text;
  EXPECT_NE(text.find("rumble = strong\n"), std::string::npos) << text;
  // Nothing is left beside the file.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), fs::directory_iterator{}), 1);
}

struct BrokenCase {
  const char* line;  // put as the file's third line, between two good ones
  // The reason the error message must give.
  const char* why;
};

class BrokenLine : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenLine, IsNamedAndOnlyItIsLost) {
  TempFolder folder;
  const fs::path file = folder.Path() / "settings.ini";
  const std::string text =
      std::string("# kept\nvolume = 40\n") + GetParam().line + "\ndisplay = fullscreen\n";
  PutFileText(file, text);
  Settings settings(file);
  ::testing::internal::CaptureStderr();
  settings.Load();
  const std::string said = ::testing::internal::GetCapturedStderr();

  EXPECT_EQ(said,
            "orvante: " + file.string() + ":3: " + GetParam().why + "; the line is ignored\n");
  EXPECT_EQ(settings.Display(), DisplayMode::FullScreen);
  EXPECT_EQ(FileText(file), text) << "reading never writes";

  // The rewrite drops the broken line. ends_with makes display and then volume the last lines, and
  // matching where the first display line starts rules out an earlier display line.
  settings.SetDisplay(DisplayMode::Window);
  // The header's comments, then only the good lines.
  const std::string written = FileText(file);
  const std::string settingsLines = "\ndisplay = window\nvolume = 40\n";
  EXPECT_TRUE(written.ends_with(settingsLines)) << written;
  EXPECT_EQ(written.find(settingsLines), written.find("\ndisplay")) << written;
}

// A level must be a multiple of 10 from 0 to 100, so 75, 110, -10 and 7O (with a letter O) fail.
// Vsync values are matched exactly, so OFF and 0 fail. A numeric key is allowed (300 is used
// later), but -5 and 512 are not, and an empty pad value names no button. A repeated volume keeps
// the earlier 40.
INSTANTIATE_TEST_SUITE_P(
    Table, BrokenLine,
    ::testing::Values(BrokenCase{"display fullscreen", "not \"name = value\""},
                      BrokenCase{"= window", "not \"name = value\""},
                      BrokenCase{"two words = 1", "not \"name = value\""},
                      BrokenCase{"\x01\x7f\xfe\x03=junk\x02", "not \"name = value\""},
                      BrokenCase{"display = sideways", "display is window or fullscreen"},
                      BrokenCase{"volume = 90", "a setting given twice"},
                      BrokenCase{"music = 75", "a level is 0 to 100 in steps of 10"},
                      BrokenCase{"effects = 110", "a level is 0 to 100 in steps of 10"},
                      BrokenCase{"music = -10", "a level is 0 to 100 in steps of 10"},
                      BrokenCase{"music = 7O", "a level is 0 to 100 in steps of 10"},
                      BrokenCase{"mute = yes", "mute is on or off"},
                      BrokenCase{"key.jump = Z", "no game key of that name"},
                      BrokenCase{"key.shot = Hyperspace", "no keyboard key of that name"},
                      BrokenCase{"key.shot = -5", "no keyboard key of that name"},
                      BrokenCase{"key.shot = 512", "no keyboard key of that name"},
                      BrokenCase{"pad.shot = TRIANGLE", "no pad button of that name"},
                      BrokenCase{"pad.choose =", "no pad button of that name"},
                      BrokenCase{"vsync = sometimes", "vsync is on, off or adaptive"},
                      BrokenCase{"vsync = OFF", "vsync is on, off or adaptive"},
                      BrokenCase{"vsync = 0", "vsync is on, off or adaptive"}));

struct VsyncLineCase {
  const char* text;  // the file's lines
  VsyncMode mode;
  const char* written;  // the vsync line after a write; empty: none
};

class VsyncSetting : public ::testing::TestWithParam<VsyncLineCase> {};

// The vsync is set by the file alone: read, on when the file does not say or says what the game
// cannot use, and written back as it was whenever the game writes the file for another setting.
TEST_P(VsyncSetting, IsReadAndKeptThroughAWrite) {
  TempFolder folder;
  const fs::path file = folder.Path() / "settings.ini";
  PutFileText(file, GetParam().text);
  Settings first(file);
  ::testing::internal::CaptureStderr();
  first.Load();
  ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(first.Vsync(), GetParam().mode) << GetParam().text;
  // The display change forces a rewrite. The vsync line comes back in spaced form, so
  // vsync=adaptive is written as "vsync = adaptive", and it is left out when the file named no
  // usable value.
  first.SetDisplay(DisplayMode::FullScreen);

  const std::string text = FileText(file);
  const std::string line = GetParam().written;
  if (line.empty()) {
    EXPECT_EQ(text.find("\nvsync"), std::string::npos) << text;
  } else {
    EXPECT_NE(text.find("\n" + line + "\n"), std::string::npos) << text;
  }
  // Reading the rewritten file must give the same mode, so a missing line still means On.
  Settings second(file);
  second.Load();
  EXPECT_EQ(second.Vsync(), GetParam().mode);
}

// With two vsync lines the first one wins (Off), and only it is written back; tearing reads as On
// and is not written.
INSTANTIATE_TEST_SUITE_P(
    Table, VsyncSetting,
    ::testing::Values(VsyncLineCase{"vsync = off\n", VsyncMode::Off, "vsync = off"},
                      VsyncLineCase{"vsync=adaptive\n", VsyncMode::Adaptive, "vsync = adaptive"},
                      VsyncLineCase{"vsync = on\n", VsyncMode::On, "vsync = on"},
                      VsyncLineCase{"display = window\n", VsyncMode::On, ""},
                      VsyncLineCase{"vsync = tearing\n", VsyncMode::On, ""},
                      VsyncLineCase{"vsync = off\nvsync = on\n", VsyncMode::Off, "vsync = off"}));

// The keys the key page moved come back at the next start, by SDL's names for the keys' places
// (or the number of a place SDL has no name for); a file that names none gives a new game's.
TEST(SettingsFile, KeepsTheKeysThroughAWrite) {
  TempFolder folder;
  const fs::path file = folder.Path() / "settings.ini";
  PutFileText(file, "display = window\n");
  Settings first(file);
  first.Load();
  // A file that names no keys gives DefaultKeyBindings.
  EXPECT_TRUE(first.Keys() == DefaultKeyBindings());
  KeyBindings chosen = DefaultKeyBindings();
  Rebind(chosen, GameKey::Shot, BindingKind::Keyboard, SDL_SCANCODE_A);
  Rebind(chosen, GameKey::Up, BindingKind::Keyboard, SDL_SCANCODE_KP_ENTER);
  Rebind(chosen, GameKey::Bomb, BindingKind::Keyboard, 300);
  Rebind(chosen, GameKey::Pause, BindingKind::Pad, SDL_CONTROLLER_BUTTON_B);
  first.SetKeys(chosen);

  Settings second(file);
  second.Load();
  EXPECT_TRUE(second.Keys() == chosen);
  EXPECT_EQ(second.Display(), DisplayMode::Window);
  const std::string text = FileText(file);
  // Bindings left at their defaults, such as pad.choose and key.choose, are written as well as the
  // rebound ones.
  for (const char* line : {"\nkey.shot = A\n", "\nkey.up = Keypad Enter\n", "\nkey.bomb = 300\n",
                           "\npad.pause = B\n", "\npad.choose = A\n", "\nkey.choose = Return\n"}) {
    EXPECT_NE(text.find(line), std::string::npos) << line << " in\n" << text;
  }
  // Setting the same bindings again must not touch the file, as the unchanged modification time
  // shows.
  const auto written = fs::last_write_time(file);
  second.SetKeys(chosen);
  EXPECT_EQ(fs::last_write_time(file), written) << "the same keys again write nothing";
}

TEST(SettingsFile, KeyNamesAreReadWhateverTheirCase) {
  TempFolder folder;
  const fs::path file = folder.Path() / "settings.ini";
  // Names after key. and pad. match in any case, and so do the key and button names: Shot, space
  // and LEFTSHOULDER all resolve.
  PutFileText(file, "key.Shot = space\npad.BOMB = LEFTSHOULDER\n");
  Settings settings(file);
  settings.Load();
  EXPECT_EQ(settings.Keys().scancodes[static_cast<int>(GameKey::Shot)], SDL_SCANCODE_SPACE);
  EXPECT_EQ(settings.Keys().padButtons[static_cast<int>(GameKey::Bomb)],
            SDL_CONTROLLER_BUTTON_LEFTSHOULDER);
  // Missile, not named in the file, keeps its default X.
  EXPECT_EQ(settings.Keys().scancodes[static_cast<int>(GameKey::Missile)], SDL_SCANCODE_X);
}

// The levels the options panel and M set come back at the next start; a file that names none
// gives a new game's levels.
TEST(SettingsFile, KeepsTheSoundLevelsThroughAWrite) {
  TempFolder folder;
  const fs::path file = folder.Path() / "settings.ini";
  PutFileText(file, "display = window\n");
  Settings first(file);
  first.Load();
  // A file with no level lines gives kFullSoundLevels.
  EXPECT_EQ(first.Sound(), kFullSoundLevels);
  const SoundLevels chosen{.musicPercent = 70, .effectPercent = 0, .muted = true};
  first.SetSound(chosen);

  Settings second(file);
  second.Load();
  EXPECT_EQ(second.Sound(), chosen);
  EXPECT_EQ(second.Display(), DisplayMode::Window);
  const std::string text = FileText(file);
  // The three levels are written as adjacent lines in this order, with muted written as on.
  EXPECT_NE(text.find("\nmusic = 70\neffects = 0\nmute = on\n"), std::string::npos) << text;

  const auto written = fs::last_write_time(file);
  second.SetSound(chosen);
  EXPECT_EQ(fs::last_write_time(file), written) << "the same levels again write nothing";
}

TEST(SettingsFile, ADisplayGivenTwiceKeepsTheFirst) {
  TempFolder folder;
  const fs::path file = folder.Path() / "settings.ini";
  PutFileText(file, "display = window\ndisplay = fullscreen\n");
  Settings settings(file);
  ::testing::internal::CaptureStderr();
  settings.Load();
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(settings.Display(), DisplayMode::Window);
  EXPECT_NE(said.find(":2: a setting given twice"), std::string::npos) << said;
}

TEST(SettingsFile, AMissingFolderIsMadeOnTheFirstChange) {
  TempFolder folder;
  const fs::path file = folder.Path() / "config" / "orvante" / "settings.ini";
  Settings settings(file);
  settings.Load();
  // With no file, Display() holds no mode.
  EXPECT_FALSE(settings.Display());
  EXPECT_FALSE(fs::exists(file)) << "nothing is written before a change";
  // The first change creates both missing folders and the file.
  settings.SetDisplay(DisplayMode::Window);
  ASSERT_TRUE(fs::exists(file));
  EXPECT_NE(FileText(file).find("display = window\n"), std::string::npos);
}

TEST(SettingsFile, IsNotRewrittenWhenNothingChanged) {
  TempFolder folder;
  const fs::path file = folder.Path() / "settings.ini";
  // Extra spaces around = and a trailing comment line; the value matches what SetDisplay is given
  // below.
  const std::string text = "display   =   fullscreen   \n# as the player left it\n";
  PutFileText(file, text);
  struct stat before {};
  ASSERT_EQ(stat(file.c_str(), &before), 0);
  const ino_t inode = before.st_ino;

  Settings settings(file);
  settings.Load();
  // The mode is the one the file already holds, so no write happens: the text, the inode and the
  // modification time in seconds and nanoseconds all stay the same.
  settings.SetDisplay(DisplayMode::FullScreen);

  struct stat after {};
  ASSERT_EQ(stat(file.c_str(), &after), 0);
  EXPECT_EQ(FileText(file), text);
  EXPECT_EQ(after.st_ino, inode) << "a rename would have put a new file there";
  EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
  EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
}

TEST(SettingsFile, AReadOnlyFolderIsSaidOnceAndTheGameGoesOn) {
  TempFolder folder;
  const fs::path locked = folder.Path() / "locked";
  fs::create_directories(locked);
  MakeReadOnly(locked);
  const std::string said = folder / "said.txt";
  // stderr goes to said.txt so the messages can be counted. A return of 3 or 4 shows which step
  // failed, and 0 shows that the last display set is still held in memory.
  const int status = RunUnprivileged([&] {
    if (!std::freopen(said.c_str(), "w", stderr)) return 3;
    Settings settings(locked / "settings.ini");
    settings.Load();
    settings.SetDisplay(DisplayMode::FullScreen);
    settings.SetDisplay(DisplayMode::Window);
    settings.SetDisplay(DisplayMode::FullScreen);
    std::fflush(stderr);
    return settings.Display() == DisplayMode::FullScreen ? 0 : 4;
  });
  // Write permission is restored before the ASSERT, so an early return cannot leave the folder
  // read-only.
  fs::permissions(locked, fs::perms::owner_all, fs::perm_options::add);
  ASSERT_EQ(status, 0);
  const std::string text = FileText(said);
  // Three changes yield two lines in all, one naming the failed creation and one saying the
  // setting lasts only this run, so the failure is not repeated for each change. The folder stays
  // empty.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2) << text;
  EXPECT_NE(text.find("cannot create"), std::string::npos) << text;
  EXPECT_NE(text.find("kept for this run only"), std::string::npos) << text;
  EXPECT_TRUE(fs::is_empty(locked));
}

struct XdgCase {
  const char* config;    // XDG_CONFIG_HOME, or null for unset
  const char* home;      // HOME, or null for unset
  const char* settings;  // the settings file, or null for none
};

class SettingsPlace : public ::testing::TestWithParam<XdgCase> {};

// Each EnvironmentVariable sets its value only for this scope, with null meaning unset. When a
// path comes back nothing is printed; when none does, a message says settings are not kept.
TEST_P(SettingsPlace, FollowsTheBaseDirectoryRules) {
  const XdgCase& c = GetParam();
  EnvironmentVariable config("XDG_CONFIG_HOME", c.config);
  EnvironmentVariable home("HOME", c.home);
  ::testing::internal::CaptureStderr();
  const auto file = SettingsFileOfUser();
  const std::string said = ::testing::internal::GetCapturedStderr();
  if (c.settings) {
    ASSERT_TRUE(file);
    EXPECT_EQ(file->string(), c.settings);
    EXPECT_EQ(said, "");
  } else {
    EXPECT_FALSE(file);
    EXPECT_NE(said.find("settings are not kept"), std::string::npos) << said;
  }
}

// XDG_CONFIG_HOME counts only when it is absolute; an empty, unset or relative value falls back to
// HOME/.config. An absolute value works even without HOME, and with neither usable there is no
// settings file.
INSTANTIATE_TEST_SUITE_P(
    Table, SettingsPlace,
    ::testing::Values(XdgCase{"/cfg", "/home/p", "/cfg/orvante/settings.ini"},
                      XdgCase{"", "/home/p", "/home/p/.config/orvante/settings.ini"},
                      XdgCase{nullptr, "/home/p", "/home/p/.config/orvante/settings.ini"},
                      XdgCase{"relative/cfg", "/home/p", "/home/p/.config/orvante/settings.ini"},
                      XdgCase{"/cfg", nullptr, "/cfg/orvante/settings.ini"},
                      XdgCase{nullptr, nullptr, nullptr}, XdgCase{"", "", nullptr}));

// Inside the block XDG_DATA_HOME is unset, so DataHome falls back to HOME/.local/share, and an
// empty XDG_PICTURES_DIR gives no pictures folder. The block's end restores the variables before
// the absolute values are set.
TEST(XdgFolders, DataAndPicturesFollowTheirVariables) {
  {
    EnvironmentVariable data("XDG_DATA_HOME", nullptr);
    EnvironmentVariable pictures("XDG_PICTURES_DIR", "");
    EnvironmentVariable home("HOME", "/home/p");
    EXPECT_EQ(DataHome(), fs::path("/home/p/.local/share"));
    EXPECT_FALSE(PicturesDir());
  }
  EnvironmentVariable data("XDG_DATA_HOME", "/d");
  EnvironmentVariable pictures("XDG_PICTURES_DIR", "/pics");
  EXPECT_EQ(DataHome(), fs::path("/d"));
  EXPECT_EQ(PicturesDir(), fs::path("/pics"));
}

}  // namespace
