/*
 * Runs the hangar one frame at a time. RunShipSelectFrame reads the keys, advances the glide or
 * the launch, poses the camera, turns the base, places the ships, draws, starts the music and,
 * once the launch has set Scene to Game, hands over. State lives in the ShipSelect record and in
 * TheSceneGlobals, where SelectStarted marks a visit's first frame. The first-frame checks in
 * RunShipSelectFrame and DrawHangar must see SelectStarted at 0 before StartTheHangar sets it.
 */
#include "scenes/ShipSelectScene.h"

#include "game/DrawContext.h"
#include "game/Game.h"
#include "game/GameContext.h"
#include "game/SharedState.h"
#include "gfx/AssetSlots.h"
#include "gfx/GraphicsDevice.h"
#include "gfx/Placement.h"
#include "gfx/Projection.h"
#include "platform/system/Random.h"
#include "platform/system/VirtualKeys.h"
#include "scenes/MenuRows.h"
#include "scenes/SceneGlobals.h"
#include "scenes/ScreenDrawing.h"
#include "sound/CueTable.h"
#include "sound/SoundPlayer.h"

namespace {

constexpr float kShipY = 0.5f;
// A switch starts the camera's glide 19 units short of the new ship.
constexpr float kGlideStartFirst = 2.5f;
constexpr float kGlideStartSecond = -13.5f;
constexpr float kGlideStep = 0.1f;

// All 20 lights take 80 frames; the flames and the run start only after the last is lit.
constexpr int kRailLights = 20;
constexpr int kRailTicks = 4;  // frames a rail light takes
// Both grow from zero, one step a frame: the width reaches 0.1 in 20 frames and the length 0.75 in
// 15, after which the flames jitter instead.
constexpr float kFlameWidth = 0.1f, kFlameWidthStep = 0.005f;
constexpr float kFlameLength = 0.75f, kFlameLengthStep = 0.05f;
// Speed grows by 0.01 a frame and z by the speed, so after n frames of the run z is 0.01 ×
// n(n+1)/2. That is about 374 frames to reach 700 and about 141 to pass 100.
constexpr float kRunEnd = 700.0f;
constexpr float kAcceleration = 0.01f;  // per frame, per frame
constexpr float kCameraLiftsAfter = 100.0f;
// Per ship: while the chosen ship's z is at most this, the banner fades in by 3 a frame (255 in 85
// frames), then fades out again.
constexpr float kBannerFadesAfter[2] = {300.0f, 200.0f};
constexpr int kBannerStep = 3;
constexpr float kSpinStep = 0.2f;  // degrees a frame

constexpr int kDecideLayers = 5;  // played five times over itself

constexpr int kNamePlates[2] = {TextureSlot::FirstShipPlate, TextureSlot::SecondShipPlate};
constexpr long kNamePlateWidth[2] = {443, 463};
constexpr float kNamePlateX[2] = {342.0f, 312.0f};

D3DXMATRIX RotationY(float a) {
  D3DXMATRIX m;
  D3DXMatrixRotationY(&m, a);
  return m;
}

D3DXMATRIX RotationZ(float a) {
  D3DXMATRIX m;
  D3DXMatrixRotationZ(&m, a);
  return m;
}

// The camera rides behind and above the chosen ship and looks at where it stood before its run.
void PlaceHangarCamera(SharedState& state, const ShipSelect& s) {
  const D3DXMATRIX& placement = s.shipPlacement[s.selection];
  // The eye sits at cameraX, so during the glide it looks at the ship from one side.
  const D3DXVECTOR3 eye(s.cameraX, s.cameraRise + 8, s.cameraFollow - 10);
  // Only the placement's translation row is used, so the plain Translation set on a visit's first
  // frame gives the same target as ShipOnRail.
  const D3DXVECTOR3 target(placement._41, placement._42 + s.cameraRise,
                           placement._43 + s.cameraFollow);
  const D3DXVECTOR3 up(0, 1, 0);
  D3DXMatrixLookAtLH(&state.ViewMatrix, &eye, &target, &up);
  state.ProjectionMatrix = GameProjection();
}

// The light comes from 10 units below where the view puts it.
void UseHangarView(const DrawContext& ctx) {
  GraphicsDevice& g = ctx.graphics;
  const D3DXMATRIX& view = ctx.state.ViewMatrix;
  g.SetView(view);
  g.SetProjection(ctx.state.ProjectionMatrix);
  const D3DXCOLOR white(1, 1, 1, 0);
  g.SetDirectionalLight(0, D3DXVECTOR3(view._41, view._42 - 10, view._43), white, white, white);
}

void TurnTheBase(SceneGlobals& globals) {
  if (globals.HangarSpin < 360) {
    globals.HangarSpin += kSpinStep;
  } else {
    globals.HangarSpin = 0;
  }
}

// A ship stands on its rail until the rail lights have all run up it; the camera follows where
// it stood.
D3DXMATRIX ShipOnRail(const ShipSelect& s, int k) {
  return RotationX(D3DX_PI / 2) * Translation(kShipX[k], kShipY, s.launchZ[k]);
}

void PlaceShips(ShipSelect& s) {
  // Once all 20 lights are on, the poses freeze; the run then shows in the camera only through
  // cameraRise and cameraFollow.
  if (s.railCount >= kRailLights) return;
  for (int k = 0; k < 2; ++k) s.shipPlacement[k] = ShipOnRail(s, k);
}

void DrawMesh(GraphicsDevice& g, int slot, const D3DXMATRIX& world) {
  g.SetWorld(world);
  g.DrawMesh(slot);
}

// Every mesh goes through the device once, out of sight behind the camera, before it is needed.
void WarmUpMeshes(GraphicsDevice& g) {
  for (int slot = 0; slot < GraphicsDevice::kMeshSlots; ++slot) {
    // cameraFollow only grows, so every eye has z at least −10 and z −50 is behind it.
    DrawMesh(g, slot, Translation(0, 0, -50));
  }
}

void DrawBackdrop(GraphicsDevice& g) {
  g.SetLighting(false);
  DrawMesh(g, MeshSlot::Galaxy, Scaling(1000, 1000, 1000));
  DrawMesh(g, MeshSlot::DistantBase,
           Scaling(200, 200, 200) * RotationY(TheSceneGlobals.HangarSpin * kDegreesToRadians) *
               Translation(0, -100, 900));
  g.SetLighting(true);
}

void DrawHangarAndShips(GraphicsDevice& g, const ShipSelect& s) {
  const D3DXMATRIX standing = Scaling(3, 3, 3) * RotationX(D3DX_PI / 2);
  DrawMesh(g, MeshSlot::HangarDeck, standing * Translation(-5.5f, -4, 0));
  for (int i = 0; i <= 8; ++i) {
    for (float x : kShipX) {
      DrawMesh(g, MeshSlot::RailSegment, standing * Translation(x, -1, 8 + 4.0f * i));
    }
  }
  for (int k = 0; k < 2; ++k) DrawMesh(g, kShipModels[k], ShipOnRail(s, k));
}

void DrawBeam(GraphicsDevice& g, int texture, const D3DXMATRIX& world) {
  g.SetWorld(world);
  g.DrawQuad(QuadSlot::White, texture);
}

// Lights run up both sides of the chosen ship's rail, two units apart, one more every 4 frames.
void DrawRailLights(GraphicsDevice& g, const ShipSelect& s) {
  const float c = kShipX[s.selection];
  const D3DXMATRIX lying = RotationX(D3DX_PI / 2);
  for (int j = 0; j < 2; ++j) {
    const float sign = j == 0 ? 1.0f : -1.0f;
    // There are railCount + 1 rows at z 0 to 2 × railCount; with all 20 lit, the last row is at z
    // 40, level with the last rail segment.
    for (int i = 0; i <= s.railCount; ++i) {
      const float z = 2.0f * i;
      DrawBeam(g, TextureSlot::BlueRedBeam,
               Scaling(1, 3, 1) * lying * RotationY(sign * D3DX_PI / 4) *
                   RotationZ(-sign * D3DX_PI / 3) * Translation(c - 2.5f + 5.0f * j, 0.5f, z));
      DrawBeam(g, TextureSlot::BlueBeam,
               Scaling(0.2f, 2, 1) * lying * Translation(c - 1.5f + 3.0f * j, 0, z));
      DrawBeam(g, TextureSlot::BlueBeam,
               Scaling(0.1f, 1, 1) * lying * RotationY(D3DX_PI / 2) * RotationX(-D3DX_PI / 6) *
                   Translation(c, 0, z));
    }
  }
}

void DrawFlames(GraphicsDevice& g, const ShipSelect& s) {
  const float c = kShipX[s.selection];
  const float z = s.launchZ[s.selection] - 5.5f + s.flameJitter;
  // Before ignition, the width and length are 0, so the scale flattens these quads to nothing,
  // although they are drawn every frame.
  const D3DXMATRIX shape = Scaling(s.flameWidth, s.flameLength, 0.1f) * RotationX(D3DX_PI / 2);
  for (float side : {0.6f, -0.6f}) {
    g.SetWorld(shape * Translation(c + side, 0.4f, z));
    g.DrawQuad(QuadSlot::LargeWhite, TextureSlot::BlueRedFlame);
  }
}

void DrawGlowingParts(GraphicsDevice& g, const ShipSelect& s) {
  g.SetLighting(false);
  g.SetAdditiveBlend();
  // Depth is tested but not written, so the additive glow never hides what lies behind it; the
  // states are put back before the sprites.
  g.DepthReadOnly();
  if (s.launched && s.railCount > 0) DrawRailLights(g, s);
  DrawFlames(g, s);
  g.DepthOn();
  g.SetAlphaBlend();
  g.SetLighting(true);
}

void DrawPlates(GraphicsDevice& g, const ShipSelect& s) {
  if (!g.BeginSprites()) return;
  g.SetAlphaBlend();
  const int k = s.selection;
  PutPicture(g, kNamePlates[k], kNamePlateX[k], 457, kNamePlateWidth[k], 103, kOpaqueWhite);
  PutPicture(g, TextureSlot::GameStartBanner, 144, 200, 512, 128, WhiteWithAlpha(s.bannerAlpha));
  g.EndSprites();
}

// The hangar's first frame also sends every mesh through the device once.
void DrawHangar(const DrawContext& ctx) {
  GraphicsDevice& g = ctx.graphics;
  const ShipSelect& s = ctx.game.ShipSelect;
  UseHangarView(ctx);
  // A frame that cannot begin draws nothing and skips EndFrame; RunShipSelectFrame still presents.
  if (!g.BeginFrame(kOpaqueBlack)) return;
  if (TheSceneGlobals.SelectStarted == 0) WarmUpMeshes(g);
  DrawBackdrop(g);
  DrawHangarAndShips(g, s);
  DrawGlowingParts(g, s);
  DrawPlates(g, s);
  g.EndFrame();
}

// The hangar's music starts with its first frame.
void StartTheHangar(GameContext& ctx) {
  SceneGlobals& globals = TheSceneGlobals;
  if (globals.SelectStarted != 0) return;
  ctx.sound.PlayMusic(CueSlot::HangarMusic, 1);
  globals.SelectStarted = 1;
}

}  // namespace

