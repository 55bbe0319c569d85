/*
 * Each interlude frame, the update runs the shared clock and stores the ship's world matrix, built
 * from the clock, in the game world. The draw pass then lays a 9 × 9 field of ground tiles round
 * the launch site and draws the ship unlit from that stored matrix. The draw only reads what the
 * last update stored.
 */
#include "stage/Interlude.h"

#include <numbers>

#include "game/DrawContext.h"
#include "game/GameContext.h"
#include "game/GameWorld.h"
#include "game/SharedState.h"
#include "gfx/AssetSlots.h"
#include "gfx/GraphicsDevice.h"
#include "stage/ScrollWindow.h"
#include "stage/StageData.h"
#include "stage/StageGlobals.h"

namespace {

constexpr int kGroundCellsEachSide = 4;  // a 9 × 9 field of ground round the launch site
constexpr float kShipStartZ = -60.0f;
constexpr float kShipClimbPerTimerUnit = 5.0f;

// Only the centre cell (0, 0) holds the launch site; the other 80 cells are sand.
int GroundMesh(int i, int j) { return i == 0 && j == 0 ? MeshSlot::LaunchSite : MeshSlot::Sand; }

void DrawGround(GraphicsDevice& graphics) {
  for (int i = -kGroundCellsEachSide; i <= kGroundCellsEachSide; ++i) {
    for (int j = -kGroundCellsEachSide; j <= kGroundCellsEachSide; ++j) {
      graphics.SetWorld(ComposeWorld({kTileScale, kTileScale, kTileScale}, {0, 0, 0},
                                     {float(i) * kCellSize, float(j) * kCellSize, 0.0f}));
      graphics.DrawMesh(GroundMesh(i, j));
    }
  }
}

void DrawRisingShip(const DrawContext& context) {
  GraphicsDevice& graphics = context.graphics;
  graphics.SetLighting(false);
  graphics.SetWorld(context.world.InterludeShipMatrix);
  graphics.DrawMesh(context.state.ShipModel);
}

}  // namespace

// z is 5 × timer − 60. At timer 0 the ship stands at −60, and at −140 it has climbed to 5 × −140 −
// 60 = −760.
D3DXMATRIX InterludeShipWorld(float interludeTimer) {
  return ComposeWorld({1.0f, 1.0f, 1.0f}, {-std::numbers::pi_v<float> / 2, 0.0f, 0.0f},
                      {0.0f, 0.0f, kShipClimbPerTimerUnit * interludeTimer + kShipStartZ});
}

void UpdateInterlude(GameContext& context) {
  StepInterludeTimer(context);
  // The clock is read after this frame's step. If that step started the town run, the clock was
  // put back to 0, so the matrix returns to z −60.
  context.world.InterludeShipMatrix = InterludeShipWorld(TheStageGlobals.InterludeTimer);
}

void DrawInterlude(const DrawContext& context) {
  DrawGround(context.graphics);
  DrawRisingShip(context);
}
