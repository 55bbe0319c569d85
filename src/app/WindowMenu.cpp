/*
 * Translates Ctrl+Shift keys into menu commands, decides from the shared play state and the title
 * state whether each command may run now, and carries commands out on the App. RunCommand repeats
 * the CommandEnabled check itself, so a command from either source is refused the same way. The
 * about box falls back to having no icon when the icon image cannot be loaded.
 */
#include "app/WindowMenu.h"

#include "app/App.h"
#include "game/Game.h"
#include "game/GameContext.h"
#include "game/GameScene.h"
#include "game/SharedState.h"
#include "gfx/Texture.h"
#include "platform/image/ImageLoader.h"
#include "platform/system/Keyboard.h"
#include "platform/system/MessageBox.h"
#include "platform/system/VirtualKeys.h"
#include "scenes/TitleScene.h"

namespace {

// The program's icon: the first ship seen from above.
constexpr const char* kIconFile = "Texture/lifeicon.png";

// AcceleratorCommand scans this table for the letter, so each letter may appear in it only once.
constexpr struct {
  int key;
  int command;
} kAccelerators[] = {
    {'L', kSuspendCommand}, {'T', kTitleCommand}, {'X', kExitCommand},
    {'O', kOptionsCommand}, {'V', kAboutCommand},
};

// Play means the game scene in its play phase, excluding the interlude stage.
bool InPlay(const SharedState& s) {
  return s.Scene == Scene::Game && s.GamePhase == GamePhase::Play &&
         s.StageId != StageId::Interlude;
}

}  // namespace

std::vector<MenuSpec> GameMenus() {
  return {
      {"ファイル(&F)",
       {{"中断(&W)", "Ctrl+Shift+L", kSuspendCommand},
        {"タイトル画面(&T)", "Ctrl+Shift+T", kTitleCommand},
        {"", "", 0},
        {"終了(&X)", "Ctrl+Shift+X", kExitCommand}}},
      {"システム(&S)", {{"オプション(&O)", "Ctrl+Shift+O", kOptionsCommand}}},
      {"ヘルプ(&H)", {{"バージョン情報(&V)", "Ctrl+Shift+V", kAboutCommand}}},
  };
}

AboutBoxSpec GameAboutBox() {
  AboutBoxSpec about{"バージョン情報", "ORVANTE", "Version 1.00", "OK", {}, 0, 0};
  std::string why;
  const auto icon = LoadPaddedImage(kIconFile, &why);
  // The failure is reported, and the box still opens with its empty icon and zero size.
  if (!icon) {
    NamePictureLeftOut(kIconFile, why);
    return about;
  }
  // The icon is given at the loaded image's texture size.
  about.iconRgba = icon->rgba;
  about.iconWidth = int(icon->textureWidth);
  about.iconHeight = int(icon->textureHeight);
  return about;
}

int AcceleratorCommand(int virtualKey, bool control, bool shift) {
  // Both modifiers are required: Ctrl+L or Shift+L alone yields 0.
  if (!control || !shift) return 0;
  for (const auto& a : kAccelerators) {
    if (a.key == virtualKey) return a.command;
  }
  return 0;
}

bool CommandEnabled(int command, const SharedState& state, const TitleState& title) {
  switch (command) {
    // A replay is paused by nothing but its own keys.
    case kSuspendCommand:
      return InPlay(state) && state.Showing == Showing::Play;
    case kTitleCommand: return InPlay(state);
    case kOptionsCommand: return OnLiveTitleMenu(state, title);
    case kExitCommand:
    case kAboutCommand: return true;
    default: return false;
  }
}

bool RunCommand(App& app, int command) {
  SharedState& s = app.state;
  TitleState& t = app.game.TitleState;
  // A refused command changes nothing and reports false.
  if (!CommandEnabled(command, s, t)) return false;
  switch (command) {
    case kSuspendCommand:
      PauseGame(s);
      NoteWindowPause(app);
      break;
    case kTitleCommand: {
      GameContext ctx = ContextOf(app);
      ReturnToTitle(ctx);
      app.game.MusicStarted = 0;
      app.game.FadeInDone = 0;
      break;
    }
    case kExitCommand: AskToClose(app); break;
    case kOptionsCommand:
      // The cursor is placed on the option item, as though the player had chosen it from the title
      // menu.
      t.MenuCursor = TitleItem::Option;
      t.OptionsOpen = 1;
      break;
    case kAboutCommand: app.ui.OpenAbout(); break;
    default: break;
  }
  return true;
}

void AskToClose(App& app) {
  if (app.FullScreen == 0) {
    const BoxAnswer answer = ShowMessageBox(&app.window, "終了してよろしいですか？", "終了確認",
                                            BoxButtons::OkCancel, BoxIcon::Information);
    // The key that answered is still down: it is not for the game.
    IgnoreHeldKeys();
    // Any answer other than OK, such as Cancel, keeps the window open.
    if (answer != BoxAnswer::Ok) return;
  }
  // Destroying the window ends the main loop, which runs until the window is gone.
  app.window.Destroy();
}
