// The headless runner's --no-drawing: the game on the device that draws nothing, with no OpenGL
// to be had, giving the dumps a drawn run gives, and refusing what needs pictures.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "GameFolder.h"
#include "HeadlessFixture.h"
#include "Options.h"

namespace {

// Ctrl+Shift+V (the about box) held in frame 10, Escape closing the box in frame 20.
constexpr const char* kAboutBoxKeys =
    "10 CONTROL down\n10 SHIFT down\n10 V down\n11 V up\n11 SHIFT up\n11 CONTROL up\n"
    "20 ESCAPE down\n21 ESCAPE up\n";

constexpr const char* kEveryWeapon = "1-300 Z\n1-300 X\n1-300 C\n1-300 D\n";

struct RunCase {
  const char* name;
  const char* arguments;
  const char* keys;  // the key script, or none
  std::vector<int> dumpedFrames;
};

// The title's intro and the about box held over it, the ranking, the hangar and the first
// stretch of a game with every weapon firing.
const RunCase kRuns[] = {
    {"title", "--frames 120", nullptr, {1, 60, 120}},
    {"about box", "--frames 30", kAboutBoxKeys, {9, 15, 30}},
    {"ranking", "--scene 3 --frames 60", nullptr, {1, 60}},
    {"hangar", "--scene 1 --frames 120", nullptr, {1, 60, 120}},
    {"game", "--scene 2 --frames 300 --set BombStock=9", kEveryWeapon, {1, 150, 300}},
};

// Each run in a game folder of its own, so that both start from the same files.
std::vector<std::string> DumpsOf(const RunCase& c, const std::string& drawing) {
  GameFolder game;
  std::string arguments = drawing + c.arguments;
  if (c.keys) arguments += " --input " + game.Script("keys.txt", c.keys);
  for (int frame : c.dumpedFrames) {
    arguments += " --dump " + std::to_string(frame) + ":" + std::to_string(frame) + ".json";
  }
  EXPECT_EQ(game.Run(arguments), 0) << c.name << "\n" << game.Output();
  std::vector<std::string> dumps;
  for (int frame : c.dumpedFrames) dumps.push_back(game.Read(std::to_string(frame) + ".json"));
  return dumps;
}

TEST(NoDrawingRun, GivesTheDumpsOfADrawnRunFrameForFrame) {
  for (const RunCase& c : kRuns) {
    const std::vector<std::string> drawn = DumpsOf(c, "");
    const std::vector<std::string> undrawn = DumpsOf(c, "--no-drawing ");
    for (std::size_t i = 0; i < c.dumpedFrames.size(); ++i) {
      ASSERT_FALSE(drawn[i].empty()) << c.name << " frame " << c.dumpedFrames[i];
      EXPECT_EQ(undrawn[i], drawn[i]) << c.name << " frame " << c.dumpedFrames[i];
    }
  }
}

// The device that draws nothing needs no OpenGL at all: with none to be had, a drawn run cannot
// start, and an undrawn one runs as ever.
TEST_F(HeadlessRun, NoDrawingRunsWhereThereIsNoOpenGl) {
  const std::string noOpenGl =
      "__EGL_VENDOR_LIBRARY_FILENAMES=/nonexistent LIBGL_DRIVERS_PATH=/nonexistent";
  EXPECT_NE(RunWith(noOpenGl, "--frames 5"), 0) << Read("out.txt");
  ASSERT_EQ(RunWith(noOpenGl, "--no-drawing --scene 2 --frames 300 --dump end:" + Path("a.json")),
            0)
      << Read("out.txt");
  EXPECT_NE(Read("a.json").find("\"Scene\": 2"), std::string::npos);
}

// What saves pictures cannot be had without drawing: refused at once with a message naming it,
// and accepted as ever without --no-drawing.
TEST(HeadlessOptions, OptionsThatSavePicturesAreRefusedWithNoDrawing) {
  const std::vector<std::vector<std::string>> needingPictures = {
      {"--shot", "1:a.png"}, {"--sight-log", "s.txt"}, {"--gallery", "g"}};
  for (const auto& option : needingPictures) {
    for (bool drawing : {true, false}) {
      std::vector<std::string> words = {"orvante-headless", option[0], option[1], "--frames", "3"};
      if (!drawing) words.insert(words.begin() + 1, "--no-drawing");
      std::vector<char*> argv;
      for (std::string& word : words) argv.push_back(word.data());
      HeadlessOptions parsed;
      std::string error;
      EXPECT_EQ(ParseOptions(int(argv.size()), argv.data(), parsed, error), drawing) << option[0];
      if (!drawing) {
        EXPECT_NE(error.find(option[0]), std::string::npos) << error;
      }
    }
  }
}

TEST_F(HeadlessRun, AShotWithNoDrawingEndsTheRunnerBeforeItStarts) {
  EXPECT_EQ(Run("--no-drawing --frames 5 --shot 1:" + Path("x.png")), 2);
  EXPECT_NE(Read("out.txt").find("--shot needs pictures"), std::string::npos) << Read("out.txt");
  EXPECT_FALSE(std::filesystem::exists(Path("x.png")));
}

}  // namespace
