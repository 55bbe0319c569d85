// The program's shared variables: the keyboard, the view and projection, the scene being run,
// the game phase and the player's counters, the HUD's animated values, the trigonometry tables
// and the ranking. One static instance, zero at start; every value that is not zero at the start
// of a game is set by the code that starts it.
#pragma once

#include "input/KeyInput.h"
#include "platform/math/D3DXMath.h"
#include "scenes/RankingScreen.h"

struct SharedState {
  KeyInput Keys;  // KeyState and HoldCounters
  D3DXMATRIX ViewMatrix;
  D3DXMATRIX CameraMatrix;  // the inverse of ViewMatrix
  D3DXMATRIX ProjectionMatrix;
  int QuitRequest;  // 1 = destroy the window after this frame
  int Scene;        // 0 title, 1 ship select, 2 game, 3 ranking
  int GamePhase;    // 0 play, 1 cleared, 2 game over, 3 paused
  int BombPhase;    // 0 none, 1 in flight, 2 explosion running, 3 damage pulse pending
  int Score;        // in hundreds of points
  int ShownScore;   // the HUD's count-up towards Score × 100, held to eight digits
  int Lives;        // spare ships; −1 = game over
  int BombStock;
  int StageId;  // 0 base run, 1 interlude, 2 town run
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
  int MenuChoice;       // game-over menu: 0 continue, 1 end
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
}
