// The headless runner's pilot: which enemy it lines the ship up under, and the arrow keys it
// holds to get there.
#include <gtest/gtest.h>

#include <vector>

#include "Pilot.h"
#include "WorldFixture.h"
#include "platform/system/VirtualKeys.h"

namespace {

struct Placed {
  const char* name;
  int hp;
  float x, y;
};

struct SteerCase {
  const char* what;
  std::vector<Placed> units;
  bool left, right, up, down;
  std::vector<D3DXVECTOR3> shots = {};  // enemy shots, where they are
  float shipX = 0;
};

class Pilot : public WorldTest, public ::testing::WithParamInterface<SteerCase> {};

TEST_P(Pilot, HoldsTheArrowsTowardItsTarget) {
  const SteerCase& c = GetParam();
  Ship().x = c.shipX;
  Ship().y = 0;
  for (const Placed& p : c.units) {
    SpawnEnemy(World(), {.name = p.name, .mesh = 50, .hp = p.hp, .age = 1, .pos = {p.x, p.y, 0}});
  }
  for (const D3DXVECTOR3& at : c.shots)
    SpawnEnemyShot(World(), EnemyShot{}, 0, at.x, at.y, at.z, ShotKind::Straight,
                   ShotGraphic::GreenBolt);
  std::uint8_t keys[256] = {};
  keys[VK_LEFT] = keys[VK_RIGHT] = keys[VK_UP] = keys[VK_DOWN] = 0x80;  // the script's give way
  keys['Z'] = 0x80;
  SteerShip(World(), keys);
  EXPECT_EQ(keys[VK_LEFT] != 0, c.left) << c.what;
  EXPECT_EQ(keys[VK_RIGHT] != 0, c.right) << c.what;
  EXPECT_EQ(keys[VK_UP] != 0, c.up) << c.what;
  EXPECT_EQ(keys[VK_DOWN] != 0, c.down) << c.what;
  EXPECT_NE(keys['Z'], 0) << c.what;
}

// Cases: what the ship should do, the units, the keys it holds (left, right, up, down), the
// enemy shots and where the ship stands across; it stands at y 0.
INSTANTIATE_TEST_SUITE_P(
    Targets, Pilot,
    ::testing::Values(
        SteerCase{"nothing to aim at", {}, false, false, false, false},
        SteerCase{"twelve below an enemy", {{"Enemy", 100, 5, 12}}, false, true, false, false},
        SteerCase{"up toward a high enemy", {{"Enemy", 100, -5, 18}}, true, false, true, false},
        SteerCase{"no lower than the bottom", {{"Enemy", 100, 0, -15}}, false, false, false, true},
        SteerCase{"the nearer of two", {{"Enemy", 100, 6, 12}, {"Enemy", 100, -2, 12}},
                  true, false, false, false},
        SteerCase{"a warping part before a nearer enemy",
                  {{"Enemy", 100, 0.5f, 12}, {"BOSSBIT", 3000, 8, 12}}, false, true, false, false},
        SteerCase{"a part before its boss",
                  {{"LAST_BOSS", 10000, 0, 12}, {"BOSS_BIT", 2000, -6, 12}},
                  true, false, false, false},
        SteerCase{"never a risen part, an emitter or a unit off screen",
                  {{"BOSS_BIT", 100000, 6, 12}, {"NULL", 10, 6, 12}, {"BOSS_SHOT", 20000, 6, 12},
                   {"Enemy", 100, 13, 12}},
                  false, false, false, false},
        SteerCase{"aside from a shot about to hit", {{"Enemy", 100, 0, 12}},
                  true, false, false, false, {{0.5f, 3, 0}}},
        SteerCase{"the other way at the edge", {}, true, false, false, false, {{10.5f, 3, 0}}, 11},
        SteerCase{"past a shot already below or far above", {{"Enemy", 100, 0, 12}},
                  false, false, false, false, {{0.5f, -1.5f, 0}, {0.5f, 7, 0}}}),
    [](const ::testing::TestParamInfo<SteerCase>& info) {
      return "case" + std::to_string(info.index);
    });

}  // namespace
