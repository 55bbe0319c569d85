// The game installed as a packager installs it: cmake --install into a staging folder, and the
// Debian package. The installed game is started from there as a player starts it, with a home
// of its own, and must find its data from its own place, keep its ranking in the player's data
// folder and write nothing into the prefix. The package passes Debian's own checker, lintian, and
// says whose every piece of it is.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "EnvironmentVariable.h"
#include "FileText.h"
#include "TempFolder.h"
#include "app/GameFolders.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kAppId = "io.github.orvante.Orvante";

struct Outcome {
  int status = -1;
  std::string output;
};

// Runs a shell command, its output and errors together.
Outcome Shell(const std::string& command) {
  Outcome outcome;
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (!pipe) return outcome;
  char buffer[4096];
  while (const std::size_t read = std::fread(buffer, 1, sizeof buffer, pipe)) {
    outcome.output.append(buffer, read);
  }
  const int status = pclose(pipe);
  outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return outcome;
}

std::string Quoted(const fs::path& path) { return "'" + path.string() + "'"; }

// A page installed compressed, as its reader sees it.
std::string Unzipped(const fs::path& file) { return Shell("gzip -dc " + Quoted(file)).output; }

// The lines of a text that start with a prefix, the prefix taken off.
std::vector<std::string> LinesAfter(const std::string& text, const std::string& prefix) {
  std::vector<std::string> found;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind(prefix, 0) == 0) found.push_back(line.substr(prefix.size()));
  }
  return found;
}

// Every file below a folder with its size and time: a picture of the folder to compare.
std::map<std::string, std::pair<std::uintmax_t, fs::file_time_type>> Listing(const fs::path& top) {
  std::map<std::string, std::pair<std::uintmax_t, fs::file_time_type>> files;
  for (const auto& entry : fs::recursive_directory_iterator(top)) {
    const std::string name = fs::relative(entry.path(), top).string();
    files[name] = {entry.is_regular_file() ? entry.file_size() : 0, entry.last_write_time()};
  }
  return files;
}

// The game's way of being started by a player: its own window, no sound device needed, a few
// frames and then it ends by itself. `environment` goes before the command, as `env` takes it.
std::string PlayCommand(const fs::path& binary, const std::string& environment) {
  return "env " + environment + " SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " +
         Quoted(binary) + " --window --frames 5";
}

std::string Home(const TempFolder& folder) {
  return "HOME=" + folder / "home" + " XDG_DATA_HOME=" + folder / "data" +
         " XDG_CONFIG_HOME=" + folder / "config";
}

class InstalledGame : public ::testing::Test {
 protected:
  void SetUp() override {
    const Outcome install = Shell("env DESTDIR=" + folder / "stage" + " cmake --install " +
                                  Quoted(ORVANTE_BUILD_DIR) + " --prefix /usr");
    ASSERT_EQ(install.status, 0) << install.output;
  }
  fs::path Prefix() const { return folder.Path() / "stage" / "usr"; }

  TempFolder folder;
};

TEST_F(InstalledGame, LaysOutItsFilesInThePrefix) {
  const fs::path share = Prefix() / "share";
  const std::string id = kAppId;
  for (const fs::path& file :
       {Prefix() / "games/orvante", share / "orvante/Texture/lifeicon.png",
        share / "orvante/X_File", share / "orvante/Sound/RED.MID",
        share / "orvante/Effect/TEffect.fx",
        share / "orvante/Data/MapData", share / "orvante/Replays/1-won-game.replay",
        share / ("applications/" + id + ".desktop"), share / ("metainfo/" + id + ".metainfo.xml"),
        share / ("icons/hicolor/48x48/apps/" + id + ".png"),
        share / ("icons/hicolor/64x64/apps/" + id + ".png"),
        share / ("icons/hicolor/128x128/apps/" + id + ".png"),
        share / ("icons/hicolor/256x256/apps/" + id + ".png"), share / "man/man6/orvante.6.gz",
        share / "doc/orvante/copyright", share / "doc/orvante/changelog.gz"}) {
    EXPECT_TRUE(fs::exists(file)) << file;
  }
  // The runner and the build tree's rankings stay behind, and nothing goes into bin/.
  EXPECT_FALSE(fs::exists(Prefix() / "bin"));
  EXPECT_FALSE(fs::exists(Prefix() / "games/orvante-headless"));
  EXPECT_FALSE(fs::exists(share / "orvante/Data/ScoreData"));
  // The icons are the sizes their folders say, as PNG headers give them.
  for (const int size : {48, 64, 128, 256}) {
    const std::string name = std::to_string(size) + "x" + std::to_string(size);
    const std::string png = FileText(share / ("icons/hicolor/" + name + "/apps/" + id + ".png"));
    ASSERT_GT(png.size(), 24u) << name;
    const auto byte = [&](int at) { return static_cast<unsigned char>(png[at]); };
    EXPECT_EQ((byte(16) << 24) | (byte(17) << 16) | (byte(18) << 8) | byte(19), size) << name;
    EXPECT_EQ((byte(20) << 24) | (byte(21) << 16) | (byte(22) << 8) | byte(23), size) << name;
  }
}

