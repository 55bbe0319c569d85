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

constexpr OptionsRow kLastRow = OptionsRow::Close;

// The volume rows sit in the gap between the continue line and the close button, in text 0.6
// times the panel's size so that a further row still fits under them.
constexpr float kVolumeTextScale = 0.6f;
constexpr float kMusicRowY = 334, kEffectsRowY = 358;
constexpr float kLabelX = 225, kValueX = 475, kMuteX = 340;

constexpr D3DCOLOR kSelected = 0xFFFFFFFFu;
constexpr D3DCOLOR kUnselected = 0x64FFFFFFu;
constexpr D3DCOLOR kPanelColour = 0xC8FFFFFFu;
constexpr D3DCOLOR kCostColour = 0xFFFFC8C8u;

std::string Formatted(const char* format, int value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

// Left (-1) or Right (+1) on a volume row moves its level by one step; other rows have no level.
void StepVolume(SoundLevels& levels, OptionsRow row, int steps) {
  if (row == OptionsRow::Music) levels.musicPercent = SteppedPercent(levels.musicPercent, steps);
  if (row == OptionsRow::Effects) {
    levels.effectPercent = SteppedPercent(levels.effectPercent, steps);
  }
}

}  // namespace

int ContinueCost(int startLives, int startBombs) {
  return ((startLives + startBombs) * 100 / 2) * 100;
}

std::string LivesText(int startLives) { return Formatted("【%d】機", startLives); }
std::string BombsText(int startBombs) { return Formatted("【%d】個", startBombs); }
std::string ContinueCostText(int startLives, int startBombs) {
  return Formatted("【スコア-%d】", ContinueCost(startLives, startBombs));
}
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
  const OptionsRow row = t.OptionsCursor;
  if (keys.KeyTriggered(VK_LEFT, kMenuKeyRepeat)) {
    if (row == OptionsRow::Lives && s.StartLives > kMinStartLives) --s.StartLives;
    if (row == OptionsRow::Bombs && s.StartBombs > kMinStartBombs) --s.StartBombs;
    StepVolume(s.SoundLevels, row, -1);
  }
  if (keys.KeyTriggered(VK_RIGHT, kMenuKeyRepeat)) {
    if (row == OptionsRow::Lives && s.StartLives < kMaxStartLives) ++s.StartLives;
    if (row == OptionsRow::Bombs && s.StartBombs < kMaxStartBombs) ++s.StartBombs;
    StepVolume(s.SoundLevels, row, +1);
  }
  if (keys.KeyTriggered(VK_RETURN, kMenuKeyRepeat) && row == OptionsRow::Close) {
    s.Lives = s.StartLives;
    s.BombStock = s.StartBombs;
    t.OptionsCursor = OptionsRow::Lives;
    t.OptionsOpen = 0;
  }
}

namespace {

// A volume row: its label and level in the row's colour, and the mute in the continue line's.
void DrawVolumeRow(GraphicsDevice& g, float y, const char* label, int percent, bool muted,
                   D3DCOLOR colour) {
  PutScaledText(g, kLabelX, y, kVolumeTextScale, label, colour);
  if (muted) PutScaledText(g, kMuteX, y, kVolumeTextScale, "MUTE", kCostColour);
  PutScaledText(g, kValueX, y, kVolumeTextScale, VolumeText(percent), colour);
}

}  // namespace

void DrawOptions(const DrawContext& ctx) {
  GraphicsDevice& g = ctx.graphics;
  const TitleState& t = ctx.game.TitleState;
  const SharedState& s = ctx.state;
  auto row = [&](OptionsRow r) { return t.OptionsCursor == r ? kSelected : kUnselected; };
  PutPicture(g, TextureSlot::Cover, 200, 100, 400, 400, kPanelColour);
  PutText(g, 225, 150, "LIFE:", row(OptionsRow::Lives));
  PutText(g, 475, 150, LivesText(s.StartLives), row(OptionsRow::Lives));
  PutText(g, 225, 200, "ICBM(ボム):", row(OptionsRow::Bombs));
  PutText(g, 475, 200, BombsText(s.StartBombs), row(OptionsRow::Bombs));
  PutText(g, 225, 250, "CONTINUE減点:", kCostColour);
  PutText(g, 300, 290, ContinueCostText(s.StartLives, s.StartBombs), kCostColour);
  DrawVolumeRow(g, kMusicRowY, "MUSIC:", s.SoundLevels.musicPercent, s.SoundLevels.muted,
                row(OptionsRow::Music));
  DrawVolumeRow(g, kEffectsRowY, "SE:", s.SoundLevels.effectPercent, s.SoundLevels.muted,
                row(OptionsRow::Effects));
  PutPicture(g, TextureSlot::EndChoice, 274, 396, 256, 64, row(OptionsRow::Close));
}
