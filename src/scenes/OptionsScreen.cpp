/*
 * Runs the options panel: OptionsInput moves a cursor over its rows, and Left and Right change the
 * start lives, the start bombs or a volume, with the bounds checked here. Enter opens the key page
 * or closes the panel, and closing copies the start values into the live counts. DrawOptions
 * paints each row brighter when the cursor is on it, and draws the continue cost from the same
 * start values, so a change shows in the same frame. DrawPanel and DrawPanelCloseButton are shared
 * with the key page.
 */
#include "scenes/OptionsScreen.h"

#include <cstdio>

#include "game/Game.h"
#include "game/GameContext.h"
#include "game/SharedState.h"
#include "gfx/AssetSlots.h"
#include "gfx/GraphicsDevice.h"
#include "platform/system/VirtualKeys.h"
#include "scenes/MenuRows.h"
#include "scenes/ScreenDrawing.h"

namespace {

// Down from Close wraps to the first row, and Up from the first row wraps to Close.
constexpr OptionsRow kLastRow = OptionsRow::Close;

// The volume rows and the key page's row sit in the gap between the continue line and the
// close button, in the panel's smaller text.
constexpr float kMusicRowY = 334, kEffectsRowY = 358, kKeysRowY = 382;
constexpr float kLabelX = 225, kValueX = 475, kMuteX = 340;

constexpr D3DCOLOR kPanelColour = 0xC8FFFFFFu;

// The format must take exactly one int; longer results are cut to fit the 64-byte buffer.
std::string Formatted(const char* format, int value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

// Left (-1) or Right (+1) on a volume row moves its level by one step; other rows have no level.
void StepVolume(SoundLevels& levels, OptionsRow row, int steps) {
  // Both checks run for every row, and any row other than Music or Effects leaves the levels
  // untouched.
  if (row == OptionsRow::Music) levels.musicPercent = SteppedPercent(levels.musicPercent, steps);
  if (row == OptionsRow::Effects) {
    levels.effectPercent = SteppedPercent(levels.effectPercent, steps);
  }
}

// Enter opens the key page from its row, and closes the panel from its button.
void ChooseOptionsRow(TitleState& t, SharedState& s, OptionsRow row) {
  // Only the flag is set here; the key page itself handles input and drawing.
  if (row == OptionsRow::Keys) t.KeysOpen = 1;
  if (row == OptionsRow::Close) {
    // The live lives and bombs are overwritten with the chosen start values, so the next game
    // begins with them; the cursor goes back to Lives for the next time the panel opens.
    s.Lives = s.StartLives;
    s.BombStock = s.StartBombs;
    t.OptionsCursor = OptionsRow::Lives;
    t.OptionsOpen = 0;
  }
}

}  // namespace

int ContinueCost(int startLives, int startBombs) {
  // The sum is multiplied by 100 before it is halved, so an odd sum keeps its half. With 3 lives
  // and 2 bombs: 5 × 100 / 2 = 250, then 250 × 100 = 25000. The largest value, with 5 and 5, is
  // 50000.
  return ((startLives + startBombs) * 100 / 2) * 100;
}

std::string LivesText(int startLives) { return Formatted("【%d】機", startLives); }
std::string BombsText(int startBombs) { return Formatted("【%d】個", startBombs); }
std::string ContinueCostText(int startLives, int startBombs) {
  return Formatted("【スコア-%d】", ContinueCost(startLives, startBombs));
}
// The doubled percent sign prints a single literal one after the number.
std::string VolumeText(int percent) { return Formatted("【%d%%】", percent); }

void OptionsInput(GameContext& ctx) {
  TitleState& t = ctx.game.TitleState;
  SharedState& s = ctx.state;
  KeyInput& keys = s.Keys;
  if (ctx.window) keys.Refresh(*ctx.window);
  if (keys.KeyTriggered(VK_UP, kMenuKeyRepeat))
    t.OptionsCursor = RowAbove(t.OptionsCursor, kLastRow);
  if (keys.KeyTriggered(VK_DOWN, kMenuKeyRepeat))
    t.OptionsCursor = RowBelow(t.OptionsCursor, kLastRow);
  // The row is read after Up and Down have moved the cursor, so Left and Right in the same frame
  // act on the new row.
  const OptionsRow row = t.OptionsCursor;
  if (keys.KeyTriggered(VK_LEFT, kMenuKeyRepeat)) {
    // At a bound Left and Right do nothing; the counts never wrap around.
    if (row == OptionsRow::Lives && s.StartLives > kMinStartLives) --s.StartLives;
    if (row == OptionsRow::Bombs && s.StartBombs > kMinStartBombs) --s.StartBombs;
    // This runs whatever the row is; StepVolume ignores rows that have no level.
    StepVolume(s.SoundLevels, row, -1);
  }
  if (keys.KeyTriggered(VK_RIGHT, kMenuKeyRepeat)) {
    if (row == OptionsRow::Lives && s.StartLives < kMaxStartLives) ++s.StartLives;
    if (row == OptionsRow::Bombs && s.StartBombs < kMaxStartBombs) ++s.StartBombs;
    StepVolume(s.SoundLevels, row, +1);
  }
  if (keys.KeyTriggered(VK_RETURN, kMenuKeyRepeat)) ChooseOptionsRow(t, s, row);
}

void DrawPanel(GraphicsDevice& g) {
  // A 400 × 400 cover at (200, 100), tinted by kPanelColour.
  PutPicture(g, TextureSlot::Cover, 200, 100, 400, 400, kPanelColour);
}

void DrawPanelCloseButton(GraphicsDevice& g, D3DCOLOR colour) {
  PutPicture(g, TextureSlot::EndChoice, 274, 396, 256, 64, colour);
}

namespace {

// A volume row: its label and level in the row's colour, and the mute in the continue line's.
void DrawVolumeRow(GraphicsDevice& g, float y, const char* label, int percent, bool muted,
                   D3DCOLOR colour) {
  PutScaledText(g, kLabelX, y, kPanelSmallText, label, colour);
  // MUTE appears only while sound is muted, between the label and the level, and always in the
  // note colour.
  if (muted) PutScaledText(g, kMuteX, y, kPanelSmallText, "MUTE", kPanelNote);
  PutScaledText(g, kValueX, y, kPanelSmallText, VolumeText(percent), colour);
}

}  // namespace

void DrawOptions(const DrawContext& ctx) {
  GraphicsDevice& g = ctx.graphics;
  const TitleState& t = ctx.game.TitleState;
  const SharedState& s = ctx.state;
  auto row = [&](OptionsRow r) { return t.OptionsCursor == r ? kPanelRowChosen : kPanelRowOther; };
  DrawPanel(g);
  PutText(g, 225, 150, "LIFE:", row(OptionsRow::Lives));
  PutText(g, 475, 150, LivesText(s.StartLives), row(OptionsRow::Lives));
  PutText(g, 225, 200, "ICBM(ボム):", row(OptionsRow::Bombs));
  PutText(g, 475, 200, BombsText(s.StartBombs), row(OptionsRow::Bombs));
  // The continue line is not a cursor row, so it is always drawn in the note colour.
  PutText(g, 225, 250, "CONTINUE減点:", kPanelNote);
  PutText(g, 300, 290, ContinueCostText(s.StartLives, s.StartBombs), kPanelNote);
  DrawVolumeRow(g, kMusicRowY, "MUSIC:", s.SoundLevels.musicPercent, s.SoundLevels.muted,
                row(OptionsRow::Music));
  DrawVolumeRow(g, kEffectsRowY, "SE:", s.SoundLevels.effectPercent, s.SoundLevels.muted,
                row(OptionsRow::Effects));
  // The KEYS row has only a label; Enter on it opens the key page.
  PutScaledText(g, kLabelX, kKeysRowY, kPanelSmallText, "KEYS", row(OptionsRow::Keys));
  DrawPanelCloseButton(g, row(OptionsRow::Close));
}