TEST_F(InstalledGame, ItsDesktopEntryAndMetainfoPassTheirValidators) {
  const fs::path share = Prefix() / "share";
  const Outcome desktop =
      Shell("desktop-file-validate " +
            Quoted(share / "applications" / (std::string(kAppId) + ".desktop")));
  EXPECT_EQ(desktop.status, 0) << desktop.output;
  EXPECT_EQ(desktop.output, "") << "no warnings either";
  const Outcome metainfo =
      Shell("appstreamcli validate --no-net " +
            Quoted(share / "metainfo" / (std::string(kAppId) + ".metainfo.xml")));
  EXPECT_EQ(metainfo.status, 0) << metainfo.output;
  const std::string entry = FileText(share / "applications" / (std::string(kAppId) + ".desktop"));
  EXPECT_NE(entry.find("\nCategories=Game;ArcadeGame;\n"), std::string::npos) << entry;
  EXPECT_NE(entry.find("\nExec=orvante\n"), std::string::npos) << entry;
  const std::string manual = Unzipped(share / "man/man6/orvante.6.gz");
  for (const char* part : {".TH ORVANTE 6", ".SH OPTIONS", ".SH KEYS", ".SH FILES",
                           "\\-\\-fullscreen", "\\-\\-version", "Score.dat", "ORVANTE_DATA"}) {
    EXPECT_NE(manual.find(part), std::string::npos) << part;
  }
}

// The version set once in the build: the game says it, and the metainfo's newest release, the
// man page and the changelog's newest entry carry it.
TEST_F(InstalledGame, SaysItsVersionAsTheMetainfoTheManPageAndTheChangelogDo) {
  const std::string version = ORVANTE_VERSION;
  const Outcome said = Shell(Quoted(Prefix() / "games/orvante") + " --version");
  EXPECT_EQ(said.status, 0) << said.output;
  EXPECT_EQ(said.output, "ORVANTE " + version + "\n");

  const fs::path share = Prefix() / "share";
  const std::string metainfo =
      FileText(share / "metainfo" / (std::string(kAppId) + ".metainfo.xml"));
  const auto releases = LinesAfter(metainfo, "    <release version=\"");
  ASSERT_FALSE(releases.empty()) << metainfo;
  EXPECT_EQ(releases.front().substr(0, releases.front().find('"')), version);
  const std::string manual = Unzipped(share / "man/man6/orvante.6.gz");
  EXPECT_NE(manual.find("\"ORVANTE " + version + "\""), std::string::npos) << manual.substr(0, 80);
  const std::string changelog = Unzipped(share / "doc/orvante/changelog.gz");
  EXPECT_EQ(changelog.substr(0, changelog.find('\n')),
            "orvante (" + version + ") unstable; urgency=medium");
}

TEST_F(InstalledGame, PlaysFromThePrefixAndKeepsItsRankingInTheXdgPlaceAlone) {
  const auto before = Listing(folder.Path() / "stage");
  const Outcome run = Shell(PlayCommand(Prefix() / "games/orvante", Home(folder)));
  ASSERT_EQ(run.status, 0) << run.output;
  const fs::path ranking = folder.Path() / "data/orvante/Score.dat";
  ASSERT_TRUE(fs::exists(ranking)) << run.output;
  EXPECT_EQ(fs::file_size(ranking), 120u);
  EXPECT_EQ(Listing(folder.Path() / "stage"), before) << "nothing is written into the prefix";
  // The prefix can move: the game finds its data from its own place.
  fs::rename(folder.Path() / "stage", folder.Path() / "moved");
  const Outcome moved =
      Shell(PlayCommand(folder.Path() / "moved/usr/games/orvante", Home(folder)));
  EXPECT_EQ(moved.status, 0) << moved.output;
}

struct RankingPlaceCase {
  const char* what;
  const char* environment;  // after the game's own home, {} standing for the test's folder
  const char* said;         // a line the game must say on stderr
  bool unprivileged;        // run as a player, where permission bits count
};

class RankingPlace : public InstalledGame,
                     public ::testing::WithParamInterface<RankingPlaceCase> {};

