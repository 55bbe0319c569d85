/*
 * Runs the key page on the options panel: the input step moves a cursor over one row per game key,
 * then a Defaults row and a Close row, and Enter either resets every binding, closes the page, or
 * marks the row as waiting. While a row waits, KeysPageInput ignores the arrows and Enter, and the
 * next press goes through TakeKeyForBinding, which ends the wait and rebinds unless Escape
 * cancelled it. DrawKeysPage reads the same TitleState cursor and wait flag, so the prompt appears
 * only on the waiting row.
 */
#include "scenes/KeysScreen.h"

#include <SDL.h>

#include "game/Game.h"
#include "game/GameContext.h"
#include "game/SharedState.h"
#include "platform/system/VirtualKeys.h"
#include "scenes/MenuRows.h"
#include "scenes/OptionsScreen.h"
#include "scenes/ScreenDrawing.h"

namespace {

// Rows 0 to kGameKeyCount-1 are the game keys, so a row number can be cast straight to a GameKey;
// Defaults must come right after them, where DrawKeysPage puts it at RowY(kGameKeyCount).
static_assert(static_cast<int>(KeysRow::Defaults) == kGameKeyCount);
// RowBelow wraps from this row back to row 0, and RowAbove wraps from row 0 to it.
constexpr KeysRow kLastKeysRow = KeysRow::Close;

// The page's rows in the panel's smaller text, one under the other, with the keyboard's and the
// pad's columns to the right of the game keys' names.
constexpr float kHeadingY = 112, kFirstRowY = 140, kRowStep = 23;
constexpr float kNameX = 225, kKeyX = 335, kPadX = 478;
// A key's or button's name longer than this is drawn smaller, to stay within its column.
constexpr std::size_t kLettersAtFullSize = 7;
constexpr float kLongNameText = 0.45f;

void PutName(GraphicsDevice& g, float x, float y, const std::string& name, D3DCOLOR colour) {
  // An eight-letter name, one past kLettersAtFullSize, is drawn at 0.45 instead of 0.6.
  const float scale = name.size() > kLettersAtFullSize ? kLongNameText : kPanelSmallText;
  PutScaledText(g, x, y, scale, name, colour);
}

bool IsKeyRow(KeysRow row) {
  const int number = static_cast<int>(row);
  // The cursor can hold any number, so the range is checked before the row is treated as a game
  // key; Defaults, Close and numbers outside the enum fail.
  return number >= 0 && number < kGameKeyCount;
}

void ChooseKeysRow(TitleState& t, SharedState& s) {
  if (IsKeyRow(t.KeysCursor)) {
    // Only the flag is set here; the press that answers it arrives through TakeKeyForBinding.
    t.KeysWaiting = 1;
  } else if (t.KeysCursor == KeysRow::Defaults) {
    s.KeyBindings = DefaultKeyBindings();
  } else if (t.KeysCursor == KeysRow::Close) {
    // The cursor goes back to the first row, so the page opens at the top next time.
    t.KeysCursor = KeysRow{};
    t.KeysOpen = 0;
  }
}

// Row 0 sits at 140 and row 3 at 140 + 3 × 23 = 209; the Defaults row uses the row number that
// follows the last game key.
float RowY(int row) { return kFirstRowY + kRowStep * static_cast<float>(row); }

void DrawKeyRow(GraphicsDevice& g, const KeyBindings& bindings, GameKey key, bool waiting,
                D3DCOLOR colour) {
  const int index = static_cast<int>(key);
  const float y = RowY(index);
  PutScaledText(g, kNameX, y, kPanelSmallText, InfoOf(key).name, colour);
  if (waiting) {
    // The prompt takes the place of both the key column and the pad column.
    PutScaledText(g, kKeyX, y, kPanelSmallText, "PRESS A KEY", kPanelNote);
    return;
  }
  PutName(g, kKeyX, y, KeyLabel(bindings.scancodes[index]), colour);
  PutName(g, kPadX, y, PadButtonLabel(bindings.padButtons[index]), colour);
}

}  // namespace

void KeysPageInput(GameContext& ctx) {
  TitleState& t = ctx.game.TitleState;
  KeyInput& keys = ctx.state.Keys;
  // Without a window the key state is not refreshed, and the checks below read it as it already
  // is.
  if (ctx.window) keys.Refresh(*ctx.window);
  // The window's next key or pad button answers a waiting row.
  if (t.KeysWaiting) return;
  if (keys.KeyTriggered(VK_UP, kMenuKeyRepeat)) t.KeysCursor = RowAbove(t.KeysCursor, kLastKeysRow);
  if (keys.KeyTriggered(VK_DOWN, kMenuKeyRepeat)) {
    t.KeysCursor = RowBelow(t.KeysCursor, kLastKeysRow);
  }
  // The cursor has already moved in this frame, so Enter acts on the row reached by Up or Down.
  if (keys.KeyTriggered(VK_RETURN, kMenuKeyRepeat)) ChooseKeysRow(t, ctx.state);
}

bool TakeKeyForBinding(TitleState& t, KeyBindings& bindings, BindingKind kind, int code) {
  // With no waiting row the press is left for the caller to handle.
  if (!t.KeysWaiting) return false;
  // The wait ends before any rebinding, so every press, including Escape, ends it.
  t.KeysWaiting = 0;
  // Only a keyboard Escape cancels; a pad button whose code has the same number is bound like any
  // other.
  const bool cancelled = kind == BindingKind::Keyboard && code == SDL_SCANCODE_ESCAPE;
  // A wait set while the cursor is off the key rows binds nothing, but it still takes the press.
  if (!cancelled && IsKeyRow(t.KeysCursor)) {
    Rebind(bindings, static_cast<GameKey>(t.KeysCursor), kind, code);
  }
  return true;
}

void DrawKeysPage(const DrawContext& ctx) {
  GraphicsDevice& g = ctx.graphics;
  const TitleState& t = ctx.game.TitleState;
  const KeyBindings& bindings = ctx.state.KeyBindings;
  auto colour = [&](KeysRow r) { return t.KeysCursor == r ? kPanelRowChosen : kPanelRowOther; };
  DrawPanel(g);
  PutScaledText(g, kNameX, kHeadingY, kPanelSmallText, "KEYS", kPanelNote);
  PutScaledText(g, kKeyX, kHeadingY, kPanelSmallText, "KEY", kPanelNote);
  PutScaledText(g, kPadX, kHeadingY, kPanelSmallText, "PAD", kPanelNote);
  for (int index = 0; index < kGameKeyCount; ++index) {
    const KeysRow row = static_cast<KeysRow>(index);
    // The prompt is drawn only on the row that is both the cursor's and waiting.
    DrawKeyRow(g, bindings, static_cast<GameKey>(index), t.KeysWaiting && t.KeysCursor == row,
               colour(row));
  }
  // The Defaults label goes right under the last key row, with the same step between rows.
  PutScaledText(g, kNameX, RowY(kGameKeyCount), kPanelSmallText, "DEFAULTS",
                colour(KeysRow::Defaults));
  DrawPanelCloseButton(g, colour(KeysRow::Close));
}
