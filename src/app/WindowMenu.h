// The window's menu: its five commands with their labels and Ctrl+Shift accelerators, the rule
// that says when each may be used, what each does, and the about box. The rule is asked both
// when a menu opens (to gray the items) and for every command that arrives, from the menu or
// from the keys, since full screen has no menu to gray anything.
#pragma once

#include <vector>

#include "platform/system/WindowUi.h"

struct App;
struct SharedState;
struct TitleState;

enum MenuCommand : int {
  kSuspendCommand = 40001,  // 中断: pause the game
  kTitleCommand = 40002,    // タイトル画面: back to the title
  kExitCommand = 40003,     // 終了: close, as the window's close button does
  kOptionsCommand = 40004,  // オプション: the options screen over the title
  kAboutCommand = 40005,    // バージョン情報: the about box
};

// The menu bar: ファイル (中断, タイトル画面, 終了), システム (オプション), ヘルプ (バージョン情報).
std::vector<MenuSpec> GameMenus();
AboutBoxSpec GameAboutBox();

// The command of Ctrl+Shift+L, T, X, O or V; 0 for any other key.
int AcceleratorCommand(int virtualKey, bool control, bool shift);

// Suspend and title only in play outside the interlude; options only on the live title menu
// with no choice running and the options screen closed; exit and about always.
bool CommandEnabled(int command, const SharedState& state, const TitleState& title);

// Carries a command out if CommandEnabled allows it; false when it was refused.
bool RunCommand(App& app, int command);
// The window's close button, Ctrl+Shift+X and the exit item: in a window, only after
// "終了してよろしいですか？" is answered OK; in full screen at once.
void AskToClose(App& app);