void ReadShipSelectKeys(GameContext& ctx) {
  ShipSelect& s = ctx.game.ShipSelect;
  KeyInput& keys = ctx.state.Keys;
  if (ctx.window) keys.Refresh(*ctx.window);
  // Each switch is taken only toward the other ship, so it never restarts a glide, and neither
  // switch is taken after launch.
  if (keys.KeyTriggered(VK_LEFT, kMenuKeyRepeat) && s.selection == 1 && !s.launched) {
    ctx.sound.PlaySound(CueSlot::HangarTurn);
    s.selection = 0;
    s.cameraX = kGlideStartFirst;
  }
  if (keys.KeyTriggered(VK_RIGHT, kMenuKeyRepeat) && s.selection == 0 && !s.launched) {
    ctx.sound.PlaySound(CueSlot::HangarTurn);
    s.selection = 1;
    s.cameraX = kGlideStartSecond;
  }
  if (keys.KeyTriggered(VK_RETURN, kMenuKeyRepeat) && !s.launched) {
    for (int i = 0; i < kDecideLayers; ++i) ctx.sound.PlaySound(CueSlot::Decide);
    s.launched = 1;
  }
}

void UpdateShipSelect(GameContext& ctx) {
  ShipSelect& s = ctx.game.ShipSelect;
  // The glide and the launch never share a frame, and an accepted Enter waits here until cameraX
  // reaches the ship.
  if (s.selection == 0 && s.cameraX > kShipX[0]) {
    s.cameraX -= kGlideStep;
  } else if (s.selection == 1 && s.cameraX < kShipX[1]) {
    s.cameraX += kGlideStep;
  } else if (s.launched) {
    LaunchStep(ctx);
  }
}

