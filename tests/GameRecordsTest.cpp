/*
 * Checks the game's records in four ways: the byte layout of the ranking table, that statically
 * stored records start all zero, the JSON that WriteStateJson writes for the world's linked lists,
 * and the named-variable access of HasStateVariable and SetStateVariable. Each test builds a fresh
 * State and reaches its SharedState, Game and SoundPlayer through a GameStateView that also
 * carries TheGraphicsDevice. The list tests chain stack arrays onto the world's head nodes by
 * hand. They then search the dump for exact text, so the number formatting and the field order are
 * pinned as well as the values.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <memory>
#include <sstream>
#include <string>

#include "StateAccess.h"
#include "game/Game.h"
#include "game/SharedState.h"
#include "gfx/GraphicsDevice.h"
#include "sound/SoundPlayer.h"

namespace {

// Records built here, away from the program's own statics, so that nothing else the tests run
// can change them underneath.
struct State {
  SharedState shared{};
  Game game{};
  SoundPlayer sound;
  // Bundles references to this State's own records, so every call reads and writes the test's
  // copies.
  GameStateView View() { return {shared, game, TheGraphicsDevice, sound}; }
  // Renders the whole state dump for this State into a string, so the tests can search it for
  // fragments.
  std::string Json() {
    std::ostringstream out;
    WriteStateJson(out, View());
    return out.str();
  }
};

// Ten entries of 12 bytes each must make up exactly the 120 bytes of the score file. The offsets
// fix shipModel at 0, points at 4 and isNew at 8 inside each entry.
TEST(GameRecords, TenRankEntriesAreTheHundredAndTwentyByteScoreFile) {
  EXPECT_EQ(sizeof(RankEntry) * kRankCount, 120u);
  EXPECT_EQ(sizeof(SharedState::RankingTable), 120u);
  EXPECT_EQ(offsetof(RankEntry, shipModel), 0u);
  EXPECT_EQ(offsetof(RankEntry, points), 4u);
  EXPECT_EQ(offsetof(RankEntry, isNew), 8u);
}

// Function-local statics are zero-initialised before any constructor runs. Checking every byte
// therefore shows that the constructors and default member initialisers of Game and SharedState
// also leave everything zero.
TEST(GameRecords, StaticRecordsStartAllZero) {
  static Game game;
  static SharedState shared;
  const auto allZero = [](const void* p, std::size_t n) {
    const auto* bytes = static_cast<const unsigned char*>(p);
    for (std::size_t i = 0; i < n; ++i) {
      if (bytes[i]) return false;
    }
    return true;
  };
  EXPECT_TRUE(allZero(&game, sizeof game));
  EXPECT_TRUE(allZero(&shared, sizeof shared));
}

TEST(GameRecords, EveryListOfAnEmptyWorldDumpsAsAnEmptyArray) {
  auto state = std::make_unique<State>();
  const std::string json = state->Json();
  for (const char* list : {"ShotList", "MissileList", "LaserList", "BombList", "SmokeList",
                           "LaserTrailList", "SparkList", "ExplosionList", "EmitterList",
                           "enemyHead", "enemyShotHead"}) {
    // The pattern needs a newline, two spaces of indent and a trailing comma. So each list must
    // appear as a top-level member with something after it, even the last one named.
    EXPECT_NE(json.find("\n  \"" + std::string(list) + "\": [],"), std::string::npos) << list;
  }
}

TEST(GameRecords, ListsDumpTheirRecordsInListOrderWithoutTheHead) {
  auto state = std::make_unique<State>();
  GameWorld& world = state->game.GameWorld;

  // ShotList is a head node: only the chain from its next is dumped. Each array is
  // zero-initialised with {} so every field not set below dumps as 0.
  ShotNode shots[2]{};
  shots[0].x = 1.5f;
  shots[0].y = 2.0f;
  shots[1].x = -3.0f;
  shots[1].y = 0.1f;
  world.ShotList.next = &shots[0];
  shots[0].next = &shots[1];

  EnemyUnit units[2]{};
  // A name is given to the head so the test can check that the head itself never reaches the dump.
  std::strcpy(world.enemyHead.name, "HEAD");
  units[0].id = 7;
  units[0].hp = 100;
  units[0].pos = {4.0f, -5.0f, 0.0f};
  std::strcpy(units[0].name, "BOSS");
  units[0].childA = 8;
  units[0].shotTemplate.speed = 0.25f;
  units[1].id = 8;
  std::strcpy(units[1].name, "NULL");
  world.enemyHead.next = &units[0];
  units[0].next = &units[1];

  EnemyShot enemyShots[2]{};
  enemyShots[0].id = 3;
  enemyShots[1].id = 4;
  enemyShots[1].kind = ShotKind::Follower;
  // A follower's leader pointer is dumped as the leader's id, 3, rather than as an address.
  enemyShots[1].leader = &enemyShots[0];
  world.enemyShotHead.next = &enemyShots[0];
  enemyShots[0].next = &enemyShots[1];

  const std::string json = state->Json();
  // Floats print in the shortest form that keeps their value: 2.0f prints as "2", and 0.1f prints
  // as "0.100000001", the nine digits it takes to read back as the same float. An unset z prints
  // as 0.
  EXPECT_NE(json.find("\"ShotList\": [\n    {\"x\": 1.5, \"y\": 2, \"z\": 0},\n"
                      "    {\"x\": -3, \"y\": 0.100000001, \"z\": 0}\n  ],"),
            std::string::npos)
      << json.substr(0, 400);
  EXPECT_NE(json.find("\"enemyHead\": [\n    {\"id\": 7, \"age\": 0"), std::string::npos);
  EXPECT_NE(json.find("\"pos\": [4,-5,0]"), std::string::npos);
  EXPECT_NE(json.find("\"name\": \"BOSS\""), std::string::npos);
  EXPECT_NE(json.find("\"hp\": 100, \"fireNow\": 0, \"childA\": 8, \"childB\": 0, "
                      "\"shotTemplate\": {\"id\": 0"),
            std::string::npos);
  // The closing brace of unit 7 followed by unit 8 shows that the units are dumped in chain order,
  // as separate objects.
  EXPECT_NE(json.find("},\n    {\"id\": 8,"), std::string::npos);
  EXPECT_NE(json.find("\"speed\": 0.25"), std::string::npos);
  EXPECT_EQ(json.find("HEAD"), std::string::npos) << "the head is not an entity";
  EXPECT_NE(json.find("\"enemyShotHead\": [\n    {\"id\": 3,"), std::string::npos);
  EXPECT_NE(json.find("\"leader\": 3, \"owner\": 0}\n  ],"), std::string::npos);
  EXPECT_NE(json.find("\"MissileList\": [],"), std::string::npos);
}

// Names resolve in three forms: top-level variables ("Score"), dotted Record.field names, and bare
// field names such as "x" or "railCount", which reach fields of the records listed. Each expected
// value is exact in float, such as 37.25 and -4.5, so the equality holds after the round trip.
TEST(GameRecords, SetReachesTopLevelVariablesAndTheFieldsOfWholeRecords) {
  auto state = std::make_unique<State>();
  State& s = *state;
  struct Case {
    const char* name;
    const char* value;
    const void* target;
    bool isFloat;
    double expected;
  } cases[] = {
      {"Score", "42", &s.shared.Score, false, 42},
      {"LaserGauge", "37.25", &s.shared.LaserGauge, true, 37.25},
      {"BossBarY", "-30", &s.shared.BossBarY, true, -30},
      {"DirectorStep", "5", &s.game.GameWorld.DirectorStep, false, 5},
      {"CameraPitch", "135", &s.game.GameWorld.CameraPitch, true, 135},
      {"scriptClock0", "-150", &s.game.GameWorld.scriptClock0, false, -150},
      {"MenuCursor", "2", &s.game.TitleState.MenuCursor, false, 2},
      {"MusicStarted", "1", &s.game.MusicStarted, false, 1},
      {"PlayerShip.y", "-18", &s.game.GameWorld.PlayerShip.y, true, -18},
      {"x", "3.5", &s.game.GameWorld.PlayerShip.x, true, 3.5},
      {"state", "2", &s.game.GameWorld.PlayerShip.state, false, 2},
      {"PlayCameraDepth", "-4.5", &s.game.GameWorld.PlayerShip.PlayCameraDepth, true, -4.5},
      {"ShipSelect.cameraX", "-16.5", &s.game.ShipSelect.cameraX, true, -16.5},
      {"railCount", "20", &s.game.ShipSelect.railCount, false, 20},
      {"RankingScreen.fade", "255", &s.game.RankingScreen.fade, false, 255},
  };
  for (const Case& c : cases) {
    std::string error;
    ASSERT_TRUE(SetStateVariable(s.View(), c.name, c.value, error)) << c.name << ": " << error;
    // Reads the target back as a float or an int as the row says, then widens it to double for an
    // exact comparison.
    const double got = c.isFloat ? *static_cast<const float*>(c.target)
                                 : *static_cast<const int*>(c.target);
    EXPECT_EQ(got, c.expected) << c.name;
  }
}

// Tables, lists, matrices and whole records are all known names, but setting any of them must fail
// with an error containing "cannot set".
TEST(GameRecords, TablesListsAndMatricesAreNamedButNotSettable) {
  auto state = std::make_unique<State>();
  for (const char* name : {"RankingTable", "TownMap", "SinTable", "enemyHead", "ShotList",
                           "Clouds", "InterludeShipMatrix", "PlayerShip.world", "ShipSelect",
                           "launchZ"}) {
    std::string error;
    EXPECT_TRUE(HasStateVariable(state->View(), name)) << name;
    EXPECT_FALSE(SetStateVariable(state->View(), name, "1", error)) << name;
    EXPECT_NE(error.find("cannot set"), std::string::npos) << error;
  }
  std::string error;
  // A known record followed by an unknown field is not a name at all.
  EXPECT_FALSE(HasStateVariable(state->View(), "PlayerShip.nothing"));
  // A value with trailing characters is refused as a whole, so Score keeps the zero it was built
  // with.
  EXPECT_FALSE(SetStateVariable(state->View(), "Score", "4x", error));
  EXPECT_EQ(state->shared.Score, 0);
}

}  // namespace
