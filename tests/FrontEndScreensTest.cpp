// The front end's pictures through the headless runner, each checked against the textures it
// is made of: the intro's stages, the title menu, the Start swirl, the Rank fade, the options
// panel, the hangar and the ranking.
#include <gtest/gtest.h>

#include <string>

#include "GameFolder.h"

namespace {

const Picture& Cover() {
  static const Picture p = GameTexture("titleload.png");
  return p;
}

TEST(FrontEndScreens, TheIntroShowsTheLogoThenTheCoverThenTheMenu) {
  GameFolder game;
  ASSERT_EQ(game.Run("--frames 768 --shot 1:1.png --shot 255:255.png --shot 511:511.png "
                     "--shot 768:768.png"),
            0)
      << game.Output();
  const Picture logo = GameTexture("titlerogo.png");
  const Picture title = GameTexture("title.png");
  // Frame 1: the cover is all but opaque.
  EXPECT_GT(Covers(game.Shot("1.png"), Cover(), 0, 0).Share(), 0.9);
  // Frame 255: the cover has faded out, showing the logo over the loading picture.
  EXPECT_GT(Covers(game.Shot("255.png"), logo, 144, 172).Share(), 0.95);
  EXPECT_LT(Covers(game.Shot("255.png"), title, 0, 0).Share(), 0.2);
  // Frame 511: the cover is back.
  EXPECT_GT(Covers(game.Shot("511.png"), Cover(), 0, 0).Share(), 0.98);
  // Frame 768: the title picture with its menu; the logo layer is gone.
  const Picture menu = game.Shot("768.png");
  EXPECT_GT(Covers(menu, title, 0, 0).Share(), 0.7);
  EXPECT_LT(Covers(menu, Cover(), 0, 0).Share(), 0.1);
}

// How much item k of the menu (179.2 × 89.6 pixels at (322, 262.5 + 67.2k)) hides the title
// picture behind it: the chosen item is opaque, the others let the title show through.
double ItemCover(const Picture& shot, int item) {
  static const Picture title = GameTexture("title.png");
  const int top = int(262.5 + 67.2 * item);
  return MeanDifference(shot, title, 330, top + 25, 495, top + 65);
}

TEST(FrontEndScreens, TheChosenMenuItemIsOpaqueAndTheOthersFaded) {
  GameFolder game;
  Picture shots[4];
  for (int item = 0; item < 4; ++item) {
    const std::string name = "item" + std::to_string(item) + ".png";
    ASSERT_EQ(game.Run(std::string(kMenuLive) + " --set MenuCursor=" + std::to_string(item) +
                       " --shot 1:" + name),
              0)
        << game.Output();
    shots[item] = game.Shot(name);
  }
  for (int item = 0; item < 4; ++item) {
    for (int other = 0; other < 4; ++other) {
      if (other == item) continue;
      EXPECT_GT(ItemCover(shots[item], item), ItemCover(shots[other], item) * 1.3)
          << "item " << item << " chosen against " << other;
    }
  }
}

// Enter on the very first menu frame, the one that also clears the ten targets: the swirl's
// first frame shows a faint title, not black, and grows from there.
TEST(FrontEndScreens, TheStartSwirlGrowsFromItsFirstFrameAndEndsOnTheCover) {
  GameFolder game;
  const std::string keys = game.Script("keys.txt", "1 RETURN down\n2 RETURN up\n");
  ASSERT_EQ(game.Run("--set IntroStep=3 --set IntroCoverAlpha=0 --set IntroLogoAlpha=0 "
                     "--frames 258 --input " +
                     keys +
                     " --shot 1:1.png --shot 40:40.png --shot 256:256.png --shot 257:257.png "
                     "--dump 256:256.json --dump 257:257.json"),
            0)
      << game.Output();
  const double title = GameTexture("title.png").MeanLuminance(0, 0, 800, 600);
  const double first = game.Shot("1.png").MeanLuminance(0, 0, 800, 600);
  EXPECT_GT(first, 1.5) << "the first swirl frame is black";
  EXPECT_LT(first, title / 3);
  EXPECT_GT(game.Shot("40.png").MeanLuminance(0, 0, 800, 600), title);
  EXPECT_EQ(DumpNumber(game.Read("256.json"), "Scene"), 0);
  EXPECT_EQ(DumpNumber(game.Read("257.json"), "Scene"), 1);
  EXPECT_EQ(DumpNumber(game.Read("257.json"), "ExitFade"), 0);
  // The last frame of the title is the cover, enlarged as the swirl was.
  EXPECT_LT(game.Shot("257.png").MeanLuminance(0, 0, 800, 600),
            game.Shot("256.png").MeanLuminance(0, 0, 800, 600) / 2);
}

TEST(FrontEndScreens, TheRankFadeStaysCoveredUntilTheRankingTakesOver) {
  GameFolder game;
  const std::string keys = game.Script("keys.txt", "1 RETURN down\n2 RETURN up\n");
  ASSERT_EQ(game.Run(std::string(kMenuLive) + " --set MenuCursor=2 --frames 88 --input " + keys +
                     " --shot 40:40.png --shot 86:86.png --shot 87:87.png --shot 88:88.png "
                     "--dump 87:87.json"),
            0)
      << game.Output();
  const Picture half = game.Shot("40.png");
  EXPECT_LT(Covers(half, Cover(), 0, 0).Share(), 0.5);
  EXPECT_GT(Covers(game.Shot("86.png"), Cover(), 0, 0).Share(), 0.98);
  // The frame that leaves for the ranking: still the cover, not the bare title.
  EXPECT_EQ(DumpNumber(game.Read("87.json"), "Scene"), 3);
  EXPECT_GT(Covers(game.Shot("87.png"), Cover(), 0, 0).Share(), 0.98);
  EXPECT_GT(Covers(game.Shot("88.png"), GameTexture("rankback.png"), 0, 0).Share(), 0.6);
}

// Pixels of text drawn in the font's white, or in the continue line's pink, inside a rectangle.
int CountPixels(const Picture& shot, int left, int top, int right, int bottom, bool pink) {
  int count = 0;
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x) {
      const std::uint8_t* p = shot.At(x, y);
      const bool white = p[0] > 225 && p[1] > 225 && p[2] > 225;
      const bool pinkish = p[0] > 225 && p[1] > 160 && p[1] < 215 && p[2] > 160 && p[2] < 215;
      count += pink ? pinkish : white;
    }
  }
  return count;
}

