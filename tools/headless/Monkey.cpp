/*
 * Keys runs once a frame. The scene's handler may queue taps first. Then every key's down bit is
 * written from heldFor_ and both timers count down. Only during play do the random holds and
 * steering follow, after the keys are written. Tap refuses a key that is still down or resting, so
 * repeated chances cannot extend a press, while Hold simply overwrites the count. Chance(n) is
 * true with probability 1 / n.
 */
#include "Monkey.h"

#include "Pilot.h"
#include "game/Game.h"
#include "game/SharedState.h"
#include "platform/system/VirtualKeys.h"

namespace {

constexpr int kArrows[] = {VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN};

}  // namespace

// The rest timer runs alongside the hold timer and is one frame longer. For example, the default 3
// frames keeps the key down for 3 frames and then refuses a new tap for one more frame, so a menu
// sees a release between presses.
void Monkey::Tap(int key, int frames) {
  if (heldFor_[key] > 0 || restFor_[key] > 0) return;
  heldFor_[key] = frames;
  restFor_[key] = frames + 1;
}

void Monkey::OnTheTitle(const Game& game) {
  const TitleState& t = game.TitleState;
  // Acts only on the live menu with nothing chosen and the options closed. It presses up until the
  // cursor is on Start, so End and the options are never picked.
  if (t.IntroStep != IntroStep::MenuLive || t.MenuChosen != 0 || t.OptionsOpen != 0) return;
  if (t.MenuCursor != TitleItem::Start) {
    Tap(VK_UP);
  } else if (Chance(90)) {
    Tap(VK_RETURN);
  }
}

void Monkey::InTheHangar() {
  if (Chance(40)) Tap(Chance(2) ? VK_LEFT : VK_RIGHT);
  if (Chance(120)) Tap(VK_RETURN);
}

void Monkey::AtTheGameOver(const SharedState& s) {
  // The choice is made once per game over, with a one-in-three chance of ending. Keys resets it
  // whenever the game is not at a game over.
  if (wantsEnd_ < 0) wantsEnd_ = Chance(3) ? 1 : 0;
  const bool onEnd = s.MenuChoice == MenuChoice::End;
  if (wantsEnd_ == 1 && !onEnd) {
    Tap(VK_DOWN);
  } else if (wantsEnd_ == 0 && onEnd) {
    Tap(VK_UP);
  } else if (Chance(30)) {
    Tap(VK_RETURN);
  }
}

void Monkey::InPlay(const Game& game, std::uint8_t (&keys)[256]) {
  // Steering flips about once in 300 frames. Random arrow holds happen only while the monkey is
  // not steering.
  if (Chance(300)) steering_ = !steering_;
  // The arrow and its duration of 5 to 60 frames are drawn only when the one-in-15 chance
  // succeeds.
  if (!steering_ && Chance(15)) Hold(kArrows[Between(0, 3)], Between(5, 60));
  if (Chance(20)) Hold('Z', Between(10, 200));
  if (Chance(60)) Hold('X', Between(10, 120));
  if (Chance(90)) Tap('C', Between(2, 30));
  if (Chance(700)) Tap('D');
  if (Chance(3000)) Tap(VK_ESCAPE);
  if (steering_) SteerShip(game.GameWorld, keys);
}

void Monkey::Keys(const SharedState& s, const Game& game, std::uint8_t (&keys)[256]) {
  // Clears the game-over decision everywhere else, so the next game over decides afresh.
  if (s.Scene != Scene::Game || s.GamePhase != GamePhase::GameOver) wantsEnd_ = -1;
  switch (s.Scene) {
    case Scene::Title:
      OnTheTitle(game);
      break;
    case Scene::ShipSelect:
      InTheHangar();
      break;
    case Scene::Ranking:
      if (Chance(60)) Tap(VK_RETURN);
      break;
    case Scene::Game:
      if (s.GamePhase == GamePhase::GameOver) {
        AtTheGameOver(s);
      } else if (s.GamePhase == GamePhase::Paused) {
        if (Chance(120)) Tap(VK_ESCAPE);
      } else if (s.GamePhase == GamePhase::Cleared) {
        if (Chance(60)) Tap(VK_RETURN);
      }
      break;
  }
  // Each key's bit is read before its count drops. For example, a hold of 2 gives two frames down.
  for (int key = 0; key < 256; ++key) {
    keys[key] = heldFor_[key] > 0 ? 0x80 : 0;
    if (heldFor_[key] > 0) --heldFor_[key];
    if (restFor_[key] > 0) --restFor_[key];
  }
  // The holds set here take effect from the next frame. SteerShip is handed the keys just written
  // for this frame.
  if (s.Scene == Scene::Game && s.GamePhase == GamePhase::Play) InPlay(game, keys);
}
