#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "WorldFixture.h"
#include "platform/system/Random.h"

namespace {

// The effects' updates work on the records alone; nothing here draws.
class EffectLists : public WorldTest {
 public:
  void SetUp() override {
    WorldTest::SetUp();
    SeedRandom(7);
  }
  using WorldTest::World;

  // Updates until the list is empty; the number of updates the first node lived through.
  template <typename Node>
  int Lifetime(Node& head, void (*update)(GameContext&)) {
    GameContext ctx = Context();
    int frames = 0;
    while (head.next && frames < 10000) {
      update(ctx);
      ++frames;
    }
    return frames;
  }
};

TEST_F(EffectLists, EachKindLivesItsFramesAndIsFreed) {
  struct {
    const char* name;
    std::function<void(GameWorld&)> add;
    std::function<int(EffectLists&)> lifetime;
    int frames;
  } cases[] = {
      {"spark, period 1", [](GameWorld& w) { AddSpark(w, 0, 0, 0, 1, 1, 61); },
       [](EffectLists& t) { return t.Lifetime(t.World().SparkList, UpdateSparks); }, 16},
      {"spark, period 4", [](GameWorld& w) { AddSpark(w, 0, 0, 0, 3.5f, 4, 60); },
       [](EffectLists& t) { return t.Lifetime(t.World().SparkList, UpdateSparks); }, 64},
      {"explosion, period 1", [](GameWorld& w) { AddExplosion(w, 0, 0, 0, 8, 1, 59); },
       [](EffectLists& t) { return t.Lifetime(t.World().ExplosionList, UpdateExplosions); }, 64},
      {"explosion, period 2", [](GameWorld& w) { AddExplosion(w, 0, 0, 0, 8, 2, 59); },
       [](EffectLists& t) { return t.Lifetime(t.World().ExplosionList, UpdateExplosions); }, 128},
      {"smoke", [](GameWorld& w) { AddSmoke(w, 0, 0, 0, SmokeKind::Missile); },
       [](EffectLists& t) { return t.Lifetime(t.World().SmokeList, UpdateSmoke); }, 16},
  };
  for (const auto& c : cases) {
    c.add(World());
    EXPECT_EQ(c.lifetime(*this), c.frames) << c.name;
  }
}

TEST_F(EffectLists, ASparkWithPeriodFourHoldsEachCellForFourFrames) {
  AddSpark(World(), 0, 0, 0, 3.5f, 4, 60);
  GameContext ctx = Context();
  for (int frame = 1; frame <= 12; ++frame) {
    UpdateSparks(ctx);
    EXPECT_EQ(World().SparkList.next->frame, frame / 4) << frame;
  }
}

// Period 3: 22 steps, one every third frame, each dropping one explosion at the new position.
TEST_F(EffectLists, AnEmitterStepsTwentyTwoTimesAndDropsAnExplosionAtEachStep) {
  GameContext ctx = Context();
  AddEmitter(ctx, 1, 2, 0, 1.0f, 3, 1);
  const EmitterNode start = *World().EmitterList.next;
  int frames = 0;
  while (World().EmitterList.next) {
    UpdateEmitters(ctx);
    ++frames;
  }
  EXPECT_EQ(frames, 66);
  ASSERT_EQ(CountAfter(World().ExplosionList), 22);
  const EffectNode& first = *World().ExplosionList.next;
  EXPECT_FLOAT_EQ(first.x, 1 + start.dx * start.speed);
  EXPECT_FLOAT_EQ(first.y, 2 + start.dy * start.speed);
  EXPECT_EQ(first.period, 1);
  EXPECT_EQ(first.texture, 1);
  EXPECT_FLOAT_EQ(first.size, 1.0f);
}

// Emitters fly into the upper half (1 to 180 degrees), either way along their direction. With
// the play camera low behind the ship, those flying against their direction scatter in the y–z
// plane instead: (0, cos a, tilt × sin a), tilt −1, 0 or 1.
TEST_F(EffectLists, EmittersScatterByTheCamera) {
  GameContext ctx = Context();
  for (bool cameraLow : {false, true}) {
    World().PlayerShip.PlayCameraHeight = cameraLow ? -35.0f : 0.0f;
    World().PlayerShip.PlayCameraDepth = cameraLow ? 25.0f : 0.0f;
    int inTheYZPlane = 0;
    for (int i = 0; i < 200; ++i) AddEmitter(ctx, 0, 0, 0, 1, 3, 1);
    for (const EmitterNode* e = World().EmitterList.next; e; e = e->next) {
      const float pace = std::fabs(e->speed);
      EXPECT_TRUE(pace == 0.6f || pace == 0.8f || pace == 1.0f) << e->speed;
      if (e->dx == 0.0f) {
        ++inTheYZPlane;
        EXPECT_LT(e->speed, 0.0f);
        const float sideways = std::sqrt(1.0f - e->dy * e->dy);
        EXPECT_TRUE(e->dz == 0.0f || std::fabs(std::fabs(e->dz) - sideways) < 1e-5f) << e->dz;
      } else {
        EXPECT_EQ(e->dz, 0.0f);
        EXPECT_NEAR(e->dx * e->dx + e->dy * e->dy, 1.0f, 1e-5f);
        EXPECT_GT(e->dy, -1e-6f);  // the upper half; sin 180° rounds to just below 0
      }
    }
    if (cameraLow) {
      EXPECT_GT(inTheYZPlane, 60);
    } else {
      EXPECT_EQ(inTheYZPlane, 0);
    }
    FreeEmitters(World());
  }
}

TEST_F(EffectLists, SmokeTrailsMissilesAndSitsOnTheBomb) {
  for (SmokeKind kind : {SmokeKind::Missile, SmokeKind::ClimbingBomb, SmokeKind::DivingBomb}) {
    for (int i = 0; i < 20; ++i) AddSmoke(World(), 5, 10, 0.5f, kind);
    for (const SmokePuff* p = World().SmokeList.next; p; p = p->next) {
      EXPECT_TRUE(p->x == 5.0f || p->x == 4.9f) << p->x;
      EXPECT_FLOAT_EQ(p->y, kind == SmokeKind::Missile ? 6.75f : 10.0f);
      EXPECT_FLOAT_EQ(p->z, 0.5f);
      EXPECT_FLOAT_EQ(p->scale, 0.6f);
      EXPECT_EQ(p->kind, kind);
    }
    FreeSmoke(World());
  }
  AddSmoke(World(), 0, 0, 0, SmokeKind::Missile);
  GameContext ctx = Context();
  for (int i = 0; i < 15; ++i) UpdateSmoke(ctx);
  EXPECT_NEAR(World().SmokeList.next->scale, 1.35f, 1e-5f);
}

// Nodes added while their list is being walked are reached in the same walk.
TEST_F(EffectLists, AListWalkReachesNodesAppendedDuringIt) {
  for (int i = 0; i < 3; ++i) {
    Append(World().SparkList, new EffectNode{float(i), 0, 0, 1, 1, 0, 0, 0, nullptr});
  }
  int visited = 0;
  WalkAndRemove(World().SparkList, [&](EffectNode& e) {
    ++visited;
    if (e.x == 1) Append(World().SparkList, new EffectNode{9, 0, 0, 1, 1, 0, 0, 0, nullptr});
    return e.x == 0 || e.x == 9;
  });
  EXPECT_EQ(visited, 4);
  ASSERT_EQ(CountAfter(World().SparkList), 2);
  EXPECT_EQ(World().SparkList.next->x, 1.0f);
  EXPECT_EQ(World().SparkList.next->next->x, 2.0f);
}

}  // namespace