TEST(FrontEndScreens, TheOptionsPanelShowsItsRowsTheCostAndTheCloseButton) {
  GameFolder game;
  ASSERT_EQ(game.Run(std::string(kMenuLive) +
                     " --set OptionsOpen=1 --set MenuCursor=1 --set OptionsCursor=0 "
                     "--set StartLives=5 --set StartBombs=5 --shot 1:lives.png"),
            0)
      << game.Output();
  ASSERT_EQ(game.Run(std::string(kMenuLive) +
                     " --set OptionsOpen=1 --set MenuCursor=1 --set OptionsCursor=5 "
                     "--shot 1:close.png"),
            0)
      << game.Output();
  const Picture lives = game.Shot("lives.png");
  const Picture close = game.Shot("close.png");
  // The selected row in full white, the others faded.
  EXPECT_GT(CountPixels(lives, 225, 150, 560, 190, false), 150);
  EXPECT_LT(CountPixels(lives, 225, 200, 560, 240, false), 20);
  EXPECT_LT(CountPixels(close, 225, 150, 560, 190, false), 20);
  // The continue line in pink, both with the settings of each run.
  EXPECT_GT(CountPixels(lives, 300, 290, 600, 330, true), 40);
  EXPECT_GT(CountPixels(close, 300, 290, 600, 330, true), 40);
  // The close button opaque when chosen.
  const Picture ender = GameTexture("ender.png");
  EXPECT_GT(Covers(close, ender, 274, 396).Share(), 0.9);
  EXPECT_LT(Covers(lives, ender, 274, 396).Share(), 0.3);
}

// The volume rows under the continue line, in the panel's font at a smaller size: the chosen
// row in full white, the mute in the continue line's pink, and the rows above where they were.
TEST(FrontEndScreens, TheOptionsPanelShowsTheVolumeRowsAndTheMute) {
  GameFolder game;
  ASSERT_EQ(game.Run(std::string(kMenuLive) +
                     " --set OptionsOpen=1 --set MenuCursor=1 --set OptionsCursor=2 "
                     "--set SoundLevels.musicPercent=70 --shot 1:music.png"),
            0)
      << game.Output();
  ASSERT_EQ(game.Run(std::string(kMenuLive) +
                     " --set OptionsOpen=1 --set MenuCursor=1 --set OptionsCursor=3 "
                     "--set SoundLevels.muted=1 --shot 1:effects.png"),
            0)
      << game.Output();
  const Picture music = game.Shot("music.png");
  const Picture effects = game.Shot("effects.png");
  constexpr int kMusicTop = 334, kEffectsTop = 358, kRowBottom = 382;
  EXPECT_GT(CountPixels(music, 225, kMusicTop, 560, kEffectsTop, false), 60);
  EXPECT_LT(CountPixels(music, 225, kEffectsTop, 560, kRowBottom, false), 10);
  EXPECT_GT(CountPixels(effects, 225, kEffectsTop, 560, kRowBottom, false), 40);
  EXPECT_LT(CountPixels(effects, 225, kMusicTop, 560, kEffectsTop, false), 10);
  // Muted: the word in pink on both rows; not muted: no pink there.
  EXPECT_GT(CountPixels(effects, 330, kMusicTop, 460, kEffectsTop, true), 20);
  EXPECT_GT(CountPixels(effects, 330, kEffectsTop, 460, kRowBottom, true), 20);
  EXPECT_EQ(CountPixels(music, 330, kMusicTop, 460, kRowBottom, true), 0);
  // The rows above are neither chosen nor moved, and the close button keeps its place.
  EXPECT_LT(CountPixels(music, 225, 150, 560, 240, false), 20);
  EXPECT_GT(CountPixels(music, 300, 290, 600, 330, true), 40);
  EXPECT_LT(Covers(music, GameTexture("ender.png"), 274, 396).Share(), 0.3);
}

