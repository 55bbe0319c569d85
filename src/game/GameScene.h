// The game scene: set up once at program start, one frame while Scene is 2, the keys of the
// end-of-play screens, and the return to the title that resets a finished game.
#pragma once

#include <cstdint>

struct GameContext;
struct SharedState;

// Once at start-up; seed feeds the game's random generator (the game passes the clock, the
// headless runner its --seed).
void InitGameScene(GameContext& ctx, std::uint32_t seed);
void RunGameFrame(GameContext& ctx);
void GameMenuKeys(GameContext& ctx);
// The pause with its picture, as Escape in play, the window menu's suspend and the window losing
// the focus in play all make it; Escape resumes it.
void PauseGame(SharedState& s);
void ReturnToTitle(GameContext& ctx);
