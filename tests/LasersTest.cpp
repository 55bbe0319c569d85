#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "GlTestSupport.h"
#include "WorldFixture.h"
#include "platform/system/VirtualKeys.h"

namespace {

class Lasers : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    Ship().state = ShipState::Flying;
    Ship().x = 2;
    Ship().y = -10;
  }
  std::vector<LaserNode*> All() {
    std::vector<LaserNode*> out;
    for (LaserNode* l = World().LaserList.next; l; l = l->next) out.push_back(l);
    return out;
  }
  void Volley() {
    for (int i = 0; i < 6; ++i) FireLaser(World());
  }
  void Update(int frames) {
    GameContext ctx = Context();
    for (int i = 0; i < frames; ++i) {
      UpdateLasers(ctx);
      UpdateLaserTrail(ctx);
    }
  }
};

TEST_F(Lasers, AVolleyLeavesBehindTheShipInAFanOfSix) {
  Volley();
  const std::vector<LaserNode*> fan = All();
  ASSERT_EQ(fan.size(), 6u);
  const int headings[] = {240, 250, 260, 280, 290, 300}, steps[] = {5, 3, 2, 2, 3, 5};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(fan[i]->heading, headings[i]);
    EXPECT_EQ(fan[i]->turnStep, steps[i]);
    EXPECT_EQ(fan[i]->x, 2.0f);
    EXPECT_EQ(fan[i]->y, -12.0f);
    EXPECT_EQ(fan[i]->locked, 0);
  }
  EXPECT_EQ(ThePlayerGlobals.LaserFanIndex, 0);
}

TEST_F(Lasers, WithNothingToLockOnTheyHomeAboveTheShip) {
  Volley();
  Ship().x = 7;  // the point is fixed on the first update, from where the ship is then
  Update(1);
  for (const LaserNode* l : All()) {
    EXPECT_EQ(l->locked, 1);
    EXPECT_EQ(l->targetX, 7.0f);
    EXPECT_EQ(l->targetY, 22.0f);
  }
  Ship().x = -7;
  Update(1);
  EXPECT_EQ(All()[0]->targetX, 7.0f);
}

TEST_F(Lasers, TheyLockOnThePickedUnitAndKeepThePointWhenItMoves) {
  EnemyUnit* target = SpawnEnemy(World(), {.mesh = 54, .hp = 100, .age = 1, .pos = {-5, 5, 0}});
  SpawnEnemy(World(), {.mesh = 54, .hp = 100, .age = 1, .pos = {5, 5, 0}});
  Volley();
  Update(1);
  EXPECT_EQ(All()[3]->targetX, -5.0f);
  EXPECT_EQ(All()[3]->targetY, 5.0f);
  target->pos = {9, 9, 0};
  Update(1);
  EXPECT_EQ(All()[3]->targetX, -5.0f);
}

// Whole degrees: a laser turns by its step towards the point until it is within a step, then
// snaps onto it and flies straight; turning past a whole circle in all stops it too.
TEST_F(Lasers, TheyTurnInWholeDegreesAndSnapOntoTheirHeading) {
  const struct {
    int heading, step;
    float targetX, targetY;
    std::vector<int> headings;  // after each update
  } cases[] = {
      {90, 5, 2 + 10, -12, {85, 80, 75}},         // the point to the right: turn clockwise
      {270, 5, 2 - 10, -12, {265, 260, 255}},     // to the left from straight down
      {359, 3, 2 + 10, -12, {0, 0, 0}},           // a degree anticlockwise: snaps at once
      {1, 3, 2 + 10, -12, {358, 0, 0}},           // a degree clockwise: d is 359, a step past
      {0, 2, 2 + 10, -12 - 0.2f, {358, 359, 359}},  // wanted 359: overshoots, then snaps
  };
  for (const auto& c : cases) {
    auto* l = new LaserNode{};
    l->x = l->prevX = 2;
    l->y = l->prevY = -12;
    l->heading = c.heading;
    l->turnStep = c.step;
    l->locked = 1;
    l->targetX = c.targetX;
    l->targetY = c.targetY;
    Append(World().LaserList, l);
    std::vector<int> seen;
    for (int i = 0; i < 3; ++i) {
      Update(1);
      seen.push_back(l->heading);
    }
    EXPECT_EQ(seen, c.headings) << c.heading << " step " << c.step;
    FreeLasers(World());
  }
}

