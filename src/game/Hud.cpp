/*
 * Draws the HUD around the play area and steps its moving values once a frame. Update advances the
 * glow, the shown score, the laser gauge's shown level and scroll, the end screens' fade and the
 * boss gauge; all but the glow's two statics live in SharedState. Draw only reads those values and
 * puts sprites in a fixed order: panels, score box, laser gauge, end or pause overlay, then boss
 * gauge. Each drawing step sets its blend mode and flushes the sprite batch, so the blend applies
 * to its own sprites. Most colours are white tinted by HudAlpha or PauseAlpha, so elements fade
 * together.
 */
#include "game/Hud.h"

#include <algorithm>

#include "game/SharedState.h"
#include "gfx/AssetSlots.h"
#include "gfx/GraphicsDevice.h"
#include "scenes/ScoreFile.h"
#include "scenes/ScreenDrawing.h"

// Both start at zero, and StepGlow puts them back to zero whenever HudAlpha is below full, so the
// pulse restarts rising each time the HUD reaches full opacity.
int Hud::GlowLevel = 0;
int Hud::GlowFalling = 0;

namespace {

// The digit picture holds its cells side by side, so digit d is cut from x 20·d to 20·d + 20.
constexpr int kDigitWidth = 20, kDigitHeight = 30;
// The most points eight digits can show.
constexpr int kMostShownPoints = 99999999;

// Each side panel: this much of its picture, at the left edge and at x 625.
constexpr RECT kPanelRect = {0, 0, 175, 600};
// The replay's mark, in the play area's top left corner.
constexpr float kShowingMarkX = 190, kShowingMarkY = 12, kShowingMarkScale = 0.8f;
constexpr D3DCOLOR kShowingMarkColour = 0xFFFFE070u;
constexpr float kRightPanelX = 625;

// The life and bomb icons stand in a row every 35 pixels from x 625: past the fifth they would
// start beyond the picture's right edge and show nothing, yet cost a sprite each.
constexpr int kIconsInView = (800 - 625 + 34) / 35;

// The cleared and the game-over screens.
bool ShowsEndScreen(GamePhase phase) {
  return phase == GamePhase::Cleared || phase == GamePhase::GameOver;
}

// The alpha goes into the colour's top byte over pure white; D3DCOLOR_ARGB keeps only its low
// eight bits.
D3DCOLOR Faded(int alpha) { return D3DCOLOR_ARGB(unsigned(alpha), 255, 255, 255); }

// Draws a picture's rectangle with its top-left corner at (x, y) on screen.
void Put(GraphicsDevice& g, int slot, float x, float y, long left, long top, long right,
         long bottom, D3DCOLOR colour) {
  // A translation with no scale, so each rectangle is drawn at its texel size.
  D3DXMATRIX placement;
  D3DXMatrixTranslation(&placement, x, y, 0.0f);
  g.PutSprite(slot, placement, RECT{left, top, right, bottom}, colour);
}

void PutPanel(GraphicsDevice& g, float x, D3DCOLOR colour) {
  Put(g, TextureSlot::HudPanel, x, 0, kPanelRect.left, kPanelRect.top, kPanelRect.right,
      kPanelRect.bottom, colour);
}

// Draws all eight digits 20 pixels apart, leading zeros included; 1234 shows as 00001234 across
// 160 pixels.
void PutNumber(GraphicsDevice& g, int value, float x0, float y0, D3DCOLOR colour) {
  const auto digits = EightDigits(value);
  for (int i = 0; i < 8; ++i) {
    Put(g, TextureSlot::Digits, x0 + kDigitWidth * i, y0, kDigitWidth * digits[i], 0,
        kDigitWidth * digits[i] + kDigitWidth, kDigitHeight, colour);
  }
}

// A triangle wave in steps of 2: from 0 it takes 128 frames to reach 255 (the last step clamped),
// then 128 frames back down to 0.
void StepGlow(int hudAlpha) {
  if (hudAlpha != 255) {
    Hud::GlowLevel = 0;
    Hud::GlowFalling = 0;
    return;
  }
  if (!Hud::GlowFalling) {
    if (Hud::GlowLevel < 255) Hud::GlowLevel = std::min(255, Hud::GlowLevel + 2);
    if (Hud::GlowLevel == 255) Hud::GlowFalling = 1;
  } else {
    if (Hud::GlowLevel > 0) Hud::GlowLevel = std::max(0, Hud::GlowLevel - 2);
    if (Hud::GlowLevel == 0) Hud::GlowFalling = 0;
  }
}

// The gauge on screen follows the gauge one unit a frame; its fill picture scrolls, slowly while
// the gauge is locked.
void StepLaserGauge(SharedState& s) {
  // Moves one unit a frame towards LaserGauge and is then held to 0–100.
  if (s.LaserGauge > s.ShownGauge) {
    s.ShownGauge += 1;
  } else if (s.LaserGauge < s.ShownGauge) {
    s.ShownGauge -= 1;
  }
  s.ShownGauge = std::clamp(s.ShownGauge, 0, 100);
  // Wraps within 0–199: from 198 an unlocked step of 5 gives 203 % 200 = 3.
  s.GaugeScroll = (s.GaugeScroll + (s.LaserGaugeEmpty ? 1 : 5)) % 200;
}

// The boss gauge's bar scrolls, its fill follows the boss's strength a hundredth a frame, and
// it slides down into view once the last boss is there; a cleared game drains it.
void StepBossGauge(SharedState& s) {
  // Falling 8 a frame and reset to 400 on reaching 0, the scroll runs through 400, 392, …, 8.
  s.BossBarScroll -= 8;
  if (s.BossBarScroll <= 0) s.BossBarScroll = 400;
  // A full sweep from 0 to 1 takes about 100 frames; the clamp afterwards keeps float steps that
  // pass the target inside 0–1.
  if (s.BossBarFill < s.BossGaugeTarget) {
    s.BossBarFill += 0.01f;
  } else if (s.BossBarFill > s.BossGaugeTarget) {
    s.BossBarFill -= 0.01f;
  }
  s.BossBarFill = std::clamp(s.BossBarFill, 0.0f, 1.0f);
  if (s.LastBossPresent == 1) {
    // From the hidden −30 the bar reaches 0 in 100 frames and stays there.
    s.BossBarY += 0.3f;
    if (s.BossBarY > 0) s.BossBarY = 0;
  }
  if (s.GamePhase == GamePhase::Cleared) s.BossGaugeTarget = 0;
}

}  // namespace

