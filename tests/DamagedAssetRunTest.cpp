// The game with one of its asset files missing, empty or damaged, through the headless runner:
// each such file is named once on stderr with why; the game plays a player's whole path from the
// title to the ranking and back with a hole where the picture, model or sound was, and keeps the
// ranking; the won game plays again the same where only a picture, model or sound is gone. Only
// the toon shading cannot be done without: the game then says so in a box and does not start.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "FileText.h"
#include "GameFolder.h"
#include "SpoiledFile.h"

namespace {

namespace fs = std::filesystem;

// What the game does with the file spoiled.
enum class Fate {
  SameGame,           // a hole where the file was: the won game plays again the same
  OtherMap,           // the stages are laid out otherwise: the won game's keys play another game
  BaseRunWithoutEnd,  // no stage commands: the base never scrolls and its run never ends
  NoStart,            // a box names the file and the game ends with status 1 before any frame
};

struct DamagedAsset {
  const char* name;
  const char* folder;  // the game's folder made the test's own, to spoil the file in
  const char* file;    // as the game names it
  Damage damage;
  const char* said;  // the game's line on stderr, after "orvante: "
  Fate fate;
};

void PrintTo(const DamagedAsset& asset, std::ostream* out) { *out << asset.name; }

constexpr int kGameScene = 2, kTitleScene = 0;
constexpr int kBaseRun = 0;
constexpr int kFirstBaseRow = 1;

const DamagedAsset kDamagedAssets[] = {
    {"PngMissing", "Texture", "Texture/Number.png", Damage::Missing,
     "the picture Texture/Number.png is left out: No such file or directory", Fate::SameGame},
    {"PngEmpty", "Texture", "Texture/title.png", Damage::Empty,
     "the picture Texture/title.png is left out: the file is empty", Fate::SameGame},
    {"PngGarbage", "Texture", "Texture/GSmoke.png", Damage::Garbage,
     "the picture Texture/GSmoke.png is left out: neither a PNG nor a BMP picture", Fate::SameGame},
    {"PngCutShort", "Texture", "Texture/Explode.png", Damage::Truncated,
     "the picture Texture/Explode.png is left out: a PNG picture cut short", Fate::SameGame},
    {"BmpCutShort", "Texture", "Texture/WHITE_LASER.BMP", Damage::Truncated,
     "the picture Texture/WHITE_LASER.BMP is left out: a BMP picture cut short", Fate::SameGame},
    // Read twice, for the HUD and for the window's icon, and named once.
    {"IconGarbage", "Texture", "Texture/lifeicon.png", Damage::Garbage,
     "the picture Texture/lifeicon.png is left out: neither a PNG nor a BMP picture",
     Fate::SameGame},
    // Named by the materials of every enemy model, and named once.
    {"ModelTextureMissing", "Texture", "Texture/craft_enemy.png", Damage::Missing,
     "the picture Texture/craft_enemy.png is left out: No such file or directory", Fate::SameGame},
    {"ModelMissing", "X_File", "X_File/Jiki.x", Damage::Missing,
     "the model X_File/Jiki.x is left out: No such file or directory", Fate::SameGame},
    {"ModelEmpty", "X_File", "X_File/town1.x", Damage::Empty,
     "the model X_File/town1.x is left out: the file is empty", Fate::SameGame},
    {"ModelGarbage", "X_File", "X_File/tyu-boss.x", Damage::Garbage,
     "the model X_File/tyu-boss.x is left out: not a text .x model it can read", Fate::SameGame},
    {"ModelCutShort", "X_File", "X_File/rori.x", Damage::Truncated,
     "the model X_File/rori.x is left out: not a text .x model it can read", Fate::SameGame},
    {"WavGarbage", "Sound", "Sound/Missile.wav", Damage::Garbage,
     "the sound Sound/Missile.wav stays silent: neither a WAV nor a MIDI file", Fate::SameGame},
    {"MidiCutShort", "Sound", "Sound/dest.mid", Damage::Truncated,
     "the sound Sound/dest.mid stays silent: a damaged MIDI file", Fate::SameGame},
    {"TownMapMissing", "Data/MapData", "Data/MapData/townmap.data", Damage::Missing,
     "the map file Data/MapData/townmap.data is not read, its map stays zero: No such file or "
     "directory",
     Fate::OtherMap},
    {"BaseMapEmpty", "Data/MapData", "Data/MapData/basemap.data", Damage::Empty,
     "the map file Data/MapData/basemap.data is not read, its map stays zero: the file is empty",
     Fate::OtherMap},
    {"TownMapCutShort", "Data/MapData", "Data/MapData/townmap.data", Damage::Truncated,
     "the map file Data/MapData/townmap.data fills only the start of its map, the rest stays "
     "zero: it holds 3000 of its 6000 bytes",
     Fate::OtherMap},
    {"StageCommandsLengthened", "Data/MapData", "Data/MapData/mapcom.data", Damage::Lengthened,
     "the map file Data/MapData/mapcom.data is read only as far as its map goes: it is longer "
     "than its 68 bytes",
     Fate::SameGame},
    {"StageCommandsMissing", "Data/MapData", "Data/MapData/mapcom.data", Damage::Missing,
     "the map file Data/MapData/mapcom.data is not read, its map stays zero: No such file or "
     "directory",
     Fate::BaseRunWithoutEnd},
    {"ToonShadingMissing", "Effect", "Effect/TEffect.fx", Damage::Missing,
     "ORVANTE cannot start without its toon shading, Effect/TEffect.fx: No such file or "
     "directory.",
     Fate::NoStart},
    {"ToonShadingEmpty", "Effect", "Effect/TEffect.fx", Damage::Empty,
     "ORVANTE cannot start without its toon shading, Effect/TEffect.fx: the file is empty.",
     Fate::NoStart},
    {"ToonShadingCutShort", "Effect", "Effect/TEffect.fx", Damage::Truncated,
     "ORVANTE cannot start without its toon shading, Effect/TEffect.fx: ", Fate::NoStart},
    {"ToonShadingGarbage", "Effect", "Effect/TEffect.fx", Damage::Garbage,
     "ORVANTE cannot start without its toon shading, Effect/TEffect.fx: ", Fate::NoStart},
};

// Garbage in a map of the right length is still a map: its cells name models that are not there,
// its commands none the director knows. Nothing can tell it from a map, and nothing is said.
const DamagedAsset kScrambledMaps[] = {
    {"TownMapScrambled", "Data/MapData", "Data/MapData/townmap.data", Damage::Scrambled, nullptr,
     Fate::OtherMap},
    {"BaseMapScrambled", "Data/MapData", "Data/MapData/basemap.data", Damage::Scrambled, nullptr,
     Fate::OtherMap},
    {"StageCommandsScrambled", "Data/MapData", "Data/MapData/mapcom.data", Damage::Scrambled,
     nullptr, Fate::OtherMap},
};

struct RankEntryBytes {
  std::int32_t shipModel, points, isNew;
};

std::string RankingFile(const std::vector<RankEntryBytes>& entries) {
  std::string bytes(120, '\0');
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const std::int32_t fields[] = {entries[i].shipModel, entries[i].points, entries[i].isNew};
    for (int f = 0; f < 3; ++f) {
      for (int b = 0; b < 4; ++b) {
        bytes[i * 12 + f * 4 + b] = static_cast<char>(std::uint32_t(fields[f]) >> (8 * b));
      }
    }
  }
  return bytes;
}