// A ranking that was there before is never lost, and the game plays its frames whatever befalls
// its ranking's folder.
TEST_P(RankingPlace, IsReportedAndTheGameGoesOnWithNothingLost) {
  const RankingPlaceCase& c = GetParam();
  const fs::path locked = folder.Path() / "locked";
  fs::create_directories(locked);
  std::string earlier(120, '\0');
  earlier[0] = 27;
  earlier[4] = 0x10;
  PutFileText(locked / "Score.dat", earlier);
  MakeReadOnly(locked);
  std::string environment = c.environment;
  for (std::size_t at; (at = environment.find("{}")) != std::string::npos;) {
    environment.replace(at, 2, folder.Path().string());
  }
  const std::string command = PlayCommand(Prefix() / "games/orvante", environment) + " > " +
                              Quoted(folder.Path() / "said.txt") + " 2>&1";
  const int status = c.unprivileged ? RunUnprivileged([&] { return Shell(command).status; })
                                    : Shell(command).status;
  const std::string said = FileText(folder.Path() / "said.txt");
  EXPECT_EQ(status, 0) << c.what << "\n" << said;
  EXPECT_NE(said.find(c.said), std::string::npos) << c.what << "\n" << said;
  EXPECT_EQ(FileText(locked / "Score.dat"), earlier) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RankingPlace,
    ::testing::Values(
        RankingPlaceCase{"no home at all", "-u HOME -u XDG_DATA_HOME -u XDG_CONFIG_HOME",
                         "neither XDG_DATA_HOME nor HOME names a folder; the ranking is kept",
                         false},
        RankingPlaceCase{"a read-only folder",
                         "HOME={}/home XDG_CONFIG_HOME={}/config ORVANTE_SCORE={}/locked/Score.dat",
                         "the ranking is kept in memory for this run", true},
        RankingPlaceCase{"a folder that cannot be made",
                         "HOME={}/home XDG_CONFIG_HOME={}/config "
                         "XDG_DATA_HOME={}/locked/Score.dat",
                         "the ranking is kept in memory for this run", false}));

TEST_F(InstalledGame, MakesTheRankingFolderWhenItIsMissing) {
  ASSERT_FALSE(fs::exists(folder.Path() / "data"));
  const Outcome run = Shell(PlayCommand(Prefix() / "games/orvante", Home(folder)));
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(fs::file_size(folder.Path() / "data/orvante/Score.dat"), 120u);
  EXPECT_EQ(run.output.find("ranking"), std::string::npos) << run.output;
}

// ---- The Debian package ----

// The package that cpack made from this build (the test DebianPackage.Make makes it before the
// tests that read it).
class DebianPackage : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(fs::exists(package)) << package << ": ctest -R DebianPackage makes it";
  }
  std::string Field(const char* name) const {
    return Shell("dpkg-deb -f " + Quoted(package) + " " + name).output;
  }
  // Unpacked as dpkg would lay it out, into a folder of the test's own.
  fs::path Unpacked() const {
    const fs::path root = folder.Path() / "root";
    const Outcome unpack = Shell("dpkg-deb -x " + Quoted(package) + " " + Quoted(root));
    EXPECT_EQ(unpack.status, 0) << unpack.output;
    return root;
  }

  const fs::path package = fs::path(ORVANTE_BUILD_DIR) / "package" /
                           ("orvante_" + std::string(ORVANTE_VERSION) + "_amd64.deb");
  TempFolder folder;
};

TEST_F(DebianPackage, HoldsTheInstalledFilesAndNamesItsDependencies) {
  const std::string files = Shell("dpkg-deb -c " + Quoted(package)).output;
  const std::string id = kAppId;
  for (const std::string& file :
       {std::string("./usr/games/orvante"), std::string("./usr/share/orvante/Texture/lifeicon.png"),
        std::string("./usr/share/orvante/Data/MapData/"),
        "./usr/share/applications/" + id + ".desktop",
        "./usr/share/metainfo/" + id + ".metainfo.xml",
        "./usr/share/icons/hicolor/256x256/apps/" + id + ".png",
        std::string("./usr/share/man/man6/orvante.6.gz"),
        std::string("./usr/share/doc/orvante/copyright"),
        std::string("./usr/share/doc/orvante/changelog.gz")}) {
    EXPECT_NE(files.find(file), std::string::npos) << file;
  }
  EXPECT_EQ(files.find("./usr/bin/"), std::string::npos);
  EXPECT_EQ(files.find("orvante-headless"), std::string::npos);
  EXPECT_EQ(files.find("ScoreData"), std::string::npos);

  for (const char* dependency :
       {"libsdl2-2.0-0", "libsdl2-mixer-2.0-0", "libepoxy0", "libfreetype6", "libfontconfig1",
        "libstdc++6", "fonts-ipafont-gothic", "timgm6mb-soundfont"}) {
    EXPECT_NE(Field("Depends").find(dependency), std::string::npos) << dependency;
  }
  EXPECT_EQ(Field("Section"), "games\n");
  EXPECT_EQ(Field("Version"), std::string(ORVANTE_VERSION) + "\n");
  // The desktop entry starts the program the package puts on the player's path.
  const std::string entry = Shell("dpkg-deb --fsys-tarfile " + Quoted(package) +
                                  " | tar -xO ./usr/share/applications/" + id + ".desktop")
                                .output;
  EXPECT_NE(entry.find("\nExec=orvante\n"), std::string::npos) << entry;
}

