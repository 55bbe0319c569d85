#include "scenes/TitleScene.h"

#include "game/DrawContext.h"
#include "game/Game.h"
#include "game/GameContext.h"
#include "game/SharedState.h"
#include "gfx/AssetSlots.h"
#include "gfx/GraphicsDevice.h"
#include "gfx/Projection.h"
#include "platform/system/VirtualKeys.h"
#include "scenes/KeysScreen.h"
#include "scenes/MenuRows.h"
#include "scenes/OptionsScreen.h"
#include "scenes/SceneGlobals.h"
#include "scenes/ScoreFile.h"
#include "scenes/ScreenDrawing.h"
#include "sound/CueTable.h"
#include "sound/SoundPlayer.h"

namespace {

constexpr TitleItem kLastItem = TitleItem::End;

// Render targets: the title drawn for the swirl, and the swirl growing frame by frame.
constexpr int kTitleTarget = 0, kSwirlTarget = 1;


// The swirl takes a degree and 0.6 % of size a frame for 255 frames; the rank fade 3 a frame.
constexpr int kSwirlStep = 1;
constexpr int kFadeStep = 3;
constexpr int kFull = 255;

constexpr D3DCOLOR kUnselected = 0x9BFFFFFFu;
constexpr D3DCOLOR kSwirlCopy = 0x14FFFFFFu;  // each frame adds a faint copy

constexpr float kItemX = 460.0f;
constexpr float kItemScale = 0.7f;
constexpr float kItemY[] = {375.0f, 471.0f, 567.0f, 663.0f};  // before the 0.7 scale
constexpr int kItemTextures[] = {TextureSlot::StartItem, TextureSlot::OptionItem,
                                 TextureSlot::RankItem, TextureSlot::EndItem};
constexpr float kLogoX = 144.0f, kLogoY = 172.0f;
constexpr float kSwirlZoom = 0.006f;  // per frame of ExitFade
constexpr float kSwirlScreenScale = 1.1f;

void StepIntro(TitleState& t, SceneGlobals& g) {
  switch (t.IntroStep) {
    case IntroStep::RevealingLogo:
      if (g.IntroCoverAlpha > 0) {
        --g.IntroCoverAlpha;
      } else {
        t.IntroStep = IntroStep::CoveringLogo;
      }
      break;
    case IntroStep::CoveringLogo:
      if (g.IntroCoverAlpha < kFull) {
        ++g.IntroCoverAlpha;
      } else {
        t.IntroStep = IntroStep::RevealingMenu;
      }
      break;
    case IntroStep::RevealingMenu:  // the logo is gone: the menu shows through
      if (g.IntroCoverAlpha > 0) {
        --g.IntroCoverAlpha;
        g.IntroLogoAlpha = 0;
      } else {
        t.IntroStep = IntroStep::MenuLive;
      }
      break;
    default: break;
  }
}

// The chosen transition runs to its end, then the scene it leads to takes over.
void RunExitTransition(GameContext& ctx) {
  TitleState& t = ctx.game.TitleState;
  SharedState& s = ctx.state;
  if (t.ExitFade < kFull) {
    t.ExitFade += t.MenuCursor == TitleItem::Start ? kSwirlStep : kFadeStep;
  } else if (t.MenuCursor == TitleItem::Rank) {
    SubmitScore(ctx);
    t.MenuCursor = TitleItem::Start;
    t.MenuChosen = 0;
    s.Scene = Scene::Ranking;
  } else if (t.MenuCursor == TitleItem::Start) {
    TheSceneGlobals.TitleMusicOn = 0;
    t.MenuCursor = TitleItem::Start;
    t.MenuChosen = 0;
    s.Scene = Scene::ShipSelect;
    ctx.sound.Stop(CueSlot::TitleMusic);
  }
}

// The title is seen from 40 units in front of the origin, the game's projection.
void PlaceTitleCamera(SharedState& state) {
  const D3DXVECTOR3 eye(0, 0, -40), target(0, 0, 0), up(0, 1, 0);
  D3DXMatrixLookAtLH(&state.ViewMatrix, &eye, &target, &up);
  state.ProjectionMatrix = GameProjection();
}

// The light as the game frame sets it, from 10 units higher up.
void UseTitleView(const DrawContext& ctx) {
  GraphicsDevice& g = ctx.graphics;
  const D3DXMATRIX& view = ctx.state.ViewMatrix;
  g.SetView(view);
  g.SetProjection(ctx.state.ProjectionMatrix);
  const D3DXCOLOR white(1, 1, 1, 0);
  g.SetDirectionalLight(0, D3DXVECTOR3(view._41, view._42 + 10, view._43), white, white, white);
}

void DrawTitlePictures(GraphicsDevice& g, const TitleState& t, const SceneGlobals& globals) {
  PutPicture(g, TextureSlot::TitlePicture, 0, 0, 800, 600, kOpaqueWhite);
  for (int item = 0; item <= static_cast<int>(kLastItem); ++item) {
    PutPicture(g, kItemTextures[item],
               ScreenTranslation(kItemX, kItemY[item]) * ScreenScaling(kItemScale), 256, 128,
               t.MenuCursor == static_cast<TitleItem>(item) ? kOpaqueWhite : kUnselected);
  }
  PutPicture(g, TextureSlot::Cover, 0, 0, 800, 600, WhiteWithAlpha(globals.IntroLogoAlpha));
  PutPicture(g, TextureSlot::TitleLogo, ScreenTranslation(kLogoX, kLogoY), 800, 600,
             WhiteWithAlpha(globals.IntroLogoAlpha));
  PutPicture(g, TextureSlot::Cover, 0, 0, 800, 600, WhiteWithAlpha(globals.IntroCoverAlpha));
}

// Each frame adds to the second target a faint copy of the title, one degree further round and
// 0.6 % larger than the last; the screen shows that growing swirl.
void DrawSwirl(GraphicsDevice& g, int exitFade) {
  g.FlushSprites();
  g.SetAdditiveBlend();
  g.DrawInto(kSwirlTarget);
  D3DXMATRIX turn;
  D3DXMatrixRotationZ(&turn, float(exitFade) * kDegreesToRadians);
  const float zoom = 1.0f + kSwirlZoom * float(exitFade);
  const RECT screen = {0, 0, 800, 600};
  g.PutTarget(kTitleTarget,
              ScreenTranslation(-400, -300) * turn * ScreenScaling(zoom) * ScreenTranslation(400, 300),
              screen, kSwirlCopy);
  g.FlushSprites();
  g.DrawIntoBackBuffer();
  g.SetAlphaBlend();
  g.PutTarget(kSwirlTarget, ScreenScaling(kSwirlScreenScale), screen, kOpaqueWhite);
}

void DrawCover(GraphicsDevice& g, const D3DXMATRIX& placement, int alpha) {
  g.FlushSprites();
  g.SetAlphaBlend();
  PutPicture(g, TextureSlot::Cover, placement, 800, 600, WhiteWithAlpha(alpha));
}

void DrawTitleScene(const DrawContext& ctx) {
  GraphicsDevice& g = ctx.graphics;
  const TitleState& t = ctx.game.TitleState;
  const SharedState& s = ctx.state;
  const bool swirling = t.MenuChosen == 1 && t.MenuCursor == TitleItem::Start;

  // The targets are cleared before the swirl picks its own, so that its first frame draws the
  // title into a clean first target instead of the screen.
  if (s.ClearTargetsRequest == 1) g.ClearEveryTarget(kOpaqueBlack);
  if (swirling) g.DrawInto(kTitleTarget);
  g.ClearTarget(kOpaqueBlack);

  if (!g.BeginSprites()) return;
  g.SetAlphaBlend();
  DrawTitlePictures(g, t, TheSceneGlobals);
  if (swirling) DrawSwirl(g, t.ExitFade);
  if (s.Scene == Scene::ShipSelect) DrawCover(g, ScreenScaling(kSwirlScreenScale), t.ExitFade);
  // The rank fade; in the frame that leaves for the ranking the cursor is back on Start, and
  // the cover stays up so that the bare title does not flash between the fade and the ranking.
  if (t.MenuCursor != TitleItem::Start || s.Scene == Scene::Ranking)
    DrawCover(g, ScreenTranslation(0, 0), t.ExitFade);
  if (t.OptionsOpen == 1 && t.KeysOpen == 1) {
    DrawKeysPage(ctx);
  } else if (t.OptionsOpen == 1) {
    DrawOptions(ctx);
  }
  // Leaving, the swirl's target is wiped for the next time.
  if (s.Scene != Scene::Title) {
    g.DrawInto(kSwirlTarget);
    g.ClearTarget(kOpaqueBlack);
    g.DrawIntoBackBuffer();
  }
  g.FlushSprites();
  g.EndSprites();
}

// The frame's picture, after UpdateTitle.
void DrawTitle(const DrawContext& ctx) {
  GraphicsDevice& g = ctx.graphics;
  UseTitleView(ctx);
  if (g.BeginFrame()) {
    DrawTitleScene(ctx);
    g.EndFrame();
  }
  g.PresentFrame();
}

// After the picture: the targets it has cleared are clean, and a title that has handed over
// starts its next exit from the beginning.
void FinishTitleFrame(GameContext& ctx) {
  ctx.state.ClearTargetsRequest = 0;
  if (ctx.state.Scene != Scene::Title) ctx.game.TitleState.ExitFade = 0;
}

}  // namespace