TEST_F(Lasers, ALaserCanTurnAtMostOneWholeCircle) {
  auto* l = new LaserNode{};
  l->y = -12;
  l->heading = 0;
  l->turnStep = 5;
  l->locked = 1;
  l->targetX = 0;
  l->targetY = -11.5f;  // just above: it circles the point and cannot reach it
  Append(World().LaserList, l);
  Update(72);
  EXPECT_EQ(l->turned, 360);
  const int heading = l->heading;
  Update(5);
  EXPECT_EQ(l->heading, heading);
}

// Every laser of the frame lays a trail node every other frame; a node lives ten frames.
TEST_F(Lasers, TheTrailIsLaidEveryOtherFrameAndFadesInTen) {
  Volley();
  std::vector<int> counts;
  for (int frame = 1; frame <= 14; ++frame) {
    Update(1);
    counts.push_back(CountAfter(World().LaserTrailList));
  }
  EXPECT_EQ(counts, (std::vector<int>{0, 6, 6, 12, 12, 18, 18, 24, 24, 30, 30, 30, 30, 30}));
  // Laid after the laser's step, from where it was to where it is.
  const LaserTrailNode& t = *World().LaserTrailList.next;
  EXPECT_NEAR(std::hypot(t.x - t.prevX, t.y - t.prevY), 0.5f, 1e-5f);
}

TEST_F(Lasers, ALaserLeavesTheField) {
  const struct {
    float x, y;
    int heading;
    bool stays;
  } cases[] = {{0, 21.4f, 90, true}, {0, 21.6f, 90, false}, {29.4f, 0, 0, true},
               {29.6f, 0, 0, false}, {0, -29.4f, 270, true}, {0, -29.6f, 270, false}};
  for (const auto& c : cases) {
    auto* l = new LaserNode{};
    l->x = c.x;
    l->y = c.y;
    l->heading = c.heading;
    l->turned = 360;
    l->locked = 1;
    Append(World().LaserList, l);
    Update(1);
    EXPECT_EQ(CountAfter(World().LaserList), c.stays ? 1 : 0) << c.x << "," << c.y;
    FreeLasers(World());
  }
}

// A volley costs 20; the volley that empties the gauge locks it until it has refilled to 100.
TEST_F(Lasers, TheGaugePaysForEachVolleyAndLocksWhenEmpty) {
  state->LaserGauge = 20;
  state->LaserGaugeEmpty = 0;
  GameContext ctx = Context();
  auto pressC = [&] {
    state->Keys = KeyInput{};
    state->Keys.KeyState['C'] = 0x80;
    HandlePlayerKeys(ctx);
  };
  pressC();
  EXPECT_EQ(CountAfter(World().LaserList), 6);
  EXPECT_EQ(state->LaserGauge, 0.0f);
  EXPECT_EQ(state->LaserGaugeEmpty, 1);
  state->LaserGauge = 99.5f;
  pressC();
  EXPECT_EQ(CountAfter(World().LaserList), 6);
  EXPECT_EQ(state->LaserGauge, 99.5f);
  state->LaserGauge = 100;
  state->LaserGaugeEmpty = 0;
  pressC();
  EXPECT_EQ(CountAfter(World().LaserList), 12);
  EXPECT_EQ(state->LaserGauge, 80.0f);
}

// A volley fired in the frame that pauses the game has not moved when it is drawn: its beams
// point along their headings instead of collapsing into a quad without a direction.
class LaserDrawing : public GlTest {};

TEST_F(LaserDrawing, ALaserThatHasNotMovedYetIsDrawnAlongItsHeading) {
  auto state = std::make_unique<SharedState>();
  auto game = std::make_unique<Game>();
  SoundPlayer sound;
  GameWorld& world = game->GameWorld;
  ResetPlayerLists(world, *state);
  D3DXMatrixIdentity(&state->CameraMatrix);
  state->CameraMatrix._43 = -40;
  world.PlayerShip.y = -10;
  FireLaser(world);
  GameContext ctx{graphics, sound, *state, *game, world};
  DrawLasers(ctx.Drawing());
  const D3DXMATRIX& m = graphics.Device->GetTransform(D3DTS_WORLD);
  for (int i = 0; i < 16; ++i) EXPECT_TRUE(std::isfinite(m.m[i / 4][i % 4])) << i;
  EXPECT_NEAR(m._21, state->CosTable[240], 1e-6f);  // the beam's length along heading 240
  EXPECT_NEAR(m._22, state->SinTable[240], 1e-6f);
  FreeLasers(world);
}

}  // namespace
