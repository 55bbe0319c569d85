// The game installed as a packager installs it: cmake --install into a staging folder, and the
// Debian package. The installed game is started from there as a player starts it, with a home
// of its own, and must find its data from its own place, keep its ranking in the player's data
// folder and write nothing into the prefix.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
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
       {Prefix() / "bin/orvante", share / "orvante/Texture/lifeicon.png", share / "orvante/X_File",
        share / "orvante/Sound/RED.MID", share / "orvante/Effect/TEffect.fx",
        share / "orvante/Data/MapData", share / "orvante/Replays/1-won-game.replay",
        share / ("applications/" + id + ".desktop"), share / ("metainfo/" + id + ".metainfo.xml"),
        share / ("icons/hicolor/48x48/apps/" + id + ".png"),
        share / ("icons/hicolor/64x64/apps/" + id + ".png"),
        share / ("icons/hicolor/128x128/apps/" + id + ".png"),
        share / ("icons/hicolor/256x256/apps/" + id + ".png"), share / "man/man6/orvante.6"}) {
    EXPECT_TRUE(fs::exists(file)) << file;
  }
  // The runner and the build tree's rankings stay behind.
  EXPECT_FALSE(fs::exists(Prefix() / "bin/orvante-headless"));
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
  const std::string manual = FileText(share / "man/man6/orvante.6");
  for (const char* part : {".TH ORVANTE 6", ".SH OPTIONS", ".SH KEYS", ".SH FILES",
                           "\\-\\-fullscreen", "Score.dat", "ORVANTE_DATA"}) {
    EXPECT_NE(manual.find(part), std::string::npos) << part;
  }
}

TEST_F(InstalledGame, PlaysFromThePrefixAndKeepsItsRankingInTheXdgPlaceAlone) {
  const auto before = Listing(folder.Path() / "stage");
  const Outcome run = Shell(PlayCommand(Prefix() / "bin/orvante", Home(folder)));
  ASSERT_EQ(run.status, 0) << run.output;
  const fs::path ranking = folder.Path() / "data/orvante/Score.dat";
  ASSERT_TRUE(fs::exists(ranking)) << run.output;
  EXPECT_EQ(fs::file_size(ranking), 120u);
  EXPECT_EQ(Listing(folder.Path() / "stage"), before) << "nothing is written into the prefix";
  // The prefix can move: the game finds its data from its own place.
  fs::rename(folder.Path() / "stage", folder.Path() / "moved");
  const Outcome moved = Shell(PlayCommand(folder.Path() / "moved/usr/bin/orvante", Home(folder)));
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
  const std::string command = PlayCommand(Prefix() / "bin/orvante", environment) + " > " +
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
  const Outcome run = Shell(PlayCommand(Prefix() / "bin/orvante", Home(folder)));
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(fs::file_size(folder.Path() / "data/orvante/Score.dat"), 120u);
  EXPECT_EQ(run.output.find("ranking"), std::string::npos) << run.output;
}

TEST(DebianPackage, HoldsTheInstalledFilesNamesItsDependenciesAndPlaysUnpacked) {
  TempFolder folder;
  const Outcome pack = Shell("cd " + Quoted(folder.Path()) + " && cpack -G DEB --config " +
                             Quoted(fs::path(ORVANTE_BUILD_DIR) / "CPackConfig.cmake"));
  ASSERT_EQ(pack.status, 0) << pack.output;
  fs::path package;
  for (const auto& entry : fs::directory_iterator(folder.Path())) {
    if (entry.path().extension() == ".deb") package = entry.path();
  }
  ASSERT_FALSE(package.empty()) << pack.output;
  EXPECT_EQ(package.filename(), "orvante_1.0.0_amd64.deb");

  const std::string files = Shell("dpkg-deb -c " + Quoted(package)).output;
  const std::string id = kAppId;
  for (const std::string& file :
       {std::string("./usr/bin/orvante"), std::string("./usr/share/orvante/Texture/lifeicon.png"),
        std::string("./usr/share/orvante/Data/MapData/"),
        "./usr/share/applications/" + id + ".desktop",
        "./usr/share/metainfo/" + id + ".metainfo.xml",
        "./usr/share/icons/hicolor/256x256/apps/" + id + ".png",
        std::string("./usr/share/man/man6/orvante.6")}) {
    EXPECT_NE(files.find(file), std::string::npos) << file;
  }
  EXPECT_EQ(files.find("orvante-headless"), std::string::npos);
  EXPECT_EQ(files.find("ScoreData"), std::string::npos);

  const std::string depends = Shell("dpkg-deb -f " + Quoted(package) + " Depends").output;
  for (const char* dependency :
       {"libsdl2-2.0-0", "libsdl2-mixer-2.0-0", "libepoxy0", "libfreetype6", "libfontconfig1",
        "libstdc++6", "fonts-ipafont-gothic", "timgm6mb-soundfont"}) {
    EXPECT_NE(depends.find(dependency), std::string::npos) << dependency << " in " << depends;
  }
  EXPECT_EQ(Shell("dpkg-deb -f " + Quoted(package) + " Section").output, "games\n");

  const Outcome unpack =
      Shell("dpkg-deb -x " + Quoted(package) + " " + Quoted(folder.Path() / "root"));
  ASSERT_EQ(unpack.status, 0) << unpack.output;
  const Outcome run = Shell(PlayCommand(folder.Path() / "root/usr/bin/orvante", Home(folder)));
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(fs::file_size(folder.Path() / "data/orvante/Score.dat"), 120u);
}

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