// Two earlier games, and the player's of the path below, 123 400 points with the second ship,
// ranked between them.
const std::string kRankingBefore = RankingFile({{25, 900000, 0}, {25, 100000, 0}});
const std::string kRankingAfter = RankingFile({{25, 900000, 0}, {27, 123400, 1}, {25, 100000, 0}});

// A player's path: the intro, Start, the second ship, half a minute of the base run, a game
// over ended with a score, the ranking, and the title again.
constexpr const char* kPlayersPath =
    "770 RETURN down\n771 RETURN up\n"
    "1030 RIGHT down\n1031 RIGHT up\n"
    "1100 RETURN down\n1101 RETURN up\n"
    "1880 DOWN down\n1881 DOWN up\n"
    "1900 RETURN down\n1901 RETURN up\n"
    "2200 RETURN down\n2201 RETURN up\n";
constexpr const char* kPlayersPathRun =
    "--frames 2300 --set-at 1750:GamePhase=2 --set-at 1750:Score=1234"
    " --dump 1749:inplay.json --dump end:end.json";

constexpr const char* kWonGame = "--replay Replays/1-won-game.replay";

class DamagedAssetRun : public ::testing::TestWithParam<DamagedAsset> {
 protected:
  void SetUp() override {
    const DamagedAsset& c = GetParam();
    game.OwnFolder(c.folder);
    Spoil(game.Folder() / c.file, c.damage);
    fs::create_directories(game.Folder() / "Data/ScoreData");
    WriteBytes(game.Folder() / "Data/ScoreData/Score.dat",
               std::vector<std::uint8_t>(kRankingBefore.begin(), kRankingBefore.end()));
  }