void LaunchStep(GameContext& ctx) {
  ShipSelect& s = ctx.game.ShipSelect;
  if (++s.railTick % kRailTicks == 0) {
    if (s.railCount < kRailLights) ++s.railCount;
    s.railTick = 0;
  }
  if (s.railCount < kRailLights) return;

  if (s.flameWidth < kFlameWidth) s.flameWidth += kFlameWidthStep;
  if (s.flameLength < kFlameLength) {
    s.flameLength += kFlameLengthStep;
  } else {
    s.flameJitter = float(LooksRandom() % 5) * 0.1f;
  }
  const int k = s.selection;
  float& z = s.launchZ[k];
  // The check comes before this frame's move, so the frame that sets Scene to Game leaves z, the
  // camera and the banner as they were.
  if (z >= kRunEnd) {
    ctx.state.Scene = Scene::Game;
    return;
  }
  s.launchSpeed += kAcceleration;
  z += s.launchSpeed;
  if (z > kCameraLiftsAfter) {
    // Below z 100, cameraFollow grows exactly as z does, so the camera keeps pace; past it, the
    // camera climbs and falls behind.
    s.cameraRise += s.launchSpeed / 3;
    s.cameraFollow += s.launchSpeed / 10;
  } else {
    s.cameraFollow += s.launchSpeed;
  }
  if (z > kBannerFadesAfter[k]) {
    if (s.bannerAlpha > 0) s.bannerAlpha -= kBannerStep;
  } else if (s.bannerAlpha < 255) {
    s.bannerAlpha += kBannerStep;
  }
}

