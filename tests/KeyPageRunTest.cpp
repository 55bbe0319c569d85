// The key page in the real runner: the window's next key or the pad's next button answers the
// waiting row, Escape cancels, the window's own keys keep their use, and a button moved on the
// page works at once.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "HeadlessFixture.h"
#include "input/GameKeys.h"

namespace {

// The title's menu live, the options panel open and the key page over it.
const std::string kKeyPageOpen =
    "--set IntroStep=3 --set IntroCoverAlpha=0 --set IntroLogoAlpha=0 --set TitleMusicOn=1 "
    "--set OptionsOpen=1 --set MenuCursor=1 --set KeysOpen=1 ";

int Bound(const JsonValue& dump, const char* table, GameKey key) {
  return dump["KeyBindings"][table][static_cast<int>(key)].Int();
}

class KeyPageRun : public HeadlessRun {};

TEST_F(KeyPageRun, TheNextKeyIsBoundEscapeCancelsAndTheMuteKeyKeepsItsUse) {
  // Enter on the shot's row, M (mutes, the row still waits), A (bound); then down to the
  // missile's row, Enter, and Escape.
  Write("keys.txt",
        "2 RETURN down\n3 RETURN up\n6 M down\n7 M up\n10 A down\n11 A up\n"
        "14 DOWN down\n15 DOWN up\n18 RETURN down\n19 RETURN up\n22 ESCAPE down\n23 ESCAPE up\n");
  ASSERT_EQ(RunUndrawn(kKeyPageOpen + "--set KeysCursor=4 --frames 26 --input " + Path("keys.txt") +
                       " --dump 8:" + Path("waiting.json") + " --dump 20:" + Path("second.json") +
                       " --dump end:" + Path("end.json")),
            0)
      << Read("out.txt");
  const JsonValue waiting = Dump("waiting.json");
  EXPECT_EQ(waiting["KeysWaiting"].Int(), 1);
  EXPECT_EQ(waiting["SoundLevels"]["muted"].Int(), 1);
  EXPECT_EQ(Bound(waiting, "scancodes", GameKey::Shot), SDL_SCANCODE_Z);

  const JsonValue second = Dump("second.json");
  EXPECT_EQ(Bound(second, "scancodes", GameKey::Shot), SDL_SCANCODE_A);
  EXPECT_EQ(second["KeysCursor"].Int(), static_cast<int>(GameKey::Missile));
  EXPECT_EQ(second["KeysWaiting"].Int(), 1);

  const JsonValue end = Dump("end.json");
  EXPECT_EQ(end["KeysWaiting"].Int(), 0);
  EXPECT_EQ(Bound(end, "scancodes", GameKey::Missile), SDL_SCANCODE_X) << "cancelled";
  EXPECT_EQ(Bound(end, "scancodes", GameKey::Shot), SDL_SCANCODE_A);
  EXPECT_EQ(end["KeysOpen"].Int(), 1) << "Escape closes nothing";
  EXPECT_EQ(end["GamePhase"].Int(), Dump("waiting.json")["GamePhase"].Int());
}

// Up's button moved to B with the pad's B, then B moves the page's cursor up (from the first row
// round to the button); before the move B did nothing on the page.
TEST_F(KeyPageRun, APadButtonIsBoundAndWorksAtOnce) {
  Write("keys.txt", "2 RETURN down\n3 RETURN up\n");
  Write("pad.txt", "1 plug\n1 B down\n2 B up\n5 B down\n6 B up\n10 B down\n11 B up\n");
  ASSERT_EQ(RunUndrawn(kKeyPageOpen + "--set KeysCursor=0 --frames 14 --input " + Path("keys.txt") +
                       " --pad " + Path("pad.txt") + " --dump 4:" + Path("before.json") +
                       " --dump 8:" + Path("bound.json") + " --dump end:" + Path("end.json")),
            0)
      << Read("out.txt");
  EXPECT_EQ(Dump("before.json")["KeysCursor"].Int(), 0) << "B was nothing on the page";
  const JsonValue bound = Dump("bound.json");
  EXPECT_EQ(Bound(bound, "padButtons", GameKey::Up), SDL_CONTROLLER_BUTTON_B);
  EXPECT_EQ(bound["KeysCursor"].Int(), 0) << "the button that was taken moves nothing";
  EXPECT_EQ(Dump("end.json")["KeysCursor"].Int(), 11);
}

}  // namespace
