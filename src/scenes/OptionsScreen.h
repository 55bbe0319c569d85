// The options screen: a panel over the title on which the player sets the lives (1–5) and
// bombs (0–5) a game starts with, sees what a continue costs, sets the music's and the effects'
// volumes (0–100 % in steps of 10, heard at once) and opens the key page (scenes/KeysScreen).
// It takes every key while it is open and closes with Enter on its bottom row, copying the lives
// and bombs into the game at once.
#pragma once

#include <string>

#include "platform/gl/D3DTypes.h"

struct DrawContext;
struct GameContext;
struct GraphicsDevice;

// The panel's colours: its chosen row, its other rows, and its notes (the continue's cost).
inline constexpr D3DCOLOR kPanelRowChosen = 0xFFFFFFFFu;
inline constexpr D3DCOLOR kPanelRowOther = 0x64FFFFFFu;
inline constexpr D3DCOLOR kPanelNote = 0xFFFFC8C8u;
// The text of the rows under the continue line and of the key page, 0.6 times the panel's size.
inline constexpr float kPanelSmallText = 0.6f;
// The panel, and its closing button at its foot.
void DrawPanel(GraphicsDevice& g);
void DrawPanelCloseButton(GraphicsDevice& g, D3DCOLOR colour);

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
