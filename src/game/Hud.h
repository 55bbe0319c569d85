// The HUD: the two side panels framing the 450-pixel play area, the score with its count-up,
// lives and bombs, the homing-laser gauge, the boss gauge, and the pause, cleared and game-over
// overlays. Its animated values live in SharedState; the panel glow is its own.
#pragma once

#include <array>
#include <cstdint>

struct GraphicsDevice;
struct SharedState;

struct Hud {
  // The left panel's pulse: 0 … 255, rising or falling; it lasts the whole run.
  static int GlowLevel;
  static int GlowFalling;

  // Whether DrawPanels, as things stand, covers the screen left and right of the play area with
  // fully opaque pixels: the HUD at full opacity over panel pictures without a clear texel.
  static bool PanelsHideTheSides(const GraphicsDevice& graphics, const SharedState& state);

  // One frame of the HUD's moving values, in the order they are shown: the glow, the score's
  // count-up, the laser gauge, the end screens' fade and the boss gauge.
  static void Update(SharedState& state);
  // Every element for the current GamePhase, inside the frame's open sprite batch.
  void Draw(GraphicsDevice& graphics, const SharedState& state) const;

  void DrawPanels(GraphicsDevice& graphics, const SharedState& state) const;
  void DrawScoreBox(GraphicsDevice& graphics, const SharedState& state) const;
  void DrawLaserGauge(GraphicsDevice& graphics, const SharedState& state) const;
  void DrawBossGauge(GraphicsDevice& graphics, const SharedState& state) const;
  void DrawEndScreen(GraphicsDevice& graphics, const SharedState& state) const;
  void DrawPausePicture(GraphicsDevice& graphics, const SharedState& state) const;
  // REPLAY or DEMO over the play area's top while a replay plays, in every stage.
  static void DrawShowingMark(GraphicsDevice& graphics, const SharedState& state);
};

// The eight digits a number is shown with, leading zeros first (123 → 0,0,0,1,2,3,0,0 for
// 12300).
std::array<int, 8> EightDigits(int value);
// The points the HUD counts up to for a Score (kept in hundreds): the points the ranking gives
// it, held to the eight digits the HUD draws them with.
int ShownPointsOf(int score);
// One frame of the score's count-up towards target.
int CountUpScore(int shown, int target);