// Expects 0 to 99999999, the range ShownPointsOf holds scores to; each digit is the quotient by
// the next lower power of ten, with that part then taken away.
std::array<int, 8> EightDigits(int value) {
  std::array<int, 8> digits{};
  int divisor = 10000000;
  for (int i = 0; i < 8; ++i, divisor /= 10) {
    digits[i] = value / divisor;
    value -= digits[i] * divisor;
  }
  return digits;
}

int ShownPointsOf(int score) { return std::clamp(PointsOfScore(score), 0, kMostShownPoints); }

// Rises 64 a frame, or 1088 when the target is at least 5000, and never passes the target: 0
// towards 10000 gives 1088, 2176, … 9792, then 10000 on the tenth frame. Falling takes 1024 more
// only while the shown value is still at least 5000 after the first 64.
int CountUpScore(int shown, int target) {
  if (shown < target) {
    shown += 64;
    if (target >= 5000) shown += 1024;
    return shown >= target ? target : shown;
  }
  if (shown > target) {
    shown -= 64;
    if (shown >= 5000) shown -= 1024;
    return shown <= target ? target : shown;
  }
  return shown;
}

void Hud::Update(SharedState& s) {
  StepGlow(s.HudAlpha);
  s.ShownScore = CountUpScore(s.ShownScore, ShownPointsOf(s.Score));
  StepLaserGauge(s);
  // The fade stops once it reaches 200: the game-over screen climbs 3 a frame and gets there in 67
  // frames (201), the cleared screen 1 a frame and takes 200.
  if (ShowsEndScreen(s.GamePhase) && s.PauseAlpha < 200) {
    s.PauseAlpha += s.GamePhase == GamePhase::Cleared ? 1 : 3;
  }
  StepBossGauge(s);
}

