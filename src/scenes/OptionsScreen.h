// The options screen: a panel over the title on which the player sets the lives (1–5) and
// bombs (0–5) a game starts with, sees what a continue costs, and sets the music's and the
// effects' volumes (0–100 % in steps of 10, heard at once). It takes every key while it is open
// and closes with Enter on its bottom row, copying the lives and bombs into the game at once.
#pragma once

#include <string>

struct DrawContext;
struct GameContext;

inline constexpr int kMinStartLives = 1, kMaxStartLives = 5;
inline constexpr int kMinStartBombs = 0, kMaxStartBombs = 5;

void OptionsInput(GameContext& ctx);
// Inside the title's open sprite batch.
void DrawOptions(const DrawContext& ctx);

// The score a continue costs as the screen shows it: the stored score loses half the start
// lives and bombs in hundreds, and the shown score is 100 times the stored one.
int ContinueCost(int startLives, int startBombs);
// The screen's lines with their numbers filled in.
std::string LivesText(int startLives);
std::string BombsText(int startBombs);
std::string ContinueCostText(int startLives, int startBombs);
std::string VolumeText(int percent);
