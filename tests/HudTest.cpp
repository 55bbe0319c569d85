#include <unistd.h>

#include <climits>
#include <filesystem>

#include "GlTestSupport.h"
#include "game/Hud.h"
#include "gfx/GraphicsDevice.h"
#include "game/SharedState.h"
#include "platform/image/ImageFile.h"

namespace {

struct CountCase {
  const char* what;
  int shown, target;
  std::vector<int> frames;  // ShownScore after each frame
};

TEST(HudCountUp, MovesTowardsTheScoreAndStopsOnIt) {
  const CountCase cases[] = {
      {"small step up", 0, 200, {64, 128, 192, 200, 200}},
      {"from 5000 on, 1088 a frame", 0, 5000, {1088, 2176, 3264, 4352, 5000}},
      {"down after a continue, slow below 5000", 4100, 4000, {4036, 4000, 4000}},
      {"down from above 5000 takes the big step", 5300, 0, {4212, 4148}},
      {"already there", 700, 700, {700}},
  };
  for (const CountCase& c : cases) {
    int shown = c.shown;
    std::vector<int> seen;
    for (std::size_t i = 0; i < c.frames.size(); ++i) seen.push_back(shown = CountUpScore(shown, c.target));
    EXPECT_EQ(seen, c.frames) << c.what;
  }
}

TEST(HudCountUp, AKillOf25CountsUpIn40Frames) {
  int shown = 0, frames = 0;
  while (shown != 2500) {
    shown = CountUpScore(shown, 2500);
    ++frames;
  }
  EXPECT_EQ(frames, 40);
}

TEST(HudCountUp, CountsTowardsTheScoresPointsHeldToEightDigits) {
  const struct {
    int score, points;
  } cases[] = {{0, 0},
               {1, 100},
               {999999, 99999900},
               {1000000, 99999999},
               {21474836, 99999999},  // the last whose points fit 32 bits
               {21474837, 99999999},
               {INT_MAX, 99999999},
               {-1, 0},
               {INT_MIN, 0}};
  for (const auto& c : cases) EXPECT_EQ(ShownPointsOf(c.score), c.points) << c.score;
}

// However large the score, the count-up ends on the eight nines and stays there: from 0 in
// 91 912 frames of 1088, the last cut short.
TEST(HudCountUp, EndsOnTheEightNinesForScoresPastWhatThePointsCanHold) {
  for (const int score : {1000000, 21474836, 21474837, INT_MAX}) {
    const int target = ShownPointsOf(score);
    int shown = 0, frames = 0;
    while (shown != target && frames < 200000) {
      shown = CountUpScore(shown, target);
      ++frames;
    }
    EXPECT_EQ(frames, 91912) << score;
    EXPECT_EQ(shown, 99999999) << score;
    EXPECT_EQ(CountUpScore(shown, target), 99999999) << score;
  }
}

TEST(HudDigits, EightDigitsWithLeadingZeros) {
  EXPECT_EQ(EightDigits(12300), (std::array<int, 8>{0, 0, 0, 1, 2, 3, 0, 0}));
  EXPECT_EQ(EightDigits(0), (std::array<int, 8>{}));
  EXPECT_EQ(EightDigits(99999999), (std::array<int, 8>{9, 9, 9, 9, 9, 9, 9, 9}));
}

TEST(HudRules, GaugeMovesOneUnitAFrame) {
  SharedState state{};
  state.LaserGauge = 80;
  state.ShownGauge = 60;
  for (int frame = 1; frame <= 20; ++frame) {
    Hud::Update(state);
    EXPECT_EQ(state.ShownGauge, 60 + frame);
  }
  Hud::Update(state);
  EXPECT_EQ(state.ShownGauge, 80);
}

TEST(HudRules, BossGaugeSlidesInFollowsTheBossAndDrainsAfterTheClear) {
  SharedState state{};
  state.BossBarY = -30.0f;
  state.BossGaugeTarget = 1.0f;
  Hud::Update(state);
  EXPECT_FLOAT_EQ(state.BossBarY, -30.0f);  // no last boss yet: it stays hidden
  state.LastBossPresent = 1;
  for (int frame = 0; frame < 99; ++frame) Hud::Update(state);
  EXPECT_LT(state.BossBarY, 0.0f);
  EXPECT_GT(state.BossBarY, -0.5f);
  Hud::Update(state);
  Hud::Update(state);
  EXPECT_EQ(state.BossBarY, 0.0f);
  EXPECT_NEAR(state.BossBarFill, 1.0f, 1e-4f);  // 0.01 a frame, clamped
  // Worn down to 70 %: the fill follows 0.01 a frame and stops there.
  state.BossGaugeTarget = 0.7f;
  for (int frame = 0; frame < 10; ++frame) Hud::Update(state);
  EXPECT_NEAR(state.BossBarFill, 0.9f, 1e-4f);
  for (int frame = 0; frame < 25; ++frame) Hud::Update(state);
  EXPECT_NEAR(state.BossBarFill, 0.7f, 0.011f);
  // A clear drains it to nothing, 0.01 a frame, and the bar stays in view.
  state.GamePhase = GamePhase::Cleared;
  Hud::Update(state);
  EXPECT_EQ(state.BossGaugeTarget, 0.0f);
  for (int frame = 0; frame < 80; ++frame) Hud::Update(state);
  EXPECT_EQ(state.BossBarFill, 0.0f);
  EXPECT_EQ(state.BossBarY, 0.0f);
}

// The HUD over the generated pictures of the runnable folder.
class HudDrawTest : public GlTest {
 protected:
  void SetUp() override {
    GlTest::SetUp();
    if (HasFatalFailure()) return;
    LoadGameAssets(false);
    state = SharedState{};
    state.HudAlpha = 255;
    state.BossBarY = -30;
  }

