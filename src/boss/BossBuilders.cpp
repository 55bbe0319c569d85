// The bosses' movement templates. Both start in phase 0.
#include "boss/BossRoutines.h"
#include "enemy/EnemyUnit.h"

namespace {

constexpr int kMidBoss = 6, kLastBoss = 9;

}  // namespace

int MakeMidBossMove(EnemyUnit& move) {
  move = EnemyUnit{};
  return kMidBoss;
}

int MakeLastBossMove(EnemyUnit& move) {
  move = EnemyUnit{};
  return kLastBoss;
}