void Hud::Draw(GraphicsDevice& g, const SharedState& s) const {
  DrawPanels(g, s);
  DrawScoreBox(g, s);
  DrawLaserGauge(g, s);
  if (ShowsEndScreen(s.GamePhase)) DrawEndScreen(g, s);
  if (s.GamePhase == GamePhase::Paused) DrawPausePicture(g, s);
  DrawBossGauge(g, s);
}

// Needs both the HUD's alpha byte at 255 and a panel rectangle that the device reports as fully
// opaque.
bool Hud::PanelsHideTheSides(const GraphicsDevice& g, const SharedState& s) {
  return Faded(s.HudAlpha) >> 24 == 0xFF && g.TextureOpaqueIn(TextureSlot::HudPanel, kPanelRect);
}

void Hud::DrawPanels(GraphicsDevice& g, const SharedState& s) const {
  g.SetAlphaBlend();
  PutPanel(g, 0, Faded(s.HudAlpha));
  g.FlushSprites();

  // The glow is drawn only at full HUD opacity, the same rule StepGlow follows, and only over the
  // left panel; drawing it twice in additive mode adds its light twice.
  g.SetAdditiveBlend();
  if (s.HudAlpha == 255) {
    for (int twice = 0; twice < 2; ++twice) {
      Put(g, TextureSlot::PanelGlow, 0, 0, kPanelRect.left, kPanelRect.top, kPanelRect.right,
          kPanelRect.bottom, Faded(GlowLevel));
    }
  }
  g.FlushSprites();

  g.SetAlphaBlend();
  PutPanel(g, kRightPanelX, Faded(s.HudAlpha));
  g.FlushSprites();
}

void Hud::DrawScoreBox(GraphicsDevice& g, const SharedState& s) const {
  const D3DCOLOR colour = Faded(s.HudAlpha);
  Put(g, TextureSlot::ScoreLabel, 625, 0, 0, 0, 75, 25, colour);
  g.FlushSprites();
  g.SetAdditiveBlend();
  PutNumber(g, s.ShownScore, 625, 30, colour);
  g.FlushSprites();
  g.SetAlphaBlend();
  Put(g, TextureSlot::LifeLabel, 625, 65, 0, 0, 107, 25, colour);
  // Icons stand at x 625, 660, 695, 730 and 765; more lives or bombs than kIconsInView draw no
  // further icons.
  for (int i = 0; i < std::min(s.Lives, kIconsInView); ++i) {
    Put(g, TextureSlot::LifeIcon, 625.0f + 35 * i, 95, 0, 0, 32, 32, colour);
  }
  Put(g, TextureSlot::BombLabel, 625, 132, 0, 0, 73, 25, colour);
  for (int i = 0; i < std::min(s.BombStock, kIconsInView); ++i) {
    Put(g, TextureSlot::BombIcon, 625.0f + 35 * i, 160, 0, 0, 32, 32, colour);
  }
  g.FlushSprites();
}

void Hud::DrawLaserGauge(GraphicsDevice& g, const SharedState& s) const {
  Put(g, TextureSlot::GaugeBack, 750, 340, 0, 0, 30, 200,
      D3DCOLOR_ARGB(unsigned(s.HudAlpha), 255, 155, 155));
  // The gauge's bottom is y 540 (340 + 200): ShownGauge 40 gives fillTop 460 and bottom 80, and
  // with GaugeScroll 30 the rows 30–80 are drawn as 50 pixels from y 460.
  const float fillTop = 540.0f - s.ShownGauge / 100.0f * 200.0f;
  const int fill = s.LaserGaugeEmpty ? TextureSlot::GaugeLocked : TextureSlot::GaugeFill;
  // The window starts at the scroll and ends at twice the gauge: while the scroll is past twice
  // the gauge it is upside down, and nothing shows.
  const long bottom = s.ShownGauge * 200 / 100;
  if (s.GaugeScroll < bottom) {
    Put(g, fill, 750, fillTop, 0, s.GaugeScroll, 30, bottom, Faded(s.HudAlpha));
  }
  Put(g, TextureSlot::GaugeFrame, 750, 340, 0, 0, 30, 200, Faded(s.HudAlpha));
  Put(g, TextureSlot::GaugeLabel, 718, 340, 0, 0, 32, 256, Faded(s.HudAlpha));
  g.FlushSprites();
}

