// The base run's scenery: the sky, the dark shell round the base, the trench tiles with their
// sliding doors and turrets, the lamps, and the light at the way out that grows until the base
// gives way to the interlude.
#pragma once

struct DrawContext;
struct GameContext;
struct GameWorld;
struct SharedState;

// Catalogue slots the base run draws with.
inline constexpr int kBaseBackdropMesh = 98;  // X_File/back_graund.x
inline constexpr int kBaseShellMesh = 24;     // X_File/bb.x
inline constexpr int kBaseFloorMesh = 10;     // X_File/base.x
inline constexpr int kDoorUpMesh = 20;        // X_File/d_up.x
inline constexpr int kDoorDownMesh = 21;      // X_File/d_down.x
inline constexpr int kDoorLeftMesh = 22;      // X_File/d_left.x
inline constexpr int kDoorRightMesh = 23;     // X_File/d_right.x
inline constexpr int kBaseTurretMesh = 50;    // X_File/gyauru.x
inline constexpr int kBaseLightTexture = 52;  // Texture/light.png
inline constexpr int kExitLightQuad = 2;      // half size 4
inline constexpr int kLampQuad = 3;           // half size 1

// Base map values with a meaning of their own.
inline constexpr int kFloorCell = -3;       // floor, with the doors in the middle column
inline constexpr int kTurretHallCell = 12;  // gets the two turrets

// The slide the doors spring back to once shut, and how fast they close for each door cell in view.
inline constexpr float kDoorReopenOffset = 95.0f;
inline constexpr float kDoorClosingStep = 0.3f;

inline constexpr float kExitLightMaxSize = 500.0f;
inline constexpr float kExitLightGrowth = 5.0f;

// Before the scenery is drawn: the window moves on with the scroll, and once it has stopped at
// the end of the map the exit light grows while the game is on.
void AdvanceBaseWindow(GameWorld& world, const SharedState& state);
// The base under the scenery camera: the sky, the exit light, the shell, the tiles with their
// doors and turrets, and the lamps.
void DrawBase(const DrawContext& context);
// After the scenery: each door line in the window closes the doors a step, then past the end of
// the map the shell fades, and the base gives way to the interlude, leaving the player's weapons
// and the effects behind.
void CloseDoorsAndTestForTheEnd(GameContext& context);