  std::vector<std::uint8_t> DrawFrame(D3DCOLOR background = 0xFF000000u) {
    Device& d = *graphics.Device;
    graphics.ClearTarget(background);
    Hud::Update(state);
    graphics.BeginSprites();
    hud.Draw(graphics, state);
    graphics.EndSprites();
    return d.ReadBackBuffer();
  }

  SharedState state{};
  Hud hud;
};

// Whether the scene left and right of the play area shows through the panels: the HUD drawn
// over two backgrounds, compared outside the play area.
bool SidesShowThrough(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
  for (std::size_t i = 0; i < a.size(); i += 4) {
    const std::size_t x = (i / 4) % 800;
    if (x >= 175 && x < 625) continue;
    if (a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2]) return true;
  }
  return false;
}

TEST_F(HudDrawTest, PanelsHideTheSidesExactlyWhenNothingShowsThroughThem) {
  const struct {
    int hudAlpha;
    bool hide;
  } cases[] = {{255, true}, {254, false}, {128, false}, {0, false}, {256, false}, {511, true}};
  for (const auto& c : cases) {
    state.HudAlpha = c.hudAlpha;
    EXPECT_EQ(Hud::PanelsHideTheSides(graphics, state), c.hide) << c.hudAlpha;
    // The same frame twice: the HUD's values and its glow as they were.
    const SharedState before = state;
    const int glow = Hud::GlowLevel, falling = Hud::GlowFalling;
    const auto overRed = DrawFrame(0xFFFF0000u);
    state = before;
    Hud::GlowLevel = glow;
    Hud::GlowFalling = falling;
    const auto overBlue = DrawFrame(0xFF0000FFu);
    EXPECT_EQ(SidesShowThrough(overRed, overBlue), !c.hide) << c.hudAlpha;
  }
}

TEST_F(HudDrawTest, APanelPictureWithAClearTexelHidesNothing) {
  auto panel = graphics.Textures[2].object->ReadPixels();
  ASSERT_TRUE(Hud::PanelsHideTheSides(graphics, state));
  const std::size_t width = graphics.Textures[2].object->Width();
  panel[(300 * width + 174) * 4 + 3] = 200;
  graphics.Textures[2].object->Update(0, 0, unsigned(width),
                                      graphics.Textures[2].object->Height(), panel.data());
  EXPECT_FALSE(Hud::PanelsHideTheSides(graphics, state));
}

TEST_F(HudDrawTest, ScoreDigitsAndIconsAreDrawnOnTheRightPanel) {
  state.Score = 123;
  state.ShownScore = 12300;
  state.Lives = 2;
  state.BombStock = 0;
  const auto pixels = DrawFrame();
  WritePng("/tmp/orvante-hud.png", 800, 600, pixels);
  // 00012300: the "1", "2" and "3" cells differ from each other and from a "0" cell; the third
  // life-icon place shows only the panel.
  auto region = [&](int x0, int y0, int w, int h) {
    std::vector<std::uint32_t> out;
    for (int y = y0; y < y0 + h; ++y) {
      for (int x = x0; x < x0 + w; ++x) out.push_back(Pixel(pixels, x, y));
    }
    return out;
  };
  EXPECT_NE(region(625 + 20 * 3, 30, 20, 30), region(625, 30, 20, 30));
  EXPECT_NE(region(625 + 20 * 3, 30, 20, 30), region(625 + 20 * 4, 30, 20, 30));
  EXPECT_NE(region(625 + 20 * 4, 30, 20, 30), region(625 + 20 * 5, 30, 20, 30));
  EXPECT_NE(region(625, 95, 32, 32), region(625 + 35 * 2, 95, 32, 32));   // icon vs. none
  // The play area between the panels stays clear.
  for (int x = 180; x < 620; x += 40) EXPECT_EQ(Pixel(pixels, x, 300), 0x000000FFu) << x;
}

// However many lives and bombs there are, each row shows the icons that fit before the picture's
// right edge: five, the fifth ending 3 pixels short of it.
TEST_F(HudDrawTest, IconRowsShowWhatFitsOnThePictureHoweverManyThereAre) {
  // Each picture from the same HUD state and glow but for the rows' length.
  const SharedState start = state;
  const auto drawIcons = [&](int icons) {
    state = start;
    state.Lives = state.BombStock = icons;
    Hud::GlowLevel = Hud::GlowFalling = 0;
    return DrawFrame();
  };
  const auto five = drawIcons(5);
  EXPECT_NE(drawIcons(4), five);
  EXPECT_EQ(drawIcons(100000), five);
}

TEST_F(HudDrawTest, UpsideDownGaugeWindowDrawsNoFill) {
  state.LaserGauge = 10;
  state.ShownGauge = 10;  // the window ends at 20
  state.LaserGaugeEmpty = 0;
  state.GaugeScroll = 150;
  const auto withScrollPast = DrawFrame();
  state.GaugeScroll = 0;
  state.ShownGauge = 10;
  const auto withScrollInside = DrawFrame();
  // The fill sits at (750, 520) … (780, 540) when drawn.
  int differing = 0;
  for (int y = 521; y < 540; ++y) {
    for (int x = 752; x < 778; ++x) {
      differing += Pixel(withScrollPast, x, y) != Pixel(withScrollInside, x, y);
    }
  }
  EXPECT_GT(differing, 50);
}

}  // namespace
