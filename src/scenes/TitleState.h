// The title scene's own state, kept at the front of the Game object; the options screen shares
// it because it opens over the title.
#pragma once

#include <cstdint>

struct TitleState {
  std::int32_t MenuCursor;     // 0 Start, 1 Option, 2 Rank, 3 End
  std::int32_t MenuChosen;     // 1 while the exit transition of Start or Rank runs
  std::int32_t ExitFade;       // 0–255
  std::int32_t IntroStep;      // 0–3; 3 = the menu is live
  std::int32_t OptionsOpen;    // 1 while the options screen is shown
  std::int32_t OptionsCursor;  // 0 lives row, 1 bombs row, 2 the closing button
};

template <typename Visit>
void VisitTitleState(TitleState& t, Visit&& visit) {
  visit("MenuCursor", t.MenuCursor);
  visit("MenuChosen", t.MenuChosen);
  visit("ExitFade", t.ExitFade);
  visit("IntroStep", t.IntroStep);
  visit("OptionsOpen", t.OptionsOpen);
  visit("OptionsCursor", t.OptionsCursor);
}