// lintian, as Debian's archive runs it on every package: no error and no warning, and every tag
// the package overrides says why.
TEST_F(DebianPackage, LintianFindsNoErrorAndNoWarning) {
  const Outcome lintian = Shell("lintian -i --fail-on error,warning " + Quoted(package));
  EXPECT_EQ(lintian.status, 0) << lintian.output;
  EXPECT_EQ(LinesAfter(lintian.output, "E: "), std::vector<std::string>()) << lintian.output;
  EXPECT_EQ(LinesAfter(lintian.output, "W: "), std::vector<std::string>()) << lintian.output;
}

// Every package the game is linked against or needs beside it, and every library built into it,
// is named in its copyright file.
TEST_F(DebianPackage, TheCopyrightFileNamesEveryPieceLinkedOrNeeded) {
  const std::string copyright = FileText(Unpacked() / "usr/share/doc/orvante/copyright");
  ASSERT_EQ(copyright.rfind("Format: https://www.debian.org/doc/packaging-manuals/"
                            "copyright-format/1.0/\n", 0), 0u) << copyright.substr(0, 100);
  std::vector<std::string> pieces;
  // Depends: the shared libraries' packages, the fonts, the sound fonts, the OpenGL driver.
  std::istringstream depends(Field("Depends"));
  for (std::string alternative; std::getline(depends, alternative, ',');) {
    std::istringstream names(alternative);
    for (std::string name; names >> name;) {
      if (name != "|" && name[0] != '(' && name.back() != ')') pieces.push_back(name);
    }
  }
  // The static archives on the game's link line, by the package that holds each.
  std::istringstream link(
      Shell("ninja -C " + Quoted(ORVANTE_BUILD_DIR) + " -t commands run/orvante | tail -n 1")
          .output);
  for (std::string word; link >> word;) {
    if (word.size() < 2 || word.substr(word.size() - 2) != ".a" || word[0] != '/') continue;
    const std::string owner = Shell("dpkg -S " + Quoted(word)).output;
    ASSERT_NE(owner.find(':'), std::string::npos) << word << ": " << owner;
    pieces.push_back(owner.substr(0, owner.find(':')));
  }
  ASSERT_GT(pieces.size(), 8u) << Field("Depends");
  EXPECT_NE(std::find(pieces.begin(), pieces.end(), "libimgui-dev"), pieces.end());
  for (const std::string& piece : pieces) {
    EXPECT_NE(copyright.find(piece), std::string::npos) << piece << " is not named";
  }
}

struct UnpackedHomeCase {
  const char* name;
  const char* what;
  const char* environment;  // {} stands for the test's folder
  const char* ranking;      // where the ranking must be, below the test's folder
};

void PrintTo(const UnpackedHomeCase& c, std::ostream* out) { *out << c.what; }

class UnpackedDebianPackage : public DebianPackage,
                              public ::testing::WithParamInterface<UnpackedHomeCase> {};