void Hud::DrawBossGauge(GraphicsDevice& g, const SharedState& s) const {
  const D3DCOLOR colour = Faded(s.HudAlpha);
  Put(g, TextureSlot::BossBarBack, 200, s.BossBarY, 0, 0, 400, 30, colour);
  // The window starts at the scroll and is BossBarFill × 400 wide: fill 0.5 at scroll 100 cuts
  // 100–300.
  Put(g, TextureSlot::BossBar, 200, s.BossBarY, long(s.BossBarScroll), 0,
      long(s.BossBarFill * 400 + s.BossBarScroll), 30, colour);
  Put(g, TextureSlot::BossBarFront, 200, s.BossBarY, 0, 0, 400, 30, colour);
  g.FlushSprites();
}

void Hud::DrawEndScreen(GraphicsDevice& g, const SharedState& s) const {
  // The overlay content shows at full strength only once PauseAlpha reaches 200, the level Update
  // stops at.
  Put(g, TextureSlot::Cover, 200, 100, 0, 0, 400, 400, Faded(s.PauseAlpha));
  const bool shown = s.PauseAlpha >= 200;
  // On the cleared screen every element fades in with PauseAlpha and turns fully white at 200.
  if (s.GamePhase == GamePhase::Cleared) {
    const D3DCOLOR c = shown ? 0xFFFFFFFFu : Faded(s.PauseAlpha);
    Put(g, TextureSlot::ClearTitle, 200, 120, 0, 0, 400, 128, c);
    Put(g, TextureSlot::ScoreLabel, 373, 275, 0, 0, 75, 25, c);
    PutNumber(g, s.ShownScore, 330, 300, c);
    Put(g, TextureSlot::EndChoice, 274, 396, 0, 0, 256, 64, c);
  } else if (shown) {
    Put(g, TextureSlot::ScoreLabel, 373, 275, 0, 0, 75, 25, 0xFFFFFFFFu);
    PutNumber(g, s.ShownScore, 330, 300, 0xFFFFFFFFu);
    Put(g, TextureSlot::GameOverTitle, 200, 150, 0, 0, 400, 128, 0xFFFFFFFFu);
    // After the fade the chosen item is full white and the other is at half PauseAlpha.
    const D3DCOLOR half = Faded(s.PauseAlpha / 2);
    const auto shade = [&](MenuChoice choice) {
      return s.MenuChoice == choice ? 0xFFFFFFFFu : half;
    };
    Put(g, TextureSlot::ContinueChoice, 274, 332, 0, 0, 256, 64, shade(MenuChoice::Continue));
    Put(g, TextureSlot::EndChoice, 274, 396, 0, 0, 256, 64, shade(MenuChoice::End));
  } else {
    Put(g, TextureSlot::GameOverTitle, 200, 150, 0, 0, 400, 128, Faded(s.PauseAlpha));
    Put(g, TextureSlot::ScoreLabel, 373, 275, 0, 0, 75, 25, Faded(s.PauseAlpha));
    PutNumber(g, s.ShownScore, 330, 300, Faded(s.PauseAlpha));
    Put(g, TextureSlot::GameOverTitle, 200, 150, 0, 0, 400, 128, Faded(s.PauseAlpha / 2));
    Put(g, TextureSlot::ContinueChoice, 274, 332, 0, 0, 256, 64, Faded(s.PauseAlpha / 2));
    Put(g, TextureSlot::EndChoice, 274, 396, 0, 0, 256, 64, Faded(s.PauseAlpha / 2));
  }
  g.FlushSprites();
}

void Hud::DrawPausePicture(GraphicsDevice& g, const SharedState& s) const {
  Put(g, TextureSlot::PauseTitle, 272, 268, 0, 0, 256, 64, Faded(s.PauseAlpha));
  g.FlushSprites();
}

void Hud::DrawShowingMark(GraphicsDevice& g, const SharedState& s) {
  // Nothing is drawn for the player's own game; this sets its own blend and flushes its own
  // sprites.
  if (s.Showing == Showing::Play) return;
  g.SetAlphaBlend();
  PutScaledText(g, kShowingMarkX, kShowingMarkY, kShowingMarkScale,
                s.Showing == Showing::Demo ? "DEMO" : "REPLAY", kShowingMarkColour);
  g.FlushSprites();
}