  // The line on stderr, whole, and the file's name in nothing else the game said.
  void ExpectNamedOnce(const std::string& output) const {
    const DamagedAsset& c = GetParam();
    if (!c.said) {
      EXPECT_EQ(Occurrences(output, "orvante: "), 0u) << output;
      return;
    }
    EXPECT_NE(output.find(std::string("orvante: ") + c.said), std::string::npos) << output;
    EXPECT_EQ(Occurrences(output, c.file), 1u) << output;
  }

  void ExpectTheWonGamePlays() {
    switch (GetParam().fate) {
      case Fate::SameGame:
        EXPECT_EQ(game.RunUndrawn(std::string(kWonGame) + " --verify"), 0) << game.Output();
        break;
      case Fate::OtherMap:
        EXPECT_EQ(game.RunUndrawn(kWonGame), 0) << game.Output();
        break;
      case Fate::BaseRunWithoutEnd: {
        ASSERT_EQ(game.RunUndrawn(std::string(kWonGame) + " --dump 18999:won.json"), 0)
            << game.Output();
        const std::string won = game.Read("won.json");
        EXPECT_EQ(DumpNumber(won, "StageId"), kBaseRun);
        EXPECT_EQ(DumpNumber(won, "BaseRow"), kFirstBaseRow);
        EXPECT_EQ(DumpNumber(won, "ScrollZ"), 0);
        break;
      }
      case Fate::NoStart:
        break;
    }
  }

  GameFolder game;
};

TEST_P(DamagedAssetRun, TheGameNamesTheFileOncePlaysOnAndKeepsTheRanking) {
  const DamagedAsset& c = GetParam();
  const std::string keys = game.Script("keys.txt", kPlayersPath);
  const int status = game.RunUndrawn(std::string(kPlayersPathRun) + " --input " + keys);
  const std::string output = game.Output();

  if (c.fate == Fate::NoStart) {
    EXPECT_EQ(status, 1) << output;
    EXPECT_NE(output.find(std::string("box \"ORVANTE\": ") + c.said), std::string::npos) << output;
    EXPECT_NE(output.find(std::string("orvante: ") + c.said), std::string::npos) << output;
    EXPECT_FALSE(fs::exists(game.Folder() / "end.json"));
    EXPECT_EQ(game.Read("Data/ScoreData/Score.dat"), kRankingBefore);
    return;
  }
  ASSERT_EQ(status, 0) << output;
  ExpectNamedOnce(output);
  EXPECT_EQ(DumpNumber(game.Read("inplay.json"), "Scene"), kGameScene);
  EXPECT_EQ(DumpNumber(game.Read("end.json"), "Scene"), kTitleScene);
  EXPECT_EQ(game.Read("Data/ScoreData/Score.dat"), kRankingAfter);
  ExpectTheWonGamePlays();
}