// Unpacked anywhere, the game plays from its own place with an empty home and writes nothing but
// its ranking, and that only in the player's data folder.
TEST_P(UnpackedDebianPackage, PlaysFromItsOwnPlaceAndWritesOnlyInTheXdgFolders) {
  const UnpackedHomeCase& c = GetParam();
  const fs::path root = Unpacked();
  const fs::path player = folder.Path() / "player";
  fs::create_directories(player / "home");
  fs::create_directories(folder.Path() / "elsewhere");
  const auto packageBefore = Listing(root);
  std::string environment = c.environment;
  for (std::size_t at; (at = environment.find("{}")) != std::string::npos;) {
    environment.replace(at, 2, player.string());
  }
  const Outcome run = Shell("cd " + Quoted(folder.Path() / "elsewhere") + " && " +
                            PlayCommand(root / "usr/games/orvante",
                                        "-u ORVANTE_DATA -u ORVANTE_SCORE " + environment));
  ASSERT_EQ(run.status, 0) << c.what << "\n" << run.output;
  EXPECT_EQ(run.output.find("cannot find its data"), std::string::npos) << run.output;
  EXPECT_EQ(Listing(root), packageBefore) << c.what << ": nothing is written into the package";
  EXPECT_TRUE(fs::is_empty(folder.Path() / "elsewhere")) << c.what;
  std::vector<std::string> written;
  for (const auto& entry : fs::recursive_directory_iterator(player)) {
    if (entry.is_regular_file()) written.push_back(fs::relative(entry.path(), player).string());
  }
  EXPECT_EQ(written, std::vector<std::string>{c.ranking}) << c.what;
  EXPECT_EQ(fs::file_size(player / c.ranking), 120u) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Homes, UnpackedDebianPackage,
    ::testing::Values(
        UnpackedHomeCase{"XdgFoldersNamed", "the XDG folders named",
                         "HOME={}/home XDG_DATA_HOME={}/data XDG_CONFIG_HOME={}/config",
                         "data/orvante/Score.dat"},
        UnpackedHomeCase{"NoXdgFolderNamed", "no XDG folder named",
                         "-u XDG_DATA_HOME -u XDG_CONFIG_HOME HOME={}/home",
                         "home/.local/share/orvante/Score.dat"}),
    [](const ::testing::TestParamInfo<UnpackedHomeCase>& info) {
      return std::string(info.param.name);
    });

// ---- Finding the folders, in the process ----

void MakeAssets(const fs::path& folder) {
  for (const char* name : {"Texture", "X_File", "Sound", "Effect", "Data/MapData"}) {
    fs::create_directories(folder / name);
  }
}

TEST(GameFolders, TheBuildTreeTheInstallAndTheVariablesEachChooseTheirPlaces) {
  TempFolder folder;
  const fs::path tree = folder.Path() / "build/run";
  const fs::path bin = folder.Path() / "usr/bin";
  const fs::path share = folder.Path() / "usr/share/orvante";
  const fs::path other = folder.Path() / "other";
  MakeAssets(tree);
  MakeAssets(share);
  MakeAssets(other);
  fs::create_directories(bin);
  const std::string data = folder / "data";
  const EnvironmentVariable xdg("XDG_DATA_HOME", data);
  const EnvironmentVariable noData("ORVANTE_DATA", nullptr);
  const EnvironmentVariable noScore("ORVANTE_SCORE", nullptr);

  const auto fromTree = FindGameFolders(tree);
  ASSERT_TRUE(fromTree);
  EXPECT_EQ(fromTree->assets, tree);
  EXPECT_EQ(fromTree->scoreFile, tree / "Data/ScoreData/Score.dat");

  const auto installed = FindGameFolders(bin);
  ASSERT_TRUE(installed);
  EXPECT_EQ(installed->assets, share);
  EXPECT_EQ(installed->scoreFile, fs::path(data) / "orvante/Score.dat");

  const std::string otherName = other.string(), score = folder / "mine.dat";
  {
    const EnvironmentVariable chosen("ORVANTE_DATA", otherName);
    const auto overridden = FindGameFolders(tree);
    ASSERT_TRUE(overridden);
    EXPECT_EQ(overridden->assets, other);
    EXPECT_EQ(overridden->scoreFile, fs::path(data) / "orvante/Score.dat");
  }
  {
    const EnvironmentVariable chosen("ORVANTE_SCORE", score);
    EXPECT_EQ(FindGameFolders(tree)->scoreFile, fs::path(score));
    EXPECT_EQ(FindGameFolders(bin)->scoreFile, fs::path(score));
  }
}

TEST(GameFolders, WithoutTheAssetsTheMessageNamesEveryFolderLookedIn) {
  TempFolder folder;
  const fs::path bin = folder.Path() / "bin";
  fs::create_directories(bin);
  fs::create_directories(bin / "Texture");  // one folder of five is not the assets
  const EnvironmentVariable noData("ORVANTE_DATA", nullptr);
  EXPECT_FALSE(FindGameFolders(bin));
  const std::string message = MissingAssetsMessage(bin);
  EXPECT_NE(message.find(bin.string()), std::string::npos) << message;
  EXPECT_NE(message.find((folder.Path() / "share/orvante").string()), std::string::npos) << message;
  const std::string nowhere = folder / "nowhere";
  const EnvironmentVariable chosen("ORVANTE_DATA", nowhere);
  EXPECT_FALSE(FindGameFolders(bin));
  EXPECT_NE(MissingAssetsMessage(bin).find(nowhere), std::string::npos);
}

}  // namespace