void HandOverToGame(GameContext& ctx) {
  ctx.state.ShipModel = kShipModels[ctx.game.ShipSelect.selection];
  ctx.game.ShipSelect = ShipSelect{};
  // The record is all zero again and SelectStarted is 0, so the next visit reruns the start poses,
  // the mesh warm-up and the music.
  TheSceneGlobals.SelectStarted = 0;
}

void RunShipSelectFrame(GameContext& ctx) {
  ShipSelect& s = ctx.game.ShipSelect;
  ReadShipSelectKeys(ctx);
  UpdateShipSelect(ctx);
  // On a visit's first frame the record is all zero; without these poses, PlaceHangarCamera, which
  // runs before PlaceShips, would aim at the origin.
  if (TheSceneGlobals.SelectStarted == 0) {
    for (int k = 0; k < 2; ++k) s.shipPlacement[k] = Translation(kShipX[k], kShipY, 0);
  }
  PlaceHangarCamera(ctx.state, s);
  TurnTheBase(TheSceneGlobals);
  PlaceShips(s);
  DrawHangar(ctx.Drawing());
  StartTheHangar(ctx);
  // The hand-over follows this frame's drawing, so the last hangar frame still shows the chosen
  // ship.
  if (ctx.state.Scene == Scene::Game) HandOverToGame(ctx);
  ctx.graphics.PresentFrame();
}