// The KEYS row under the volume rows, and the key page that opens from it: each game key's row
// with its key and button, the chosen row in full white, and the waiting row's prompt in pink in
// place of its key and button.
TEST(FrontEndScreens, TheKeysRowAndTheKeyPageShowTheBindingsAndTheWaitingRow) {
  GameFolder game;
  const std::string panel = std::string(kMenuLive) + " --set OptionsOpen=1 --set MenuCursor=1 ";
  ASSERT_EQ(game.Run(panel + "--set OptionsCursor=4 --shot 1:keysrow.png"), 0) << game.Output();
  ASSERT_EQ(game.Run(panel + "--set KeysOpen=1 --set KeysCursor=4 --shot 1:page.png"), 0)
      << game.Output();
  ASSERT_EQ(game.Run(panel + "--set KeysOpen=1 --set KeysCursor=4 --set KeysWaiting=1 "
                             "--shot 1:waiting.png"),
            0)
      << game.Output();
  const Picture keysRow = game.Shot("keysrow.png");
  const Picture page = game.Shot("page.png");
  const Picture waiting = game.Shot("waiting.png");
  constexpr int kKeysRowTop = 382, kKeysRowBottom = 404;
  EXPECT_GT(CountPixels(keysRow, 225, kKeysRowTop, 330, kKeysRowBottom, false), 40);
  EXPECT_LT(CountPixels(keysRow, 225, 334, 560, kKeysRowTop, false), 10) << "volumes not chosen";

  // The shot's row (the fifth, 23 pixels a row from 140): chosen, its Z and A in white.
  constexpr int kShotTop = 140 + 4 * 23, kShotBottom = kShotTop + 22;
  EXPECT_GT(CountPixels(page, 225, kShotTop, 330, kShotBottom, false), 40);
  EXPECT_GT(CountPixels(page, 335, kShotTop, 470, kShotBottom, false), 15);
  EXPECT_GT(CountPixels(page, 478, kShotTop, 590, kShotBottom, false), 15);
  EXPECT_LT(CountPixels(page, 225, kShotTop - 23, 590, kShotTop - 1, false), 10);
  EXPECT_EQ(CountPixels(page, 335, kShotTop, 590, kShotBottom, true), 0);
  // The headings in pink above the rows, the options' rows gone.
  EXPECT_GT(CountPixels(page, 225, 112, 590, 134, true), 40);
  EXPECT_EQ(CountPixels(page, 300, 290, 600, 330, true), 0) << "no continue line";
  // Waiting: the prompt in pink over both columns, the row's name still white.
  EXPECT_GT(CountPixels(waiting, 335, kShotTop, 590, kShotBottom, true), 80);
  EXPECT_GT(CountPixels(waiting, 225, kShotTop, 330, kShotBottom, false), 40);
}

// The hangar: the glide to the first ship, a switch to the second, the launch with the rail
// lit and the banner up, and the hand-over of the second ship to the game.
TEST(FrontEndScreens, TheHangarShowsEachShipAndTheLaunch) {
  GameFolder game;
  const std::string keys =
      game.Script("keys.txt", "171 RIGHT down\n172 RIGHT up\n366 RETURN down\n367 RETURN up\n");
  ASSERT_EQ(
      game.Run("--scene 1 --frames 900 --input " + keys +
               " --shot 166:first.png --shot 361:second.png --shot 440:rail.png "
               "--shot 540:banner.png --dump 444:444.json --dump 445:445.json --dump end:end.json"),
      0)
      << game.Output();
  const Picture first = game.Shot("first.png");
  const Picture second = game.Shot("second.png");
  EXPECT_GT(Covers(first, GameTexture("SelectJiki1.png"), 342, 457).Share(), 0.95);
  EXPECT_GT(Covers(second, GameTexture("SelectJiki2.png"), 312, 457).Share(), 0.95);
  // Above the name plates the hangar is drawn, not a black screen.
  EXPECT_GT(first.MeanLuminance(0, 0, 800, 440), 20.0);
  EXPECT_GT(second.MeanLuminance(0, 0, 800, 440), 20.0);
  // The rail lights add light along the runway in front of the ship.
  EXPECT_GT(game.Shot("rail.png").MeanLuminance(250, 150, 550, 400),
            second.MeanLuminance(250, 150, 550, 400) + 5);
  EXPECT_EQ(RecordNumber(game.Read("444.json"), "ShipSelect", "railCount"), 19);
  EXPECT_EQ(RecordNumber(game.Read("445.json"), "ShipSelect", "railCount"), 20);
  EXPECT_GT(Covers(game.Shot("banner.png"), GameTexture("GameStart.png"), 144, 200).Share(), 0.9);
  const std::string end = game.Read("end.json");
  EXPECT_EQ(DumpNumber(end, "Scene"), 2);
  EXPECT_EQ(DumpNumber(end, "ShipModel"), 27);
  EXPECT_EQ(DumpNumber(end, "SelectStarted"), 0);
}

}  // namespace
