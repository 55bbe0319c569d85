// The front end driven through the headless runner as a player drives it: the window's
// accelerators from the key script, the about box holding the game, the close confirmation
// answered both ways, and a whole path from the title to the ranking file and back.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "GameFolder.h"

namespace {

namespace fs = std::filesystem;

// Ctrl+Shift+key held in frame `frame` and let go in the next.
std::string Accelerator(int frame, const char* key) {
  const std::string f = std::to_string(frame), g = std::to_string(frame + 1);
  return f + " CONTROL down\n" + f + " SHIFT down\n" + f + " " + key + " down\n" + g + " " + key +
         " up\n" + g + " SHIFT up\n" + g + " CONTROL up\n";
}

TEST(FrontEndRun, OptionsByAcceleratorOnlyOnTheLiveTitleMenu) {
  GameFolder game;
  const std::string keys = game.Script("keys.txt", Accelerator(5, "O"));
  ASSERT_EQ(game.RunUndrawn(std::string(kMenuLive) + " --frames 6 --input " + keys +
                            " --dump 5:live.json"),
            0)
      << game.Output();
  EXPECT_EQ(DumpNumber(game.Read("live.json"), "OptionsOpen"), 1);
  EXPECT_EQ(DumpNumber(game.Read("live.json"), "MenuCursor"), 1);

  ASSERT_EQ(game.RunUndrawn("--frames 6 --input " + keys + " --dump 5:intro.json"), 0)
      << game.Output();
  EXPECT_EQ(DumpNumber(game.Read("intro.json"), "OptionsOpen"), 0);
  EXPECT_EQ(DumpNumber(game.Read("intro.json"), "MenuCursor"), 0);
}

TEST(FrontEndRun, SuspendAndTitleByAcceleratorInPlay) {
  GameFolder game;
  ASSERT_EQ(game.RunUndrawn("--scene 2 --frames 6 --input " +
                            game.Script("suspend.txt", Accelerator(5, "L")) + " --dump 4:4.json" +
                            " --dump 5:5.json"),
            0)
      << game.Output();
  EXPECT_EQ(DumpNumber(game.Read("4.json"), "GamePhase"), 0);
  EXPECT_EQ(DumpNumber(game.Read("5.json"), "GamePhase"), 3);
  EXPECT_GE(DumpNumber(game.Read("5.json"), "PauseAlpha"), 200);

  ASSERT_EQ(game.RunUndrawn("--scene 2 --frames 6 --input " +
                            game.Script("title.txt", Accelerator(5, "T")) + " --dump 5:t.json"),
            0)
      << game.Output();
  EXPECT_EQ(DumpNumber(game.Read("t.json"), "Scene"), 0);
  EXPECT_EQ(DumpNumber(game.Read("t.json"), "MusicStarted"), 0);

  // During the interlude neither may be used.
  ASSERT_EQ(game.RunUndrawn("--scene 2 --set StageId=1 --frames 6 --input " +
                            game.Script("both.txt", Accelerator(3, "L") + Accelerator(5, "T")) +
                            " --dump 5:i.json"),
            0)
      << game.Output();
  EXPECT_EQ(DumpNumber(game.Read("i.json"), "Scene"), 2);
  EXPECT_EQ(DumpNumber(game.Read("i.json"), "GamePhase"), 0);
}

TEST(FrontEndRun, TheAboutBoxHoldsTheGameUntilEscapeClosesIt) {
  GameFolder game;
  const std::string keys =
      game.Script("keys.txt", Accelerator(10, "V") + "20 ESCAPE down\n21 ESCAPE up\n");
  ASSERT_EQ(game.RunUndrawn("--frames 25 --input " + keys +
                            " --dump 9:9.json --dump 15:15.json --dump 25:25.json"),
            0)
      << game.Output();
  // The intro's cover fades one step a frame, except while the box is open (frames 10–19).
  EXPECT_EQ(DumpNumber(game.Read("9.json"), "IntroCoverAlpha"), 255 - 9);
  EXPECT_EQ(DumpNumber(game.Read("15.json"), "IntroCoverAlpha"), 255 - 9);
  EXPECT_EQ(DumpNumber(game.Read("25.json"), "IntroCoverAlpha"), 255 - 9 - 6);
  // The box and the bar keep no settings file.
  EXPECT_FALSE(fs::exists(game.Path("imgui.ini")));
}

TEST(FrontEndRun, TheEnterThatClosesTheAboutBoxDoesNotChooseOnTheTitle) {
  GameFolder game;
  const std::string keys = game.Script("keys.txt", Accelerator(3, "V") + "10-20 RETURN\n");
  ASSERT_EQ(game.RunUndrawn(std::string(kMenuLive) + " --frames 30 --input " + keys +
                            " --dump 30:30.json"),
            0)
      << game.Output();
  EXPECT_EQ(DumpNumber(game.Read("30.json"), "MenuChosen"), 0);
  EXPECT_EQ(DumpNumber(game.Read("30.json"), "ExitFade"), 0);
}

TEST(FrontEndRun, ExitAsksAndCancelKeepsPlaying) {
  GameFolder game;
  const std::string keys = game.Script("keys.txt", Accelerator(5, "X"));
  ASSERT_EQ(game.RunUndrawn("--answer cancel --frames 10 --dump end:end.json --input " + keys), 0)
      << game.Output();
  EXPECT_NE(game.Output().find("box \"終了確認\": 終了してよろしいですか？ -> キャンセル"),
            std::string::npos)
      << game.Output();
  EXPECT_EQ(DumpNumber(game.Read("end.json"), "IntroCoverAlpha"), 255 - 10);
}

TEST(FrontEndRun, ExitAnsweredOkClosesBeforeTheNextFrame) {
  GameFolder game;
  const std::string keys = game.Script("keys.txt", Accelerator(5, "X"));
  ASSERT_EQ(game.RunUndrawn("--answer ok --frames 10 --dump 4:4.json --dump 5:5.json "
                            "--dump end:end.json --input " +
                            keys),
            0)
      << game.Output();
  EXPECT_NE(game.Output().find("box \"終了確認\": 終了してよろしいですか？ -> OK"),
            std::string::npos)
      << game.Output();
  EXPECT_TRUE(fs::exists(game.Path("4.json")));
  EXPECT_FALSE(fs::exists(game.Path("5.json")));
  EXPECT_EQ(DumpNumber(game.Read("end.json"), "IntroCoverAlpha"), 255 - 4);
}

TEST(FrontEndRun, EndOnTheTitleMenuQuits) {
  GameFolder game;
  const std::string keys = game.Script("keys.txt", "3 RETURN down\n");
  ASSERT_EQ(game.RunUndrawn(std::string(kMenuLive) + " --set MenuCursor=3 --frames 10 --input " +
                            keys + " --dump 3:3.json --dump 4:4.json"),
            0)
      << game.Output();
  EXPECT_TRUE(fs::exists(game.Path("3.json")));
  EXPECT_FALSE(fs::exists(game.Path("4.json")));
}

// The sounds as they are started: the title's music on its first menu frame, the shift sound
// for each cursor move, the choice sound once however often Enter is pressed, then the hangar's
// music, its turning sound and the launch's decision sound five times over.
TEST(FrontEndRun, TheTitleAndTheHangarStartTheirSounds) {
  GameFolder game;
  const std::string keys = game.Script("keys.txt",
                                       "3 DOWN down\n4 DOWN up\n6 UP down\n7 UP up\n"
                                       "9 RETURN down\n10 RETURN up\n30 RETURN down\n31 RETURN up\n"
                                       "270 RIGHT down\n271 RIGHT up\n280 RETURN down\n");
  ASSERT_EQ(game.RunUndrawn("--set IntroStep=3 --set IntroCoverAlpha=0 --set IntroLogoAlpha=0 "
                            "--frames 290 --input " +
                            keys + " --dump 264:title.json --dump end:end.json"),
            0)
      << game.Output();
  const std::vector<long> title = DumpNumbers(game.Read("title.json"), "SoundStarts");
  ASSERT_EQ(title.size(), 20u);
  EXPECT_EQ(title[0], 1);   // Sound/pop03.mid
  EXPECT_EQ(title[7], 2);   // Sound/title_btn_shift.wav
  EXPECT_EQ(title[14], 1);  // Sound/se-fuurin2.wav
  EXPECT_EQ(title[5], 0);
  const std::vector<long> hangar = DumpNumbers(game.Read("end.json"), "SoundStarts");
  ASSERT_EQ(hangar.size(), 20u);
  EXPECT_EQ(hangar[5], 1);  // Sound/GLITT.MID
  EXPECT_EQ(hangar[9], 1);  // Sound/select_rot.wav
  EXPECT_EQ(hangar[8], 5);  // Sound/title_btn_decide.wav
  EXPECT_EQ(hangar[14], 1);
  EXPECT_EQ(DumpNumber(game.Read("end.json"), "TitleMusicOn"), 0);
}

using RankRow = std::array<std::int32_t, 3>;  // ship, points, new flag

// A ranking file of the given entries, the rest empty.
void WriteRanking(const GameFolder& game, const std::vector<RankRow>& rows) {
  fs::create_directories(game.Folder() / "Data/ScoreData");
  std::string bytes;
  for (const auto& row : rows) {
    for (std::int32_t v : row) {
      for (int i = 0; i < 4; ++i) bytes += char((std::uint32_t(v) >> (8 * i)) & 0xFF);
    }
  }
  bytes.resize(120, '\0');
  std::ofstream(game.Path("Data/ScoreData/Score.dat"), std::ios::binary) << bytes;
}

// Row i of the ranking at rest: the highlight at (210, 45 + 50i), the icon at (420, 50 + 50i).
bool Highlighted(const Picture& shot, int row) {
  static const Picture band = GameTexture("rankwaku.png");
  return Covers(shot, band, 210, 45 + 50 * row).Share() > 0.8;
}

int IconShip(const Picture& shot, int row) {
  static const Picture first = GameTexture("JikiRank.png");
  static const Picture second = GameTexture("Jiki2Rank.png");
  const double a = Covers(shot, first, 420, 50 + 50 * row).Share();
  const double b = Covers(shot, second, 420, 50 + 50 * row).Share();
  if (a > 0.9 && b < 0.7) return 25;
  if (b > 0.9 && a < 0.7) return 27;
  return 0;
}

TEST(FrontEndRun, TheRankingHighlightsOnlyTheNewEntryAndShowsEachRowsShip) {
  GameFolder game;
  WriteRanking(game, {{25, 90000, 0}, {27, 80000, 0}, {25, 40000, 0}, {27, 30000, 0}});
  const std::string keys = game.Script("keys.txt", "1 RETURN down\n2 RETURN up\n");
  // The title's Rank with a score standing: it enters at the third place, for the second ship.
  ASSERT_EQ(game.Run(std::string(kMenuLive) +
                     " --set MenuCursor=2 --set Score=500 --set ShipModel=27 --frames 340"
                     " --input " +
                     keys + " --draw-from 330 --shot 340:ranking.png --dump 340:340.json"),
            0)
      << game.Output();
  const Picture shot = game.Shot("ranking.png");
  for (int row = 0; row < 10; ++row) {
    EXPECT_EQ(Highlighted(shot, row), row == 2) << "row " << row;
  }
  const int ships[] = {25, 27, 27, 25, 27, 0, 0, 0, 0, 0};  // empty places show none
  for (int row = 0; row < 10; ++row) EXPECT_EQ(IconShip(shot, row), ships[row]) << "row " << row;
  EXPECT_NE(game.Read("340.json")
                .find("{\"shipModel\": 27, \"points\": 50000, \"isNew\": 1},{\"shipModel\": 25, "
                      "\"points\": 40000, \"isNew\": 0}"),
            std::string::npos);
}

// A stretch of a row's texts left of the ship column, seen as white ink: columns of ink with
// fewer than kWordGap columns of none between them belong to the same stretch.
struct InkStretch {
  int left, right, top, bottom;  // right and bottom just past the ink
};
// A word space at the text's size; the gaps inside a number are narrower.
constexpr int kWordGap = 16;
constexpr int kInk = 160;  // luminance of the white text, well above the wall's

std::vector<InkStretch> TextStretches(const Picture& shot, int row) {
  const int top = 50 + 50 * row;
  std::vector<InkStretch> stretches;
  int blank = kWordGap;
  for (int x = 212; x < 420; ++x) {
    int first = -1, last = -1;
    for (int y = top; y < top + 40; ++y) {
      if (shot.Luminance(x, y) <= kInk) continue;
      if (first < 0) first = y;
      last = y;
    }
    if (first < 0) {
      ++blank;
      continue;
    }
    if (blank >= kWordGap) stretches.push_back({x, x, first, last + 1});
    InkStretch& s = stretches.back();
    s.right = x + 1;
    s.top = std::min(s.top, first);
    s.bottom = std::max(s.bottom, last + 1);
    blank = 0;
  }
  return stretches;
}

struct RowsCase {
  const char* what;
  bool file;  // false: the first run, before there is a ranking file
  std::vector<RankRow> rows;
  std::array<int, 10> ships;  // 0 for a place no game has earned: no ship
};

// Every row at rest shows its place and, a word space clear of it, its points, or a dash for a
// place no game has earned, which has no ship either.
TEST(FrontEndRun, EveryPlaceStandsClearOfItsPointsAndUnearnedPlacesShowADash) {
  const RowsCase cases[] = {
      {"a full table",
       true,
       {{25, 987650, 0}, {27, 876500, 0}, {25, 765400, 0}, {27, 654300, 0}, {25, 54320, 0},
        {27, 43200, 0}, {25, 32000, 0}, {27, 9800, 0}, {25, 2500, 0}, {27, 500, 0}},
       {25, 27, 25, 27, 25, 27, 25, 27, 25, 27}},
      {"a file of zeros", true, {}, {}},
      {"the first run", false, {}, {}},
      {"a place with a ship but no points is a game's", true, {{27, 500, 0}, {25, 0, 0}},
       {27, 25}},
  };
  const Picture wall = GameTexture("rankback.png");
  for (const RowsCase& c : cases) {
    GameFolder game;
    if (c.file) WriteRanking(game, c.rows);
    ASSERT_EQ(game.Run("--scene 3 --frames 260 --draw-from 250 --shot 260:ranking.png"), 0)
        << game.Output();
    const Picture shot = game.Shot("ranking.png");
    for (int row = 0; row < 10; ++row) {
      const bool unearned = c.ships[row] == 0;
      EXPECT_EQ(IconShip(shot, row), c.ships[row]) << c.what << ", row " << row;
      const int y = 50 + 50 * row;
      EXPECT_EQ(MeanDifference(shot, wall, 420, y, 620, y + 40) < 2, unearned)
          << c.what << ", row " << row;
      const auto stretches = TextStretches(shot, row);
      EXPECT_EQ(stretches.size(), 2u) << c.what << ", row " << row;
      if (stretches.size() != 2) continue;
      const InkStretch& place = stretches[0];
      const InkStretch& points = stretches[1];
      EXPECT_GE(points.left - place.right, kWordGap) << c.what << ", row " << row;
      // A dash is a thin stroke; digits stand as tall as the place's.
      EXPECT_EQ(points.bottom - points.top < 6, unearned) << c.what << ", row " << row;
    }
  }
}

// The whole path of a player: the intro, Start, the hangar, the second ship, the game, a game
// over ended with a score, the ranking, and the title again; then the ranking read back by a
// new run of the program.
TEST(FrontEndRun, APlayersPathFromTheTitleToTheRankingFileAndBack) {
  GameFolder game;
  const std::string keys =
      game.Script("keys.txt",
                  "770 RETURN down\n771 RETURN up\n"    // Start on the first menu frame after 768
                  "1030 RIGHT down\n1031 RIGHT up\n"    // the second ship, while the camera glides
                  "1100 RETURN down\n1101 RETURN up\n"  // launch, once the camera has arrived
                  "1880 DOWN down\n1881 DOWN up\n"      // game over: end rather than continue
                  "1900 RETURN down\n1901 RETURN up\n"  // ... once the score has been counted up
                  "2200 RETURN down\n2201 RETURN up\n");  // back to the title from the ranking
  ASSERT_EQ(game.Run("--frames 2300 --input " + keys +
                     " --set-at 1750:GamePhase=2 --set-at 1750:Score=1234"
                     " --dump 1026:1026.json --dump 1749:1749.json --dump 1901:1901.json"
                     " --dump 2160:2160.json --draw-from 2150 --shot 2160:ranking.png"
                     " --dump end:end.json"),
            0)
      << game.Output();
  EXPECT_EQ(DumpNumber(game.Read("1026.json"), "Scene"), 1);
  EXPECT_EQ(DumpNumber(game.Read("1749.json"), "Scene"), 2);
  EXPECT_EQ(DumpNumber(game.Read("1749.json"), "ShipModel"), 27);
  EXPECT_EQ(DumpNumber(game.Read("1901.json"), "Scene"), 3);
  const std::string ranking = game.Read("2160.json");
  EXPECT_EQ(RecordNumber(ranking, "RankingScreen", "slide"), 500);
  EXPECT_NE(ranking.find("\"RankingTable\": [{\"shipModel\": 27, \"points\": 123400, "
                         "\"isNew\": 1},{\"shipModel\": 0, \"points\": 0, \"isNew\": 0}"),
            std::string::npos);
  const Picture shot = game.Shot("ranking.png");
  EXPECT_TRUE(Highlighted(shot, 0));
  EXPECT_FALSE(Highlighted(shot, 1));
  EXPECT_EQ(IconShip(shot, 0), 27);
  EXPECT_EQ(DumpNumber(game.Read("end.json"), "Scene"), 0);
  EXPECT_EQ(DumpNumber(game.Read("end.json"), "IntroStep"), 3);

  const std::string file = game.Read("Data/ScoreData/Score.dat");
  ASSERT_EQ(file.size(), 120u);
  EXPECT_EQ(file.substr(0, 12), std::string("\x1b\0\0\0\x08\xe2\x01\0\x01\0\0\0", 12));

  // A new run reads the ranking back, with no highlight.
  ASSERT_EQ(game.Run("--scene 3 --frames 1 --dump 1:again.json"), 0) << game.Output();
  EXPECT_NE(game.Read("again.json")
                .find("\"RankingTable\": [{\"shipModel\": 27, \"points\": "
                      "123400, \"isNew\": 0}"),
            std::string::npos);
}

// How closely the shot's luminance over the 20 × 30 cell at (x, y) follows the light that digit
// d of Texture/Number.png, drawn there, would add to it: the correlation of the two.
double DigitLikeness(const Picture& shot, const Picture& digits, int d, int x, int y) {
  double n = 0, sa = 0, sb = 0, saa = 0, sbb = 0, sab = 0;
  for (int ty = 0; ty < 30; ++ty) {
    for (int tx = 0; tx < 20; ++tx) {
      const double a = digits.Luminance(20 * d + tx, ty) * digits.At(20 * d + tx, ty)[3] / 255.0;
      const double b = shot.Luminance(x + tx, y + ty);
      n += 1;
      sa += a;
      sb += b;
      saa += a * a;
      sbb += b * b;
      sab += a * b;
    }
  }
  const double spread = (n * saa - sa * sa) * (n * sbb - sb * sb);
  return spread > 0 ? (n * sab - sa * sb) / std::sqrt(spread) : 0;
}

// The digit the end screen's cell at (x, y) shows, or −1 when it shows none of them clearly.
int DigitShown(const Picture& shot, int x, int y) {
  static const Picture digits = GameTexture("Number.png");
  int best = -1;
  double bestLikeness = 0.95;
  for (int d = 0; d < 10; ++d) {
    const double likeness = DigitLikeness(shot, digits, d, x, y);
    if (likeness > bestLikeness) {
      best = d;
      bestLikeness = likeness;
    }
  }
  return best;
}

// A game over whose score is past what the HUD's eight digits show, or past what the ranking's
// 32-bit points hold: the count-up, started 100 000 short of the eight nines, ends on them in
// 92 frames and stays; an Enter before that is not taken, one after it is, and the ranking file
// holds the points as its field holds them.
TEST(FrontEndRun, AGameOverPastTheEightDigitsCountsUpEndsAndIsRanked) {
  const struct {
    int score;
    std::int32_t points;
  } cases[] = {{1000000, 100000000}, {21474837, INT32_MAX}, {INT_MAX, INT32_MAX}};
  for (const auto& c : cases) {
    GameFolder game;
    const std::string keys = game.Script("keys.txt",
                                         "50 RETURN down\n51 RETURN up\n"     // still counting
                                         "100 RETURN down\n101 RETURN up\n");  // counted up
    ASSERT_EQ(game.Run("--scene 2 --frames 101 --set GamePhase=2 --set Lives=-1 "
                       "--set PauseAlpha=200 --set MenuChoice=1 --set ShownScore=99900000 "
                       "--set Score=" +
                       std::to_string(c.score) + " --input " + keys +
                       " --dump 91:91.json --dump 92:92.json --dump 99:99.json --shot 99:99.png"
                       " --dump 100:100.json"),
              0)
        << game.Output();
    EXPECT_EQ(DumpNumber(game.Read("91.json"), "ShownScore"), 99999008) << c.score;
    EXPECT_EQ(DumpNumber(game.Read("92.json"), "ShownScore"), 99999999) << c.score;
    EXPECT_EQ(DumpNumber(game.Read("99.json"), "ShownScore"), 99999999) << c.score;
    EXPECT_EQ(DumpNumber(game.Read("99.json"), "Scene"), 2) << c.score;
    const Picture shot = game.Shot("99.png");
    for (int i = 0; i < 8; ++i) EXPECT_EQ(DigitShown(shot, 330 + 20 * i, 300), 9) << c.score;
    EXPECT_EQ(DumpNumber(game.Read("100.json"), "Scene"), 3) << c.score;
    const std::string file = game.Read("Data/ScoreData/Score.dat");
    ASSERT_EQ(file.size(), 120u) << c.score;
    EXPECT_EQ(LittleEndianAt(file, 0), 25) << c.score;
    EXPECT_EQ(LittleEndianAt(file, 4), c.points) << c.score;
    EXPECT_EQ(LittleEndianAt(file, 8), 1) << c.score;
  }
}

TEST(FrontEndRun, KillingTheGameMidPlayLeavesTheRankingWhole) {
  GameFolder game;
  WriteRanking(game, {{25, 90000, 0}, {27, 80000, 0}});
  const std::string before = game.Read("Data/ScoreData/Score.dat");
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    const std::string data = game.Folder().string();
    // Far more frames than the null device plays before the kill, at about 40 000 a second.
    execl(ORVANTE_HEADLESS, ORVANTE_HEADLESS, "--no-drawing", "--data", data.c_str(), "--scene",
          "2", "--frames", "100000000", static_cast<char*>(nullptr));
    _exit(127);
  }
  std::this_thread::sleep_for(std::chrono::seconds(3));
  kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(game.Read("Data/ScoreData/Score.dat"), before);
  int files = 0;
  for (const auto& entry : fs::directory_iterator(game.Folder() / "Data/ScoreData")) {
    ++files;
    EXPECT_EQ(entry.path().filename(), "Score.dat");
  }
  EXPECT_EQ(files, 1);
}

}  // namespace
