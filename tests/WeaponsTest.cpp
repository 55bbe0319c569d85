#include <gtest/gtest.h>

#include <vector>

#include "PlayerFrame.h"
#include "game/GameScene.h"
#include "platform/system/VirtualKeys.h"
#include "stage/StageData.h"

namespace {

class Weapons : public PlayerFrameTest {
 protected:
  void SetUp() override {
    PlayerFrameTest::SetUp();
    Ship().state = ShipState::Flying;
  }
  std::vector<ShotNode> Shots() {
    std::vector<ShotNode> out;
    for (ShotNode* s = World().ShotList.next; s; s = s->next) out.push_back(*s);
    return out;
  }
  std::vector<MissileNode> Missiles() {
    std::vector<MissileNode> out;
    for (MissileNode* m = World().MissileList.next; m; m = m->next) out.push_back(*m);
    return out;
  }
  BombNode* Bomb() { return World().BombList.next; }
};

TEST_F(Weapons, HoldingZFiresOnTheFirstFrameAndThenEveryFourth) {
  std::vector<int> fired;
  for (int frame = 1; frame <= 14; ++frame) {
    const int before = CountAfter(World().ShotList);
    Press({'Z'});
    Frame();
    if (CountAfter(World().ShotList) > before) fired.push_back(frame);
  }
  EXPECT_EQ(fired, (std::vector<int>{1, 5, 9, 13}));
}

// The weapons fire before the ship moves: a shot leaves from where the ship was, and climbs its
// first unit in the same frame.
TEST_F(Weapons, AShotLeavesTheNoseFromWhereTheShipWasAndClimbsAUnitAFrame) {
  Ship().x = 2;
  Ship().y = -10;
  Press({'Z', VK_UP, VK_LEFT});
  Frame();
  ASSERT_EQ(Shots().size(), 1u);
  EXPECT_FLOAT_EQ(Shots()[0].x, 2.0f);
  EXPECT_FLOAT_EQ(Shots()[0].y, -10.0f + 1.0f + 1.0f);
  EXPECT_FLOAT_EQ(Ship().x, 1.7f);
  EXPECT_FLOAT_EQ(Ship().y, -9.6f);
  Press({});
  Frames(33);  // y 25 is still in the field
  ASSERT_EQ(Shots().size(), 1u);
  EXPECT_FLOAT_EQ(Shots()[0].y, 25.0f);
  Frame();
  EXPECT_TRUE(Shots().empty());
}

TEST_F(Weapons, HoldingXFiresAPairEveryTwentyFifthFrame) {
  std::vector<int> pairs;
  for (int frame = 1; frame <= 60; ++frame) {
    const int before = CountAfter(World().MissileList);
    Press({'X'});
    Frame();
    const int added = CountAfter(World().MissileList) - before;
    if (added) {
      EXPECT_EQ(added, 2) << frame;
      pairs.push_back(frame);
    }
  }
  EXPECT_EQ(pairs, (std::vector<int>{1, 26, 51}));
}

// Left missile first; each slides 1.5 outwards in 6 frames, drops 5 back in 20 while settling
// from z 1.5 onto the play plane in 15, then flies up 0.5 a frame.
TEST_F(Weapons, AMissilePairSlidesOutDropsBackAndThenClimbs) {
  Ship().x = 3;
  Ship().y = -4;
  Press({'X'});
  GameContext ctx = Context();
  HandlePlayerKeys(ctx);
  std::vector<MissileNode> m = Missiles();
  ASSERT_EQ(m.size(), 2u);
  EXPECT_FLOAT_EQ(m[0].x, 2.5f);
  EXPECT_FLOAT_EQ(m[0].spread, 1.5f);
  EXPECT_EQ(m[0].phase, MissilePhase::LeftDropping);
  EXPECT_FLOAT_EQ(m[1].x, 3.5f);
  EXPECT_FLOAT_EQ(m[1].spread, -1.5f);
  EXPECT_EQ(m[1].phase, MissilePhase::RightDropping);
  for (const MissileNode& one : m) {
    EXPECT_FLOAT_EQ(one.y, -4.0f);
    EXPECT_FLOAT_EQ(one.z, 1.5f);
    EXPECT_FLOAT_EQ(one.startZ, 1.5f);
  }

  Press({});
  std::vector<int> launched;
  for (int frame = 1; frame <= 21; ++frame) {
    UpdateMissiles(ctx);
    m = Missiles();
    if (frame == 6) {
      EXPECT_FLOAT_EQ(m[0].x, 1.0f);
      EXPECT_FLOAT_EQ(m[1].x, 5.0f);
    }
    if (frame == 15) {
      EXPECT_NEAR(m[0].z, 0.0f, 1e-5f);
    }
    if (frame == 19) {
      EXPECT_EQ(m[0].phase, MissilePhase::LeftDropping);
    }
    if (frame == 20) {
      EXPECT_EQ(m[0].phase, MissilePhase::Launched);
      EXPECT_EQ(m[1].phase, MissilePhase::Launched);
      EXPECT_FLOAT_EQ(m[0].y, -9.0f);
      EXPECT_EQ(m[0].z, 0.0f);
    }
  }
  EXPECT_FLOAT_EQ(Missiles()[0].y, -8.5f);
}

TEST_F(Weapons, LaunchedMissilesPuffTogetherOneFrameInThree) {
  GameContext ctx = Context();
  FireMissile(World());
  FireMissile(World());
  for (MissileNode* m = World().MissileList.next; m; m = m->next) {
    m->phase = MissilePhase::Launched;
  }
  ThePlayerGlobals.MissileSmokeCounter = 0;
  std::vector<int> puffs;
  for (int frame = 1; frame <= 9; ++frame) {
    const int before = CountAfter(World().SmokeList);
    UpdateMissiles(ctx);
    const int added = CountAfter(World().SmokeList) - before;
    if (added) {
      EXPECT_EQ(added, 2) << frame;
      puffs.push_back(frame);
    }
  }
  EXPECT_EQ(puffs, (std::vector<int>{3, 6, 9}));
  const SmokePuff& puff = *World().SmokeList.next;
  EXPECT_EQ(puff.kind, SmokeKind::Missile);
  EXPECT_FLOAT_EQ(puff.y, World().MissileList.next->y - 0.5f * 6 - 3.25f);
}

TEST_F(Weapons, PausingFreezesShotsAndMissilesInTheFrameItStarts) {
  for (int frame = 1; frame <= 10; ++frame) {
    Press({'Z', 'X'});
    Frame();
  }
  const std::vector<ShotNode> shots = Shots();
  const std::vector<MissileNode> missiles = Missiles();
  Press({'Z', 'X', VK_ESCAPE});
  Frame();
  EXPECT_EQ(state->GamePhase, GamePhase::Paused);
  Frames(20);
  ASSERT_EQ(Shots().size(), shots.size());
  ASSERT_EQ(Missiles().size(), missiles.size());
  for (std::size_t i = 0; i < shots.size(); ++i) EXPECT_EQ(Shots()[i].y, shots[i].y);
  for (std::size_t i = 0; i < missiles.size(); ++i) {
    EXPECT_EQ(Missiles()[i].x, missiles[i].x);
    EXPECT_EQ(Missiles()[i].y, missiles[i].y);
  }
}

struct BombChange {
  int frame;
  int flight;     // the number of the bomb's flight phase, −1 once it has burst
  int bombPhase;  // the number of BombPhase
};

// Launched from the ship at z 0 (the first step is taken in the frame of the launch): 20 frames
// of drop, 155 of climb to z −30, 30 of levelling and one to turn over, 61 of dive (the climb
// overshoots −30 by a rounding step) and one to burst; the blast shows its 48 cells two frames
// in three, 71 frames from a ticker at 0, and the next hit pass deals the pulse.
TEST_F(Weapons, TheBombGoesThroughItsPhasesAtTheirFrames) {
  Ship().x = 6;
  Ship().y = -14;
  Press({'D'});
  Frame();
  EXPECT_EQ(state->BombPhase, BombPhase::InFlight);
  EXPECT_EQ(state->BombStock, 2);
  ASSERT_NE(Bomb(), nullptr);
  EXPECT_FLOAT_EQ(Bomb()->z, 1.0f);

  std::vector<BombChange> changes;
  int flight = static_cast<int>(Bomb()->phase), bombPhase = static_cast<int>(state->BombPhase);
  Press({});
  for (int frame = 2; frame <= 400; ++frame) {
    Frame();
    const int nowFlight = Bomb() ? static_cast<int>(Bomb()->phase) : -1;
    const int nowBombPhase = static_cast<int>(state->BombPhase);
    if (nowFlight != flight || nowBombPhase != bombPhase) {
      changes.push_back({frame, nowFlight, nowBombPhase});
      flight = nowFlight;
      bombPhase = nowBombPhase;
    }
    if (frame == 100) {
      EXPECT_NEAR(Bomb()->x, 0.0f, 1e-5f);  // drifted to the middle at 0.2 a frame
      EXPECT_EQ(Bomb()->pitch, -30);
    }
  }
  const std::vector<BombChange> expected = {
      {20, 2, 1}, {175, 3, 1}, {206, 4, 1}, {268, -1, 2}, {338, -1, 3}, {339, -1, 0}};
  ASSERT_EQ(changes.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(changes[i].frame, expected[i].frame) << i;
    EXPECT_EQ(changes[i].flight, expected[i].flight) << i;
    EXPECT_EQ(changes[i].bombPhase, expected[i].bombPhase) << i;
  }
  EXPECT_EQ(ThePlayerGlobals.BlastFrame, 0);
  EXPECT_EQ(ThePlayerGlobals.BlastSoundPlayed, 0);
}

TEST_F(Weapons, TheBombSmokesRisingAndDivingOneFrameInThree) {
  LaunchBomb(World());
  BombNode& bomb = *Bomb();
  GameContext ctx = Context();
  bomb.phase = BombFlight::Climbing;
  ThePlayerGlobals.BombSmokeCounter = 0;
  for (int i = 0; i < 3; ++i) UpdateBomb(ctx);
  ASSERT_EQ(CountAfter(World().SmokeList), 1);
  EXPECT_EQ(World().SmokeList.next->kind, SmokeKind::ClimbingBomb);
  bomb.phase = BombFlight::Diving;
  bomb.z = -10;
  for (int i = 0; i < 3; ++i) UpdateBomb(ctx);
  ASSERT_EQ(CountAfter(World().SmokeList), 2);
  EXPECT_EQ(World().SmokeList.next->next->kind, SmokeKind::DivingBomb);
}

TEST_F(Weapons, DIsRefusedWhileABombIsOutOrNoneIsLeftAndCostsNothing) {
  struct {
    BombPhase bombPhase;
    int stock;
  } refused[] = {{BombPhase::InFlight, 3},
                 {BombPhase::Blast, 3},
                 {BombPhase::PulseDue, 3},
                 {BombPhase::None, 0}};
  for (const auto& c : refused) {
    state->BombPhase = c.bombPhase;
    state->BombStock = c.stock;
    state->Keys = KeyInput{};
    Press({'D'});
    GameContext ctx = Context();
    HandlePlayerKeys(ctx);
    EXPECT_EQ(state->BombStock, c.stock) << ::testing::PrintToString(c.bombPhase);
    EXPECT_EQ(state->BombPhase, c.bombPhase);
    EXPECT_EQ(Bomb(), nullptr);
  }
}

// Found in play: a bomb forced out at the top of the field must not leave BombPhase at 1 for
// good, or no bomb could ever be launched again.
TEST_F(Weapons, ABombLeavingTheTopEndsItsPhase) {
  LaunchBomb(World());
  state->BombPhase = BombPhase::InFlight;
  Bomb()->phase = BombFlight::Climbing;
  Bomb()->y = 30;
  GameContext ctx = Context();
  UpdateBomb(ctx);
  EXPECT_EQ(Bomb(), nullptr);
  EXPECT_EQ(state->BombPhase, BombPhase::None);
}

// A blast cut short by the end of the base run or the return to the title must not carry its
// cell, size and silence into the next one.
TEST_F(Weapons, EndingTheBombPhaseRewindsTheBlast) {
  for (bool toTitle : {false, true}) {
    state->BombPhase = BombPhase::Blast;
    ThePlayerGlobals.BlastFrame = 30;
    ThePlayerGlobals.BlastScale = 60;
    ThePlayerGlobals.BlastSoundPlayed = 1;
    ThePlayerGlobals.BlastTicker = 40;
    GameContext ctx = Context();
    if (toTitle) {
      ReturnToTitle(ctx);
    } else {
      EnterInterlude(ctx);
    }
    EXPECT_EQ(state->BombPhase, BombPhase::None);
    EXPECT_EQ(ThePlayerGlobals.BlastFrame, 0);
    EXPECT_EQ(ThePlayerGlobals.BlastScale, 0.0f);
    EXPECT_EQ(ThePlayerGlobals.BlastSoundPlayed, 0);
    EXPECT_EQ(ThePlayerGlobals.BlastTicker, 40);  // the blast's rhythm carries over
  }
}

}  // namespace
