// The program's shared variables: the keyboard, the view and projection, the scene being run,
// the game phase and the player's counters, the HUD's animated values, the trigonometry tables
// and the ranking, and the sound's levels. One static instance, zero at start but for the sound's
// levels (full and unmuted); every value that is not zero at the start of a game is set by the
// code that starts it.
#pragma once

#include "input/GameKeys.h"
#include "input/KeyInput.h"
#include "platform/math/D3DXMath.h"
#include "player/BombPhase.h"
#include "scenes/RankingScreen.h"
#include "sound/SoundLevels.h"
#include "stage/StageData.h"

// The scene whose frame runs; the numbers are the state dump's.
enum class Scene : int { Title = 0, ShipSelect = 1, Game = 2, Ranking = 3 };

enum class GamePhase : int { Play = 0, Cleared = 1, GameOver = 2, Paused = 3 };

// Playing and cleared, the game goes on (the ship's life cycle, the laser gauge's refill); the
// game over and the pause hold it.
constexpr bool GameGoesOn(GamePhase phase) { return phase <= GamePhase::Cleared; }

// The game-over screen's two choices.
enum class MenuChoice : int { Continue = 0, End = 1 };

// Whose game the game scene shows: the player's, or one played again from its replay, asked for
// or as the title's demo. The HUD marks the last two.
enum class Showing : int { Play = 0, Replay = 1, Demo = 2 };

struct SharedState {
  KeyInput Keys;  // KeyState and HoldCounters
  D3DXMATRIX ViewMatrix;
  D3DXMATRIX CameraMatrix;  // the inverse of ViewMatrix
  D3DXMATRIX ProjectionMatrix;
  int QuitRequest;  // 1 = destroy the window after this frame
  ::Scene Scene;
  ::GamePhase GamePhase;
  ::BombPhase BombPhase;
  int Score;        // in hundreds of points
  int ShownScore;   // the HUD's count-up towards Score × 100, held to eight digits
  int Lives;        // spare ships; −1 = game over
  int BombStock;
  ::StageId StageId;
  int ClearTargetsRequest;  // 1 = the title clears all ten render targets once
  int StartLives;
  int StartBombs;
  float SinTable[360];  // whole degrees
  float CosTable[360];
  int HudAlpha;    // 0–255
  int PauseAlpha;  // 0–255, the end-of-play overlays
  int MissileCooldown;
  float LaserGauge;     // 0–100
  int LaserGaugeEmpty;  // 1 = locked until full
  ::MenuChoice MenuChoice;
  int ShownGauge;       // the laser gauge on screen, one step a frame towards LaserGauge
  int GaugeScroll;      // 0–199
  float BossBarScroll;  // 0–400
  float BossBarY;       // screen y of the boss gauge; −30 hides it
  float BossBarFill;    // 0–1, shown
  float BossGaugeTarget;  // 0–1, hp / maxHp of the boss
  int LastBossPresent;
  RankEntry RankingTable[kRankCount];  // best first
  int ShipModel;       // mesh of the chosen ship, 25 or 27
  int ShowHitSpheres;  // 1 draws every hit sphere
  ::SoundLevels SoundLevels;  // the music's and the effects' volumes and the mute
  ::KeyBindings KeyBindings;  // the keyboard key and the pad button of each game key
  ::Showing Showing;
};

extern SharedState TheSharedState;

// Hands every member to visit(name, member) under its own name, in order; the headless runner
// reads and writes the state through it.
template <typename Visit>
void VisitSharedState(SharedState& s, Visit&& visit) {
  visit("KeyState", s.Keys.KeyState);
  visit("HoldCounters", s.Keys.HoldCounters);
  visit("ViewMatrix", s.ViewMatrix);
  visit("CameraMatrix", s.CameraMatrix);
  visit("ProjectionMatrix", s.ProjectionMatrix);
  visit("QuitRequest", s.QuitRequest);
  visit("Scene", s.Scene);
  visit("GamePhase", s.GamePhase);
  visit("BombPhase", s.BombPhase);
  visit("Score", s.Score);
  visit("ShownScore", s.ShownScore);
  visit("Lives", s.Lives);
  visit("BombStock", s.BombStock);
  visit("StageId", s.StageId);
  visit("ClearTargetsRequest", s.ClearTargetsRequest);
  visit("StartLives", s.StartLives);
  visit("StartBombs", s.StartBombs);
  visit("SinTable", s.SinTable);
  visit("CosTable", s.CosTable);
  visit("HudAlpha", s.HudAlpha);
  visit("PauseAlpha", s.PauseAlpha);
  visit("MissileCooldown", s.MissileCooldown);
  visit("LaserGauge", s.LaserGauge);
  visit("LaserGaugeEmpty", s.LaserGaugeEmpty);
  visit("MenuChoice", s.MenuChoice);
  visit("ShownGauge", s.ShownGauge);
  visit("GaugeScroll", s.GaugeScroll);
  visit("BossBarScroll", s.BossBarScroll);
  visit("BossBarY", s.BossBarY);
  visit("BossBarFill", s.BossBarFill);
  visit("BossGaugeTarget", s.BossGaugeTarget);
  visit("LastBossPresent", s.LastBossPresent);
  visit("RankingTable", s.RankingTable);
  visit("ShipModel", s.ShipModel);
  visit("ShowHitSpheres", s.ShowHitSpheres);
  visit("SoundLevels", s.SoundLevels);
  visit("KeyBindings", s.KeyBindings);
  visit("Showing", s.Showing);
}
