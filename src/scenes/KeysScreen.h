// The key page: opened from the options screen's KEYS row, over the same panel, it lists each game
// key with its keyboard key and its pad button. Enter on a row waits for the next key or pad
// button, which the game key then stands on (a key already taken swaps); Escape cancels the wait.
// A further row puts every key back as a new game has it, and the button below closes the page.
#pragma once

#include "input/GameKeys.h"

struct DrawContext;
struct GameContext;
struct TitleState;

void KeysPageInput(GameContext& ctx);
// Hands the page the key or button just pressed. While a row waits it is bound to the row's game
// key, or the wait is cancelled by Escape; true then, and the press is the page's. False while
// no row waits.
bool TakeKeyForBinding(TitleState& t, KeyBindings& bindings, BindingKind kind, int code);
// Inside the title's open sprite batch.
void DrawKeysPage(const DrawContext& ctx);
