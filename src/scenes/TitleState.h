// The title scene's own state, kept at the front of the Game object; the options screen shares
// it because it opens over the title.
#pragma once

#include <cstdint>

// The intro, once per run: the cover over the loading picture fades out to reveal the logo, comes
// back, and fades out again with the logo gone, and the menu is live.
enum class IntroStep : std::int32_t {
  RevealingLogo = 0,
  CoveringLogo = 1,
  RevealingMenu = 2,
  MenuLive = 3,
};

// The title menu's items, top to bottom.
enum class TitleItem : std::int32_t { Start = 0, Option = 1, Rank = 2, End = 3 };

// The options screen's rows, top to bottom: the last is its closing button.
enum class OptionsRow : std::int32_t {
  Lives = 0,
  Bombs = 1,
  Music = 2,
  Effects = 3,
  Keys = 4,
  Close = 5
};

// The key page's rows, top to bottom: a row for each game key in GameKey's order (0–9), the row
// that puts every key back as a new game has it, and the closing button.
enum class KeysRow : std::int32_t { Defaults = 10, Close = 11 };

struct TitleState {
  TitleItem MenuCursor;
  std::int32_t MenuChosen;  // 1 while the exit transition of Start or Rank runs
  std::int32_t ExitFade;    // 0–255
  ::IntroStep IntroStep;
  std::int32_t OptionsOpen;  // 1 while the options screen is shown
  OptionsRow OptionsCursor;
  std::int32_t KeysOpen;  // 1 while the key page is shown over the options screen
  KeysRow KeysCursor;
  std::int32_t KeysWaiting;  // 1 while the chosen row waits for its new key
};

template <typename Visit>
void VisitTitleState(TitleState& t, Visit&& visit) {
  visit("MenuCursor", t.MenuCursor);
  visit("MenuChosen", t.MenuChosen);
  visit("ExitFade", t.ExitFade);
  visit("IntroStep", t.IntroStep);
  visit("OptionsOpen", t.OptionsOpen);
  visit("OptionsCursor", t.OptionsCursor);
  visit("KeysOpen", t.KeysOpen);
  visit("KeysCursor", t.KeysCursor);
  visit("KeysWaiting", t.KeysWaiting);
}
