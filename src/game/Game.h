// The game object: the title's state, the hangar, the world of the game itself, the HUD and the
// ranking scene, and the two flags that make every new game start its music and HUD fade-in.
#pragma once

#include "game/GameWorld.h"
#include "game/Hud.h"
#include "scenes/RankingScreen.h"
#include "scenes/ShipSelect.h"
#include "scenes/TitleState.h"

struct Game {
  ::TitleState TitleState;
  ::ShipSelect ShipSelect;
  ::GameWorld GameWorld;
  ::Hud Hud;
  ::RankingScreen RankingScreen;
  int MusicStarted;  // 1 once this game's music has been started
  int FadeInDone;    // 1 once HudAlpha has reached 255 in this game
};

extern Game TheGame;

// Hands every member to visit(name, member) under the names the game's code uses: the title's
// fields and the world's members by their own names, the other records whole. The HUD has no
// fields of its own, so it is handed as an empty record.
template <typename Visit>
void VisitGame(Game& g, Visit&& visit) {
  VisitTitleState(g.TitleState, visit);
  visit("ShipSelect", g.ShipSelect);
  VisitGameWorld(g.GameWorld, visit);
  visit("Hud", g.Hud);
  visit("RankingScreen", g.RankingScreen);
  visit("MusicStarted", g.MusicStarted);
  visit("FadeInDone", g.FadeInDone);
}
