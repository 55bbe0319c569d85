/*
 * Tests the window menu's rules and the window procedure. CommandEnabled decides each command from
 * scene, game phase, stage and title state. AcceleratorCommand maps Ctrl+Shift letters to
 * commands, and GameMenus supplies the labels and shortcut texts that must agree with it. The
 * WindowProcedure fixture drives HandleWindowEvent and RunCommand on an App over a real window.
 * Message boxes go to a function that records each request and returns the fixture's `answer`, and
 * the keyboard tests feed GetKeyboardState from a scripted key array.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EnumPrinting.h"
#include "app/App.h"
#include "app/WindowMenu.h"
#include "game/Game.h"
#include "game/SharedState.h"
#include "gfx/GraphicsDevice.h"
#include "platform/system/Keyboard.h"
#include "platform/system/MessageBox.h"
#include "platform/system/VirtualKeys.h"
#include "sound/SoundPlayer.h"

namespace {

// The title's fields as the rule sees them.
enum class Title { IntroRunning, Live, Chosen, OptionsOpen };

// The scene, phase and stage are plain ints, cast to their enums in the test, so a failure message
// prints them as numbers.
struct EnableCase {
  int command;
  int scene, phase, stage;  // by their numbers, as the state dump writes them
  Title title;
  bool enabled;
};

// Only three fields are set. IntroRunning gives RevealingMenu and every other value gives
// MenuLive, so Chosen and OptionsOpen are each tested with the menu live and one flag at 1.
TitleState TitleOf(Title t) {
  TitleState title{};
  title.IntroStep = t == Title::IntroRunning ? IntroStep::RevealingMenu : IntroStep::MenuLive;
  title.MenuChosen = t == Title::Chosen ? 1 : 0;
  title.OptionsOpen = t == Title::OptionsOpen ? 1 : 0;
  return title;
}

class Enabling : public ::testing::TestWithParam<EnableCase> {};

TEST_P(Enabling, FollowsSceneGamePhaseStageAndTitle) {
  const EnableCase& c = GetParam();
  // Value-initialized, so every field but the three set below is zero.
  SharedState state{};
  state.Scene = static_cast<Scene>(c.scene);
  state.GamePhase = static_cast<GamePhase>(c.phase);
  state.StageId = static_cast<StageId>(c.stage);
  EXPECT_EQ(CommandEnabled(c.command, state, TitleOf(c.title)), c.enabled)
      << c.command << " scene " << c.scene << " phase " << c.phase << " stage " << c.stage
      << " title " << int(c.title);
}

constexpr int kSuspend = kSuspendCommand, kTitle = kTitleCommand, kExit = kExitCommand,
              kOptions = kOptionsCommand, kAbout = kAboutCommand;

// Suspend and title both need scene 2, phase 0 and stage 0 or 2. Title ignores the title state, as
// the Chosen row shows. Options needs scene 0 with the menu live and nothing chosen or open. Exit
// and about pass with any mix, and a number that is not a menu command is refused.
INSTANTIATE_TEST_SUITE_P(Table, Enabling,
                         ::testing::Values(
                             // Suspend and title: in play, outside the interlude.
                             EnableCase{kSuspend, 2, 0, 0, Title::Live, true},
                             EnableCase{kSuspend, 2, 0, 2, Title::Live, true},
                             EnableCase{kSuspend, 2, 0, 1, Title::Live, false},
                             EnableCase{kSuspend, 2, 1, 2, Title::Live, false},
                             EnableCase{kSuspend, 2, 2, 0, Title::Live, false},
                             EnableCase{kSuspend, 2, 3, 0, Title::Live, false},
                             EnableCase{kSuspend, 0, 0, 0, Title::Live, false},
                             EnableCase{kSuspend, 1, 0, 0, Title::Live, false},
                             EnableCase{kSuspend, 3, 0, 0, Title::Live, false},
                             EnableCase{kTitle, 2, 0, 0, Title::Live, true},
                             EnableCase{kTitle, 2, 0, 2, Title::Chosen, true},
                             EnableCase{kTitle, 2, 0, 1, Title::Live, false},
                             EnableCase{kTitle, 2, 1, 0, Title::Live, false},
                             EnableCase{kTitle, 2, 2, 2, Title::Live, false},
                             EnableCase{kTitle, 2, 3, 0, Title::Live, false},
                             EnableCase{kTitle, 0, 0, 0, Title::Live, false},
                             EnableCase{kTitle, 1, 0, 0, Title::Live, false},
                             EnableCase{kTitle, 3, 0, 0, Title::Live, false},
                             // Options: the live title menu only.
                             EnableCase{kOptions, 0, 0, 0, Title::Live, true},
                             EnableCase{kOptions, 0, 0, 0, Title::IntroRunning, false},
                             EnableCase{kOptions, 0, 0, 0, Title::Chosen, false},
                             EnableCase{kOptions, 0, 0, 0, Title::OptionsOpen, false},
                             EnableCase{kOptions, 1, 0, 0, Title::Live, false},
                             EnableCase{kOptions, 2, 0, 0, Title::Live, false},
                             EnableCase{kOptions, 3, 0, 0, Title::Live, false},
                             // Exit and about: always.
                             EnableCase{kExit, 0, 0, 0, Title::IntroRunning, true},
                             EnableCase{kExit, 2, 2, 1, Title::Chosen, true},
                             EnableCase{kExit, 3, 0, 0, Title::OptionsOpen, true},
                             EnableCase{kAbout, 0, 0, 0, Title::Chosen, true},
                             EnableCase{kAbout, 2, 1, 2, Title::Live, true},
                             EnableCase{kAbout, 1, 0, 0, Title::IntroRunning, true},
                             // Not a command of the menu.
                             EnableCase{40006, 2, 0, 0, Title::Live, false}));

// Only control and shift together, with one of the five letters, give a command. A missing
// modifier, another letter or Return gives 0.
TEST(Accelerators, AreCtrlShiftWithTheirLetter) {
  const struct {
    int key;
    bool control, shift;
    int command;
  } cases[] = {{'L', true, true, kSuspend}, {'T', true, true, kTitle}, {'X', true, true, kExit},
               {'O', true, true, kOptions}, {'V', true, true, kAbout}, {'L', true, false, 0},
               {'L', false, true, 0},       {'X', false, false, 0},    {'Q', true, true, 0},
               {VK_RETURN, true, true, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(AcceleratorCommand(c.key, c.control, c.shift), c.command)
        << char(c.key) << " " << c.control << c.shift;
  }
}

// Only the first item of the second and third menus is checked. The first menu's separator sits at
// index 2 with an empty label.
TEST(Menus, CarryTheFiveCommandsUnderTheirLabels) {
  const std::vector<MenuSpec> menus = GameMenus();
  ASSERT_EQ(menus.size(), 3u);
  EXPECT_EQ(menus[0].label, "ファイル(&F)");
  EXPECT_EQ(menus[1].label, "システム(&S)");
  EXPECT_EQ(menus[2].label, "ヘルプ(&H)");
  ASSERT_EQ(menus[0].items.size(), 4u);
  EXPECT_EQ(menus[0].items[0].label, "中断(&W)");
  EXPECT_EQ(menus[0].items[0].command, kSuspend);
  EXPECT_EQ(menus[0].items[1].label, "タイトル画面(&T)");
  EXPECT_EQ(menus[0].items[1].command, kTitle);
  EXPECT_TRUE(menus[0].items[2].label.empty());  // the separator
  EXPECT_EQ(menus[0].items[3].label, "終了(&X)");
  EXPECT_EQ(menus[0].items[3].command, kExit);
  EXPECT_EQ(menus[1].items.at(0).label, "オプション(&O)");
  EXPECT_EQ(menus[1].items.at(0).command, kOptions);
  EXPECT_EQ(menus[2].items.at(0).label, "バージョン情報(&V)");
  EXPECT_EQ(menus[2].items.at(0).command, kAbout);
  for (const MenuSpec& menu : menus) {
    for (const MenuItemSpec& item : menu.items) {
      // Separators carry command 0. For every other item, the last character of the shortcut text
      // must be the key that AcceleratorCommand turns into that item's command, so the shown
      // shortcut and the key handling cannot drift apart.
      if (item.command == 0) continue;
      const char letter = item.shortcut.back();
      EXPECT_EQ(item.shortcut, std::string("Ctrl+Shift+") + letter);
      EXPECT_EQ(AcceleratorCommand(letter, true, true), item.command) << item.shortcut;
    }
  }
}

// The window procedure over the game's records, with a real (offscreen) window and every box
// answered by the test.
class WindowProcedure : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(app.window.Create("ORVANTE", 50, 50, 800, 600, false)) << SDL_GetError();
    // The previous box function is kept and put back in TearDown. `answer` is read when each box
    // is shown, so a test may set it after SetUp.
    previous_ = SetMessageBoxFunction([this](const BoxRequest& box) {
      boxes.push_back(box);
      return answer;
    });
    state.StartLives = state.StartBombs = 3;
  }
  void TearDown() override {
    SetMessageBoxFunction(previous_);
    // Leaves no scripted key array in use after the keyboard tests.
    UseScriptedKeyboard(nullptr);
  }

  // A key-down event with the raw SDL type set. The repeat test marks raw.key.repeat on the result
  // itself.
  WindowEvent Key(int vk, bool control, bool shift) {
    WindowEvent e;
    e.kind = WindowEvent::KeyDown;
    e.virtualKey = vk;
    e.control = control;
    e.shift = shift;
    e.raw.type = SDL_KEYDOWN;
    return e;
  }
  // Used for Close and Command events; `command` matters only for Command.
  WindowEvent OfKind(WindowEvent::Kind kind, int command = 0) {
    WindowEvent e;
    e.kind = kind;
    e.command = command;
    return e;
  }
  void InPlay() {
    state.Scene = Scene::Game;
    state.GamePhase = GamePhase::Play;
    state.StageId = StageId::BaseRun;
  }

  GraphicsDevice graphics{};
  SoundPlayer sound;
  SharedState state{};
  Game game{};
  // Declared after the four objects it refers to, so they are constructed before it.
  App app{graphics, sound, state, game};
  std::vector<BoxRequest> boxes;
  BoxAnswer answer = BoxAnswer::Cancel;

 private:
  BoxFunction previous_;
};

// Cancel leaves the window in place, and the box is owned by app.window.
TEST_F(WindowProcedure, ClosingAWindowAsksAndCancelKeepsTheGame) {
  answer = BoxAnswer::Cancel;
  HandleWindowEvent(app, OfKind(WindowEvent::Close));
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "終了してよろしいですか？");
  EXPECT_EQ(boxes[0].caption, "終了確認");
  EXPECT_EQ(boxes[0].buttons, BoxButtons::OkCancel);
  EXPECT_EQ(boxes[0].icon, BoxIcon::Information);
  EXPECT_EQ(boxes[0].owner, &app.window);
  EXPECT_TRUE(app.window.Exists());
}

TEST_F(WindowProcedure, ClosingAWindowAnsweredOkDestroysIt) {
  answer = BoxAnswer::Ok;
  // Ctrl+Shift+X reaches exit through the accelerator and asks the same question.
  HandleWindowEvent(app, Key('X', true, true));
  EXPECT_EQ(boxes.size(), 1u);
  EXPECT_FALSE(app.window.Exists());
  WindowEvent next;
  // Destroying the window leaves a Quit event queued.
  ASSERT_TRUE(app.window.PollEvent(next));
  EXPECT_EQ(next.kind, WindowEvent::Quit);
}

TEST_F(WindowProcedure, FullScreenClosesWithoutAsking) {
  // In full screen, exit closes at once with no box.
  app.FullScreen = 1;
  HandleWindowEvent(app, OfKind(WindowEvent::Command, kExit));
  EXPECT_TRUE(boxes.empty());
  EXPECT_FALSE(app.window.Exists());
}

TEST_F(WindowProcedure, AcceleratorsRunOnlyWhatTheRuleAllows) {
  InPlay();
  HandleWindowEvent(app, Key('L', true, true));
  // Suspend from play pauses and sets PauseAlpha to 255.
  EXPECT_EQ(state.GamePhase, GamePhase::Paused);
  EXPECT_EQ(state.PauseAlpha, 255);

  // Paused: neither suspend nor title may run now.
  state.PauseAlpha = 210;
  HandleWindowEvent(app, Key('L', true, true));
  HandleWindowEvent(app, Key('T', true, true));
  EXPECT_EQ(state.Scene, Scene::Game);
  EXPECT_EQ(state.PauseAlpha, 210);

  // Game over: the title command would skip the score's submission.
  state.GamePhase = GamePhase::GameOver;
  // Score stays 50 only if the title command was refused.
  state.Score = 50;
  HandleWindowEvent(app, Key('T', true, true));
  EXPECT_EQ(state.Scene, Scene::Game);
  EXPECT_EQ(state.Score, 50);
}

TEST_F(WindowProcedure, TitleFromPlayEndsTheGameAndRestartsItsMusicNextTime) {
  InPlay();
  state.Score = 40;
  // Both flags return to 0 on the way to the title.
  game.MusicStarted = 1;
  game.FadeInDone = 1;
  HandleWindowEvent(app, OfKind(WindowEvent::Command, kTitle));
  EXPECT_EQ(state.Scene, Scene::Title);
  EXPECT_EQ(state.Score, 0);
  EXPECT_EQ(game.MusicStarted, 0);
  EXPECT_EQ(game.FadeInDone, 0);
}

TEST_F(WindowProcedure, OptionsDuringTheStartSwirlIsRefused) {
  // A chosen item refuses options and leaves the cursor on Start. Once the choice is cleared,
  // options opens and moves the cursor to Option.
  game.TitleState.IntroStep = IntroStep::MenuLive;
  game.TitleState.MenuChosen = 1;
  EXPECT_FALSE(RunCommand(app, kOptions));
  EXPECT_EQ(game.TitleState.OptionsOpen, 0);
  EXPECT_EQ(game.TitleState.MenuCursor, TitleItem::Start);
  game.TitleState.MenuChosen = 0;
  EXPECT_TRUE(RunCommand(app, kOptions));
  EXPECT_EQ(game.TitleState.OptionsOpen, 1);
  EXPECT_EQ(game.TitleState.MenuCursor, TitleItem::Option);
}

TEST_F(WindowProcedure, WhileTheAboutBoxIsOpenAcceleratorsWait) {
  HandleWindowEvent(app, Key('V', true, true));
  EXPECT_TRUE(app.ui.AboutOpen());
  InPlay();
  // With the about box open, the suspend accelerator is ignored, so play continues.
  HandleWindowEvent(app, Key('L', true, true));
  EXPECT_EQ(state.GamePhase, GamePhase::Play);
}

TEST_F(WindowProcedure, RepeatsOfAHeldAcceleratorAreNotCommands) {
  answer = BoxAnswer::Cancel;
  WindowEvent repeat = Key('X', true, true);
  // A repeat of a held key reaches no command, so no box appears.
  repeat.raw.key.repeat = 1;
  HandleWindowEvent(app, repeat);
  EXPECT_TRUE(boxes.empty());
}

TEST_F(WindowProcedure, TheKeyThatClosesTheAboutBoxDoesNotReachTheGame) {
  std::uint8_t keys[256] = {};
  UseScriptedKeyboard(keys);
  app.ui.OpenAbout();
  // While the about box is open, frames are held. In the scripted array, 0x80 is the value the
  // test uses for a held key.
  EXPECT_TRUE(FramesHeld(app));
  keys[VK_RETURN] = 0x80;
  app.ui.CloseAbout();
  // Return is still down when the box closes. The game sees 0 for as long as it stays held, and a
  // press after its release comes through.
  EXPECT_FALSE(FramesHeld(app));
  std::uint8_t seen[256];
  GetKeyboardState(seen, app.window);
  EXPECT_EQ(seen[VK_RETURN], 0);  // still held: not for the game
  GetKeyboardState(seen, app.window);
  EXPECT_EQ(seen[VK_RETURN], 0);
  keys[VK_RETURN] = 0;
  GetKeyboardState(seen, app.window);
  keys[VK_RETURN] = 0x80;
  GetKeyboardState(seen, app.window);
  EXPECT_EQ(seen[VK_RETURN], 0x80);  // a new press counts
}

TEST_F(WindowProcedure, TheKeyThatAnsweredTheCloseBoxDoesNotReachTheGame) {
  std::uint8_t keys[256] = {};
  keys[VK_ESCAPE] = 0x80;
  // Escape is held when the close box is answered, and it is masked afterwards. Z, pressed only
  // after the box, passes.
  keys[VK_Z] = 0;
  UseScriptedKeyboard(keys);
  answer = BoxAnswer::Cancel;
  HandleWindowEvent(app, OfKind(WindowEvent::Close));
  std::uint8_t seen[256];
  GetKeyboardState(seen, app.window);
  EXPECT_EQ(seen[VK_ESCAPE], 0);
  keys[VK_Z] = 0x80;  // pressed after the box: the game sees it
  GetKeyboardState(seen, app.window);
  EXPECT_EQ(seen[VK_Z], 0x80);
}

}  // namespace
