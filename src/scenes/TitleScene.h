// The title scene (Scene 0): once per run the intro, in which the logo fades in and out over
// the loading picture, then the title picture with its menu of Start, Option, Rank and End.
// Start swirls the title away into the hangar, Rank fades to the ranking, Option opens the
// options screen over the title, End closes the program.
#pragma once

struct GameContext;
struct SharedState;
struct TitleState;

// The title's menu is up and waiting for the player: the intro is over, nothing is chosen and
// the options are closed.
bool OnLiveTitleMenu(const SharedState& s, const TitleState& t);

// One whole title frame: the intro or the menu, then the picture.
void RunTitleFrame(GameContext& ctx);
// The frame's logic alone: the intro's step, the music, the running exit transition or the
// keys of the menu or the options screen.
void UpdateTitle(GameContext& ctx);
// The menu's keys: Up and Down move the cursor (wrapping), Enter chooses.
void TitleMenuInput(GameContext& ctx);
