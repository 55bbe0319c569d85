/*
 * Drives the player ship through PlayerFrameTest's Frame, which runs key handling, weapon updates,
 * posing and the life cycle in the game's order, and checks the results frame by frame. The bank
 * tests replay key scripts from a cleared ship and compare bank, tilt and bank phase at chosen
 * frames against a table. The life tests set a ship state directly, step frames, and check when
 * states change, what a hit costs, which timers stop outside play, and which keys answer in which
 * states. All of them rely on SetUp's three lives and a start height of -18.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlayerFrame.h"
#include "platform/system/VirtualKeys.h"

namespace {

// Short names for the arrow codes used in the scripts and key presses.
constexpr int L = VK_LEFT, R = VK_RIGHT;
constexpr BankPhase Steady = BankPhase::Steady, Easing = BankPhase::Easing,
                    Reversed = BankPhase::Reversed;

// A key script: hold these keys for so many frames, then the next step.
struct Hold {
  int frames;
  std::vector<int> keys;
};

struct Pose {
  // Counted after Frame() and the increment, so frame 1 is the pose after the first frame of the
  // script.
  int frame;  // after this many frames of the script
  int bank, tilt;
  BankPhase bankPhase;
};

struct BankCase {
  const char* name;
  float startX;  // far enough from the edge the script drives towards, unless testing it
  std::vector<Hold> script;
  std::vector<Pose> expected;
};

// The lean and the roll, frame by frame, in whole degrees.
const BankCase kBankCases[] = {
    {"a tap leans 20 and eases back a degree a frame",
     0, {{1, {L}}, {25, {}}},
     {{1, 20, 1, Steady}, {2, 19, 1, Easing}, {3, 18, 1, Easing}, {20, 1, 1, Easing},
      {21, 0, 0, Steady}, {26, 0, 0, Steady}}},
    {"a right tap mirrors it",
     0, {{1, {R}}, {25, {}}},
     {{1, -20, -1, Steady}, {2, -19, -1, Easing}, {20, -1, -1, Easing}, {21, 0, 0, Steady}}},
    {"holding 25 frames keeps the lean, the 26th starts the roll",
     0, {{27, {L}}},
     {{1, 20, 1, Steady}, {2, 20, 2, Steady}, {25, 20, 25, Steady}, {26, 30, 26, Steady},
      {27, 40, 27, Steady}}},
    {"a roll goes on past a whole turn while the key is held",
     10.0f, {{60, {L}}},
     {{58, 350, 58, Steady}, {59, 370, 59, Steady}, {60, 380, 60, Steady}}},
    {"released mid-roll, it finishes at the next whole turn and everything returns to 0",
     10.0f, {{60, {L}}, {40, {}}},
     {{61, 390, 60, Steady}, {93, 710, 60, Steady}, {94, 0, 0, Steady}, {100, 0, 0, Steady}}},
    {"reversing levels the ship, then rolls it the other way",
     0, {{5, {L}}, {3, {R}}},
     {{5, 20, 5, Steady}, {6, 0, 0, Reversed}, {7, -30, -1, Reversed}, {8, -40, -2, Reversed}}},
    {"reversing from right to left mirrors it",
     0, {{5, {R}}, {3, {L}}},
     {{6, 0, 0, Reversed}, {7, 30, 1, Reversed}, {8, 40, 2, Reversed}}},
    {"with both keys down left wins",
     0, {{26, {L, R}}},
     {{1, 20, 1, Steady}, {26, 30, 26, Steady}}},
    {"the side edge stops the ship, the roll finishes and the ship levels while the key is held",
     -4.0f, {{80, {L}}},
     {{26, 30, 26, Steady}, {28, 50, 28, Steady}, {29, 60, 28, Steady}, {58, 350, 28, Steady},
      {59, 0, 0, Steady},
      {80, 0, 0, Steady}}},
};

class BankAndRoll : public PlayerFrameTest {};

TEST_F(BankAndRoll, FollowsTheKeyScripts) {
  // Each case clears only the ship and sets its x; the shared state and lists carry over from
  // earlier cases.
  for (const BankCase& c : kBankCases) {
    SCOPED_TRACE(c.name);
    Ship() = {};
    Ship().x = c.startX;
    std::vector<Pose> seen;
    int frame = 0;
    for (const Hold& hold : c.script) {
      for (int i = 0; i < hold.frames; ++i) {
        Press(hold.keys);
        Frame();
        ++frame;
        // A pose is recorded only when an expected entry names this frame, so an expected frame
        // past the script's end is never seen and fails the size check.
        for (const Pose& p : c.expected) {
          if (p.frame == frame) seen.push_back({frame, Ship().bank, Ship().tilt, Ship().bankPhase});
        }
      }
    }
    // The assert stops a short list before pairing by index; seen fills in frame order, so the
    // expected entries must be listed in frame order too.
    ASSERT_EQ(seen.size(), c.expected.size());
    for (std::size_t i = 0; i < seen.size(); ++i) {
      EXPECT_EQ(seen[i].bank, c.expected[i].bank) << "frame " << seen[i].frame;
      EXPECT_EQ(seen[i].tilt, c.expected[i].tilt) << "frame " << seen[i].frame;
      EXPECT_EQ(seen[i].bankPhase, c.expected[i].bankPhase) << "frame " << seen[i].frame;
    }
  }
}

class ShipLife : public PlayerFrameTest {
 protected:
  // The frames, counted from now, at which the ship first reaches the growing flash, the
  // shield and flight.
  std::vector<int> FramesToStates() {
    // The states are looked for in this order; reaching a later one first does not count it.
    const ShipState order[] = {ShipState::GrowingFlash, ShipState::Shielded, ShipState::Flying};
    std::vector<int> reached;
    // Gives up after 400 frames, so a ship that never reaches flight yields fewer than three
    // frames and the comparison fails instead of hanging.
    for (int frame = 1; frame <= 400 && reached.size() < std::size(order); ++frame) {
      Frame();
      if (Ship().state == order[reached.size()]) reached.push_back(frame);
    }
    return reached;
  }
};

// The warp-in flash shrinks 0.05 a frame (in single precision it takes 61 steps from 3.0 and 31
// from 1.5 to pass 0), the growing flash takes 20 steps of 0.5 to 10, and the glow 100 frames;
// each change of state takes one frame more.
TEST_F(ShipLife, FromAGameStartAndFromAContinue) {
  struct {
    float flashScale;
    std::vector<int> frames;
  } cases[] = {{3.0f, {62, 83, 184}}, {1.5f, {32, 53, 154}}};
  for (const auto& c : cases) {
    Ship() = {};
    Ship().y = -18;
    Ship().state = ShipState::ShrinkingFlash;
    Ship().flashScale = c.flashScale;
    EXPECT_EQ(FramesToStates(), c.frames) << c.flashScale;
    // No keys are held in these frames, so the ship ends where the warp-in holds it.
    EXPECT_EQ(Ship().x, 0.0f);
    EXPECT_EQ(Ship().y, -18.0f);
  }
}

TEST_F(ShipLife, TheWarpInHoldsTheShipAtItsStartAndLevel) {
  Ship().state = ShipState::ShrinkingFlash;
  Ship().flashScale = 1.5f;
  Ship().x = 7;
  Ship().y = 3;
  Ship().bank = 40;
  Ship().tilt = 30;
  // Left and up are held to show the warp-in ignores steering while it forces the ship back to its
  // start and level.
  Press({L, VK_UP});
  Frame();
  EXPECT_EQ(Ship().x, 0.0f);
  EXPECT_EQ(Ship().y, -18.0f);
  EXPECT_EQ(Ship().bank, 0);
  EXPECT_EQ(Ship().tilt, 0);
}

TEST_F(ShipLife, AHitCostsALifeAndExplodesForFortyEightFrames) {
  Ship().state = ShipState::Flying;
  GameContext ctx = Context();
  HitPlayerShip(ctx);
  EXPECT_EQ(state->Lives, 2);
  EXPECT_EQ(state->GamePhase, GamePhase::Play);
  EXPECT_EQ(Ship().state, ShipState::Exploding);
  // After 47 frames the counter reads 47; the 48th frame starts the warp-in again with the
  // continue's flash scale of 1.5.
  Frames(47);
  EXPECT_EQ(Ship().state, ShipState::Exploding);
  EXPECT_EQ(Ship().counter, 47);
  Frame();
  EXPECT_EQ(Ship().state, ShipState::ShrinkingFlash);
  EXPECT_EQ(Ship().counter, 0);
  EXPECT_FLOAT_EQ(Ship().flashScale, 1.5f);
}

TEST_F(ShipLife, AHitWithNoLifeLeftEndsTheGameAndTheShipStaysExploded) {
  Ship().state = ShipState::Flying;
  state->Lives = 0;
  GameContext ctx = Context();
  HitPlayerShip(ctx);
  // Lives drops below zero to -1 and the game ends; the explosion counter then stops at 48 and no
  // warp-in follows.
  EXPECT_EQ(state->Lives, -1);
  EXPECT_EQ(state->GamePhase, GamePhase::GameOver);
  Frames(200);
  EXPECT_EQ(Ship().state, ShipState::Exploding);
  EXPECT_EQ(Ship().counter, 48);
}

// Paused or over, the warp-in and the glow stand still; the explosion runs on.
TEST_F(ShipLife, TimersStandStillWhilePausedButTheExplosionRunsOn) {
  struct {
    ShipState shipState;
    int counter;
    float flashScale;
  } cases[] = {{ShipState::ShrinkingFlash, 0, 1.0f},
               {ShipState::GrowingFlash, 0, 4.0f},
               {ShipState::Shielded, 30, 2.0f}};
  for (const auto& c : cases) {
    // Each timed state is tried in both phases that are not play.
    for (GamePhase phase : {GamePhase::GameOver, GamePhase::Paused}) {
      Ship() = {};
      Ship().state = c.shipState;
      Ship().counter = c.counter;
      Ship().flashScale = c.flashScale;
      state->GamePhase = phase;
      Frames(50);
      SCOPED_TRACE(::testing::PrintToString(c.shipState) + " in phase " +
                   ::testing::PrintToString(phase));
      EXPECT_EQ(Ship().state, c.shipState);
      EXPECT_EQ(Ship().counter, c.counter);
      EXPECT_EQ(Ship().flashScale, c.flashScale);
    }
  }
  // The exploding ship's counter still advances while paused: 10 frames give 10.
  Ship() = {};
  Ship().state = ShipState::Exploding;
  state->GamePhase = GamePhase::Paused;
  Frames(10);
  EXPECT_EQ(Ship().counter, 10);
}

TEST_F(ShipLife, EscapeAndTheWeaponsAnswerOnlyInStatesZeroAndFour) {
  // States are stepped as integers and cast, so every value from 0 to 4 is tried.
  for (int shipState = 0; shipState <= 4; ++shipState) {
    Ship() = {};
    Ship().y = -18;
    Ship().state = static_cast<ShipState>(shipState);
    Ship().flashScale = 1.0f;
    state->GamePhase = GamePhase::Play;
    // The pause fade, the keys and the shots are reset so a pause or shot from the previous state
    // cannot carry into this one's checks.
    state->PauseAlpha = 0;
    state->Keys = KeyInput{};
    FreeShots(World());
    Press({VK_ESCAPE, 'Z'});
    Frame();
    const bool inControl = shipState == 0 || shipState == 4;
    EXPECT_EQ(state->GamePhase, inControl ? GamePhase::Paused : GamePhase::Play)
        << "state " << shipState;
    EXPECT_EQ(state->PauseAlpha, inControl ? 255 : 0) << "state " << shipState;
    // One frame with Z held adds exactly one shot when the ship answers.
    EXPECT_EQ(CountAfter(World().ShotList), inControl ? 1 : 0) << "state " << shipState;
  }
}

TEST_F(ShipLife, QShowsTheHitSpheresAndWHidesThemInAnyState) {
  // The toggle is tried while exploding to show it works outside the states that take Escape and
  // the weapons.
  Ship().state = ShipState::Exploding;
  Press({'Q'});
  Frame();
  EXPECT_EQ(state->ShowHitSpheres, 1);
  Press({'W'});
  Frame();
  EXPECT_EQ(state->ShowHitSpheres, 0);
}

}  // namespace
