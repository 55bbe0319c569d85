/*
 * Scatters the cloud puffs at random, sinks them a little each step and draws them as
 * camera-facing quads. They only show once the scenery camera is low enough. Each puff keeps its
 * scattered x, y and size; drift adds a sinking offset, and a puff that has sunk too far restarts
 * at the top. ScatterClouds must run before the first drift or draw, since nothing else gives the
 * puffs their places. DriftClouds and DrawClouds both do nothing while the clouds are out of view.
 */
#include "stage/CloudLayer.h"

#include "game/DrawContext.h"
#include "game/GameWorld.h"
#include "game/SharedState.h"
#include "gfx/AssetSlots.h"
#include "gfx/Drawing.h"
#include "gfx/GraphicsDevice.h"
#include "gfx/Placement.h"
#include "platform/system/Random.h"
#include "stage/Director.h"

namespace {

constexpr float kCloudAltitude = -500.0f;  // world z of the main layer
constexpr float kHazeAltitude = -850.0f;   // world z of the thin haze above it
constexpr float kHazeDepthScale = 20.0f;
constexpr float kCloudsBelowDepth = -400.0f;  // camera z (CameraDepth − 80) under which they show
constexpr float kSinkLimit = -500.0f;
constexpr float kReentryY = 500.0f;

// For a non-negative draw, % 1000 − 500 gives −500..499 and % 50 + 100 gives scales 100..149.
float RandomSpread() { return float(Random() % 1000 - 500); }
float RandomScale() { return float(Random() % 50 + 100); }

// The camera's rotation is scaled, then the translation row is overwritten, so the quad faces the
// camera at (x, y, z).
D3DXMATRIX PuffWorld(const D3DXMATRIX& billboard, float sx, float sy, float sz, float x, float y,
                     float z) {
  D3DXMATRIX scaling;
  D3DXMatrixScaling(&scaling, sx, sy, sz);
  D3DXMATRIX world = billboard * scaling;
  world._41 = x;
  world._42 = y;
  world._43 = z;
  return world;
}

void DrawPuff(GraphicsDevice& graphics, int quad, int texture, const D3DXMATRIX& world) {
  graphics.SetWorld(world);
  graphics.DrawQuad(quad, texture);
}

void DrawCloudPuff(GraphicsDevice& graphics, const D3DXMATRIX& billboard, const CloudPuff& puff,
                   bool closingClimb) {
  // Drift is added only here; the stored y keeps its scattered value until the puff restarts at
  // the top.
  const float y = puff.y + puff.drift;
  const D3DXMATRIX main =
      PuffWorld(billboard, puff.scaleX, puff.scaleY, puff.scaleZ, puff.x, y, kCloudAltitude);
  // Under the Settle command each puff is drawn once with the sunlit texture and gets no haze
  // copy.
  if (closingClimb) {
    DrawPuff(graphics, QuadSlot::White, TextureSlot::SunlitSmoke, main);
    return;
  }
  DrawPuff(graphics, QuadSlot::White, TextureSlot::Smoke, main);
  DrawPuff(graphics, QuadSlot::Haze, TextureSlot::Smoke,
           PuffWorld(billboard, puff.scaleX, puff.scaleY, kHazeDepthScale, puff.x, y,
                     kHazeAltitude));
}

// Soft puffs overlap: they are tested against the town but write no depth, and keep their
// feathered edges (no alpha test).
void BeginCloudStates(GraphicsDevice& graphics) {
  graphics.DisableFog();
  graphics.SetLighting(false);
  graphics.SetAlphaTest(false);
  graphics.DepthReadOnly();
}

void EndCloudStates(GraphicsDevice& graphics) {
  graphics.DepthOn();
  graphics.SetAlphaTest(true);
  graphics.SetLighting(true);
}

}  // namespace

void ScatterClouds(GameWorld& world) {
  for (CloudPuff& puff : world.Clouds) {
    puff.x = RandomSpread();
    puff.y = RandomSpread();
    puff.scaleX = RandomScale();
    puff.scaleY = RandomScale();
    puff.scaleZ = RandomScale();
    puff.drift = 0.0f;
  }
}

bool CloudsInView(const GameWorld& world) {
  // The 80 is the scenery camera's set-back. For example, CameraDepth −330 gives −410, so the
  // clouds show; −300 gives −380, so they are hidden.
  return world.CameraDepth - 80.0f < kCloudsBelowDepth;
}

void DriftCloud(CloudPuff& puff) {
  // A puff at y 0 sinks one unit per call. After 500 calls y + drift is −500, which is not above
  // the limit, so the next call moves it to y 500 with drift 0.
  if (puff.y + puff.drift > kSinkLimit) {
    puff.drift -= 1.0f;
  } else {
    puff.y = kReentryY;
    puff.drift = 0.0f;
  }
}

void DrawClouds(const DrawContext& context) {
  const GameWorld& world = context.world;
  if (!CloudsInView(world)) return;
  const D3DXMATRIX billboard = CameraRotation(context.state.CameraMatrix);
  const bool closingClimb = CurrentStageCommand(world) == StageCommand::Settle;
  BeginCloudStates(context.graphics);
  for (const CloudPuff& puff : world.Clouds) {
    DrawCloudPuff(context.graphics, billboard, puff, closingClimb);
  }
  EndCloudStates(context.graphics);
}

void DriftClouds(GameWorld& world) {
  // While the clouds are hidden they do not move, so they pick up where they stopped.
  if (!CloudsInView(world)) return;
  for (CloudPuff& puff : world.Clouds) DriftCloud(puff);
}