bool OnLiveTitleMenu(const SharedState& s, const TitleState& t) {
  return s.Scene == Scene::Title && t.MenuChosen == 0 && t.IntroStep == IntroStep::MenuLive &&
         t.OptionsOpen == 0;
}

void UpdateTitle(GameContext& ctx) {
  TitleState& t = ctx.game.TitleState;
  SceneGlobals& globals = TheSceneGlobals;
  StepIntro(t, globals);
  if (t.IntroStep != IntroStep::MenuLive) return;

  if (globals.TitleMusicOn == 0) {
    ctx.sound.PlayMusic(CueSlot::TitleMusic, 1);
    globals.TitleMusicOn = 1;
    ctx.state.ClearTargetsRequest = 1;
  }
  if (t.MenuChosen == 1) {
    RunExitTransition(ctx);
  } else if (t.OptionsOpen == 0) {
    TitleMenuInput(ctx);
  } else if (t.KeysOpen == 1) {
    KeysPageInput(ctx);
  } else {
    OptionsInput(ctx);
  }
}

void TitleMenuInput(GameContext& ctx) {
  TitleState& t = ctx.game.TitleState;
  KeyInput& keys = ctx.state.Keys;
  if (ctx.window) keys.Refresh(*ctx.window);
  if (keys.KeyTriggered(VK_UP, kMenuKeyRepeat)) {
    ctx.sound.PlaySound(CueSlot::TitleCursor);
    t.MenuCursor = RowAbove(t.MenuCursor, kLastItem);
  }
  if (keys.KeyTriggered(VK_DOWN, kMenuKeyRepeat)) {
    ctx.sound.PlaySound(CueSlot::TitleCursor);
    t.MenuCursor = RowBelow(t.MenuCursor, kLastItem);
  }
  if (keys.KeyTriggered(VK_RETURN, kMenuKeyRepeat)) {
    switch (t.MenuCursor) {
      case TitleItem::End: ctx.state.QuitRequest = 1; break;
      case TitleItem::Start:
      case TitleItem::Rank:
        if (t.MenuChosen == 0) {
          ctx.sound.PlaySound(CueSlot::TitleChoice);
          t.MenuChosen = 1;
        }
        break;
      case TitleItem::Option: t.OptionsOpen = 1; break;
      default: break;
    }
  }
}

void RunTitleFrame(GameContext& ctx) {
  UpdateTitle(ctx);
  PlaceTitleCamera(ctx.state);
  DrawTitle(ctx.Drawing());
  FinishTitleFrame(ctx);
}