INSTANTIATE_TEST_SUITE_P(EachKind, DamagedAssetRun, ::testing::ValuesIn(kDamagedAssets),
                         [](const auto& info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(ScrambledMaps, DamagedAssetRun, ::testing::ValuesIn(kScrambledMaps),
                         [](const auto& info) { return std::string(info.param.name); });

// Drawn, the holes show: no digits where the score was, the ship untextured but still there.
TEST(DamagedAssetPicture, APictureLeftOutLeavesAHoleAndAModelWithoutItsTextureIsStillDrawn) {
  const std::string kRun = "--scene 2 --frames 200 --draw-from 199 --shot 200:";
  GameFolder game;
  ASSERT_EQ(game.Run(kRun + "whole.png"), 0) << game.Output();
  game.OwnFolder("Texture");
  Spoil(game.Folder() / "Texture/Number.png", Damage::Missing);
  Spoil(game.Folder() / "Texture/craft_player.png", Damage::Garbage);
  ASSERT_EQ(game.Run(kRun + "holed.png"), 0) << game.Output();

  const Picture before = game.Shot("whole.png"), after = game.Shot("holed.png");
  ASSERT_FALSE(before.Empty());
  ASSERT_FALSE(after.Empty());
  // The score's eight digits, over the HUD's dark panel.
  const int digitsLeft = 628, digitsTop = 28, digitsRight = 790, digitsBottom = 62;
  const double digitsBefore =
      before.MeanLuminance(digitsLeft, digitsTop, digitsRight, digitsBottom);
  EXPECT_GT(digitsBefore, 45);
  EXPECT_LT(after.MeanLuminance(digitsLeft, digitsTop, digitsRight, digitsBottom),
            digitsBefore / 3);
  // The ship at the bottom of the play area: another colour, as bright as before or brighter.
  const int shipLeft = 376, shipTop = 516, shipRight = 424, shipBottom = 556;
  EXPECT_GT(MeanDifference(before, after, shipLeft, shipTop, shipRight, shipBottom), 10);
  EXPECT_GT(after.MeanLuminance(shipLeft, shipTop, shipRight, shipBottom),
            before.MeanLuminance(shipLeft, shipTop, shipRight, shipBottom) - 5);
  // Everything else as it was: the scenery at the top of the play area.
  EXPECT_LT(MeanDifference(before, after, 180, 0, 620, 300), 1.0);
}

// The toon shading's programs are only compiled by a device that draws: one that does not compile
// stops the start the same way.
TEST(DamagedAssetPicture, ToonShadingThatDoesNotCompileIsNamedInTheBoxAndNothingStarts) {
  GameFolder game;
  const fs::path effect = game.OwnFolder("Effect") / "TEffect.fx";
  std::string text = game.Read("Effect/TEffect.fx");
  const auto at = text.find("gl_Position");
  ASSERT_NE(at, std::string::npos);
  text.replace(at, 11, "gl_Posit");
  WriteBytes(effect, std::vector<std::uint8_t>(text.begin(), text.end()));

  EXPECT_EQ(game.Run("--frames 3 --dump 1:first.json"), 1) << game.Output();
  const std::string output = game.Output();
  EXPECT_NE(output.find("box \"ORVANTE\": ORVANTE cannot start without its toon shading, "
                        "Effect/TEffect.fx: "),
            std::string::npos)
      << output;
  EXPECT_NE(output.find("gl_Posit"), std::string::npos) << output;
  EXPECT_FALSE(fs::exists(game.Folder() / "first.json"));
}

}  // namespace
