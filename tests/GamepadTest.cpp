// Game pads: the bindings that turn a pad into keys, the runner's pad scripts, and a virtual pad
// plugged into the real game and pulled out again.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "GameFolder.h"
#include "HeadlessFixture.h"
#include "PadScript.h"
#include "platform/system/Gamepad.h"
#include "platform/system/Keyboard.h"
#include "platform/system/VirtualKeys.h"
#include "platform/system/Window.h"

namespace {

// The virtual keys that the default pad bindings press for the X button, the Y button, and the
// right shoulder and right trigger.
constexpr int kKeyX = 'X';
constexpr int kKeyC = 'C';
constexpr int kKeyD = 'D';

// Runs one pad reading through a binding table into a zeroed 256-entry key state and returns every
// key whose 0x80 bit is set.
std::set<int> KeysHeld(const PadBindings& bindings, const PadReading& pad) {
  std::uint8_t state[256] = {};
  bindings.PressKeys(pad, state);
  std::set<int> held;
  for (int vk = 0; vk < 256; ++vk) {
    if (state[vk] & 0x80) held.insert(vk);
  }
  return held;
}

// A pad reading with the left stick at (x, y) and every other control at rest.
PadReading StickAt(int x, int y) {
  PadReading pad;
  pad.axes[SDL_CONTROLLER_AXIS_LEFTX] = static_cast<std::int16_t>(x);
  pad.axes[SDL_CONTROLLER_AXIS_LEFTY] = static_cast<std::int16_t>(y);
  return pad;
}

// The left stick counts as the arrow keys only beyond its dead zone, each way on its own axis;
// SDL's y grows downward.
TEST(PadBindings, TheStickHoldsArrowKeysOnlyBeyondItsDeadZone) {
  // A value exactly at kStickDeadZone, either way, still holds nothing; one past it holds the
  // arrow. Each axis is judged alone. Both axes far out hold two arrows, while (30000, 5000) holds
  // only right because 5000 lies inside the zone. A negative y means up.
  struct {
    int x, y;
    std::set<int> keys;
  } cases[] = {
      {0, 0, {}},
      {kStickDeadZone, 0, {}},
      {-kStickDeadZone, kStickDeadZone, {}},
      {kStickDeadZone + 1, 0, {VK_RIGHT}},
      {-kStickDeadZone - 1, 0, {VK_LEFT}},
      {0, -kStickDeadZone - 1, {VK_UP}},
      {0, kStickDeadZone + 1, {VK_DOWN}},
      {32767, 0, {VK_RIGHT}},
      {-32768, 0, {VK_LEFT}},
      {0, -32768, {VK_UP}},
      {0, 32767, {VK_DOWN}},
      {23170, -23170, {VK_RIGHT, VK_UP}},
      {-23170, 23170, {VK_LEFT, VK_DOWN}},
      {30000, 5000, {VK_RIGHT}},
      {-5000, -30000, {VK_UP}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(KeysHeld(PadBindings::Defaults(), StickAt(c.x, c.y)), c.keys)
        << "stick at " << c.x << ", " << c.y;
  }
}

// A trigger value exactly at kTriggerPull holds nothing; one more holds 'D', the same key as the
// right shoulder.
TEST(PadBindings, TheRightTriggerDropsABombOnlyPastHalfItsPull) {
  struct {
    int value;
    std::set<int> keys;
  } cases[] = {{0, {}}, {kTriggerPull, {}}, {kTriggerPull + 1, {kKeyD}}, {32767, {kKeyD}}};
  for (const auto& c : cases) {
    PadReading pad;
    pad.axes[SDL_CONTROLLER_AXIS_TRIGGERRIGHT] = static_cast<std::int16_t>(c.value);
    EXPECT_EQ(KeysHeld(PadBindings::Defaults(), pad), c.keys) << "trigger at " << c.value;
  }
}

// A fires and chooses, Start pauses and chooses; the buttons the game has no use for hold
// nothing.
TEST(PadBindings, EachButtonHoldsItsDefaultKeys) {
  // The rows cover the buttons the defaults use and three they leave free. A free button must hold
  // no key at all.
  struct {
    SDL_GameControllerButton button;
    std::set<int> keys;
  } cases[] = {
      {SDL_CONTROLLER_BUTTON_A, {'Z', VK_RETURN}},
      {SDL_CONTROLLER_BUTTON_X, {kKeyX}},
      {SDL_CONTROLLER_BUTTON_Y, {kKeyC}},
      {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, {kKeyD}},
      {SDL_CONTROLLER_BUTTON_START, {VK_ESCAPE, VK_RETURN}},
      {SDL_CONTROLLER_BUTTON_DPAD_UP, {VK_UP}},
      {SDL_CONTROLLER_BUTTON_DPAD_DOWN, {VK_DOWN}},
      {SDL_CONTROLLER_BUTTON_DPAD_LEFT, {VK_LEFT}},
      {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, {VK_RIGHT}},
      {SDL_CONTROLLER_BUTTON_B, {}},
      {SDL_CONTROLLER_BUTTON_BACK, {}},
      {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, {}},
  };
  for (const auto& c : cases) {
    PadReading pad;
    pad.buttons[c.button] = true;
    EXPECT_EQ(KeysHeld(PadBindings::Defaults(), pad), c.keys)
        << SDL_GameControllerGetStringForButton(c.button);
  }
}

// The own table replaces the defaults entirely, so under it A and the stick pushed fully right
// hold nothing. PressKeys only sets bits, so VK_SPACE, which is down beforehand, stays down. The
// loop checks all 256 entries, so any extra key also fails.
TEST(PadBindings, AnotherTableReplacesTheDefaultsAndKeysAlreadyDownStayDown) {
  const PadBindings own({{PadSense::Button, SDL_CONTROLLER_BUTTON_B, kKeyC},
                         {PadSense::AxisPositive, SDL_CONTROLLER_AXIS_RIGHTY, VK_DOWN}});
  PadReading pad = StickAt(32767, 0);
  pad.buttons[SDL_CONTROLLER_BUTTON_A] = true;
  pad.buttons[SDL_CONTROLLER_BUTTON_B] = true;
  pad.axes[SDL_CONTROLLER_AXIS_RIGHTY] = 20000;
  std::uint8_t state[256] = {};
  state[VK_SPACE] = 0x80;
  own.PressKeys(pad, state);
  for (int vk = 0; vk < 256; ++vk) {
    const bool down = vk == VK_SPACE || vk == kKeyC || vk == VK_DOWN;
    EXPECT_EQ(state[vk], down ? 0x80 : 0) << "key " << vk;
  }
}

struct PadLine {
  const char* text;
  PadChange::What what;
  int control, value;
};

TEST(PadScript, ReadsEachKindOfLine) {
  const PadLine lines[] = {
      {"1 plug", PadChange::What::Plug, 0, 0},
      {"1 A down", PadChange::What::Button, SDL_CONTROLLER_BUTTON_A, 1},
      {"1 DPAD_UP down  # held", PadChange::What::Button, SDL_CONTROLLER_BUTTON_DPAD_UP, 1},
      {"1 START up", PadChange::What::Button, SDL_CONTROLLER_BUTTON_START, 0},
      {"1 LEFTSHOULDER down", PadChange::What::Button, SDL_CONTROLLER_BUTTON_LEFTSHOULDER, 1},
      {"1 LEFTX -32768", PadChange::What::Axis, SDL_CONTROLLER_AXIS_LEFTX, -32768},
      {"1 LEFTY 32767", PadChange::What::Axis, SDL_CONTROLLER_AXIS_LEFTY, 32767},
      {"1 TRIGGERRIGHT 0", PadChange::What::Axis, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0},
      {"1 unplug", PadChange::What::Unplug, 0, 0},
  };
  std::string text = "# a pad for a moment\n\n";
  for (const PadLine& line : lines) text += std::string(line.text) + "\n";
  std::istringstream in(text);
  PadScript script;
  std::string error;
  ASSERT_TRUE(script.Parse(in, error)) << error;
  const std::vector<PadChange> changes = script.ChangesAt(1);
  ASSERT_EQ(changes.size(), std::size(lines));
  for (std::size_t i = 0; i < changes.size(); ++i) {
    EXPECT_EQ(changes[i].what, lines[i].what) << lines[i].text;
    EXPECT_EQ(changes[i].control, lines[i].control) << lines[i].text;
    EXPECT_EQ(changes[i].value, lines[i].value) << lines[i].text;
    EXPECT_EQ(changes[i].line, int(i) + 3) << lines[i].text;
  }
  EXPECT_TRUE(script.ChangesAt(2).empty());
}

// Written out of order, the changes still come in frame order; within a frame, as written.
TEST(PadScript, ChangesComeInTheFramesTheyAreWrittenFor) {
  // Frames are written as 9, 5, 9, 7 but come back by frame. The two changes of frame 9 keep their
  // written order, A before X.
  std::istringstream in("9 A up\n5 plug\n9 X down\n7 A down\n");
  PadScript script;
  std::string error;
  ASSERT_TRUE(script.Parse(in, error)) << error;
  ASSERT_EQ(script.ChangesAt(5).size(), 1u);
  EXPECT_EQ(script.ChangesAt(5)[0].what, PadChange::What::Plug);
  ASSERT_EQ(script.ChangesAt(7).size(), 1u);
  EXPECT_EQ(script.ChangesAt(7)[0].value, 1);
  const std::vector<PadChange> nine = script.ChangesAt(9);
  ASSERT_EQ(nine.size(), 2u);
  EXPECT_EQ(nine[0].control, SDL_CONTROLLER_BUTTON_A);
  EXPECT_EQ(nine[1].control, SDL_CONTROLLER_BUTTON_X);
}

// Each bad line comes third, after a plug at frame 2 and an unplug at frame 4. Plug state is
// judged in frame order, not written order. "3 plug" falls while the frame-2 pad is still in, so
// it is plugged in twice. "5 unplug" follows the unplug at frame 4, so it is pulled out twice.
TEST(PadScript, UnreadableLinesAreReportedWithTheirNumber) {
  struct {
    const char* line;
    const char* why;
  } cases[] = {
      {"5 NOSUCHBUTTON down", "unknown button"},
      {"5 A sideways", "neither down nor up"},
      {"5 A", "no action"},
      {"5 A down now", "a word too many"},
      {"5 LEFTX", "no value"},
      {"5 LEFTX 32768", "above the axis"},
      {"5 LEFTX -32769", "below the axis"},
      {"5 LEFTX 1.5", "not a whole number"},
      {"5 LEFTX +3", "a sign the axis values do not take"},
      {"5 LEFTX down", "a button's action for an axis"},
      {"5 A 100", "an axis value for a button"},
      {"x A down", "no frame"},
      {"0 A down", "frame 0 is before the first"},
      {"5-6 A", "a range of frames"},
      {"5 plug now", "a word after plug"},
      {"5 unplug", "pulled out twice"},
      {"3 plug", "plugged in twice"},
  };
  for (const auto& c : cases) {
    std::istringstream in(std::string("2 plug\n4 unplug\n") + c.line + "\n");
    PadScript script;
    std::string error;
    EXPECT_FALSE(script.Parse(in, error)) << c.line << ": " << c.why;
    EXPECT_NE(error.find("line 3"), std::string::npos) << c.line << ": " << error;
  }
}

// Frame 6 comes after the unplug at frame 4, so the button change is refused and its own line, 3,
// is named.
TEST(PadScript, AButtonMovedWithNoPadPluggedInIsRefused) {
  std::istringstream in("3 plug\n4 unplug\n6 A down\n");
  PadScript script;
  std::string error;
  EXPECT_FALSE(script.Parse(in, error));
  EXPECT_NE(error.find("line 3: no pad is plugged in"), std::string::npos) << error;
}

// The pads of this process, with virtual pads of SDL's plugged in and pulled out.
class PadsInProcess : public ::testing::Test {
 protected:
  // Each test opens the gamepads at its start and closes them at its end, so the pads of one test
  // are gone before the next.
  void SetUp() override { OpenGamepads(); }
  void TearDown() override { CloseGamepads(); }

  // Applies one change to a virtual pad and fails the test with the pad's error when Apply refuses
  // it.
  static void Change(VirtualPad& pad, PadChange::What what, int control = 0, int value = 0) {
    std::string error;
    ASSERT_TRUE(pad.Apply({1, what, control, value, 1}, error)) << error;
  }
  // What the main loop does between two frames: SDL reads the pads and the events are handled.
  static std::set<int> KeysAfterEvents() {
    // Every pending SDL event is handled first, so plug and unplug events have opened or closed
    // their pads before AddGamepadKeys reads them.
    for (SDL_Event event; SDL_PollEvent(&event);) HandleGamepadEvent(event);
    std::uint8_t state[256] = {};
    AddGamepadKeys(state);
    std::set<int> held;
    for (int vk = 0; vk < 256; ++vk) {
      if (state[vk] & 0x80) held.insert(vk);
    }
    return held;
  }
};

// Counts are taken relative to before, so pads that are already open do not matter. The keys of
// both pads add together. Pulling one out drops only its keys and its count.
TEST_F(PadsInProcess, EachPadIsOpenedWhenPluggedInAndForgottenWhenPulledOut) {
  const int before = OpenGamepadCount();
  VirtualPad first, second;
  Change(first, PadChange::What::Plug);
  Change(second, PadChange::What::Plug);
  Change(first, PadChange::What::Button, SDL_CONTROLLER_BUTTON_X, 1);
  Change(second, PadChange::What::Button, SDL_CONTROLLER_BUTTON_DPAD_LEFT, 1);
  EXPECT_EQ(KeysAfterEvents(), (std::set<int>{kKeyX, VK_LEFT}));
  EXPECT_EQ(OpenGamepadCount(), before + 2);

  Change(second, PadChange::What::Unplug);
  EXPECT_EQ(KeysAfterEvents(), std::set<int>{kKeyX});
  EXPECT_EQ(OpenGamepadCount(), before + 1);
  Change(first, PadChange::What::Unplug);
  EXPECT_EQ(KeysAfterEvents(), std::set<int>{});
  EXPECT_EQ(OpenGamepadCount(), before);
}

// As the keys, a pad counts only while the game's window has the focus; a scripted run stands
// for a player at the window, with the pads it plugs in.
TEST_F(PadsInProcess, APadCountsOnlyWhileTheWindowHasTheFocusOrTheKeysAreScripted) {
  Window window;
  ASSERT_TRUE(window.Create("pads", 0, 0, 80, 60, false, 0, false)) << SDL_GetError();
  ASSERT_FALSE(window.HasFocus()) << "a window never shown has no focus";
  VirtualPad pad;
  Change(pad, PadChange::What::Plug);
  Change(pad, PadChange::What::Button, SDL_CONTROLLER_BUTTON_Y, 1);
  ASSERT_EQ(KeysAfterEvents(), std::set<int>{kKeyC});

  std::uint8_t state[256];
  GetKeyboardState(state, window);
  EXPECT_EQ(state[kKeyC], 0);
  const std::uint8_t script[256] = {};
  UseScriptedKeyboard(script);
  GetKeyboardState(state, window);
  UseScriptedKeyboard(nullptr);
  EXPECT_EQ(state[kKeyC], 0x80);
}

// Runs the game headless with a pad script written to the test folder, dumps the state at chosen
// frames, and reads values back from those dumps.
class PadRun : public HeadlessRun {
 protected:
  // The game from its start with the ship in control at once, and the pad script given.
  int Play(long frames, const std::string& pad, const std::vector<long>& dumps) {
    Write("pad.txt", pad);
    std::string args = "--scene 2 --set PlayerShip.state=0 --frames " + std::to_string(frames) +
                       " --pad " + Path("pad.txt");
    for (long f : dumps) args += " --dump " + std::to_string(f) + ":" + Path(std::to_string(f));
    return RunUndrawn(args);
  }
  double ShipX(long frame) const { return Dump(std::to_string(frame))["PlayerShip"]["x"].Number(); }
  double ShipY(long frame) const { return Dump(std::to_string(frame))["PlayerShip"]["y"].Number(); }
  // Lists the virtual keys whose KeyState entry in the frame's dump is nonzero.
  std::vector<int> KeysDown(long frame) const {
    const JsonValue keys = Dump(std::to_string(frame))["KeyState"];
    std::vector<int> down;
    for (std::size_t vk = 0; vk < keys.Size(); ++vk) {
      if (keys[vk].Int() != 0) down.push_back(int(vk));
    }
    return down;
  }
};

// Plugged in mid-run, the pad's stick moves the ship, A fires and Start pauses.
TEST_F(PadRun, APadPluggedInMidRunMovesFiresAndPauses) {
  // The pad arrives at frame 20 with everything at rest. The stick is full right from 30 to 39 and
  // let go at 40. A is held from 50 to 52, and Start is pressed at 70.
  const std::string pad =
      "20 plug\n"
      "30 LEFTX 32767\n"
      "40 LEFTX 0\n"
      "50 A down\n"
      "53 A up\n"
      "70 START down\n"
      "71 START up\n";
  ASSERT_EQ(Play(72, pad, {19, 29, 39, 40, 49, 53, 69, 71}), 0) << Read("out.txt");
  EXPECT_EQ(ShipX(29), ShipX(19)) << "a pad at rest moves nothing";
  // Ten frames lie between the dumps of frames 29 and 39. At 0.3 per frame, the ship must move 3.0
  // to the right.
  EXPECT_NEAR(ShipX(39) - ShipX(29), 10 * 0.3, 1e-3);
  EXPECT_NEAR(ShipX(49), ShipX(40), 1e-6) << "a stick let go holds nothing";
  EXPECT_EQ(Dump("49")["ShotList"].Size(), 0u);
  EXPECT_GT(Dump("53")["ShotList"].Size(), 0u);
  EXPECT_EQ(Dump("69")["GamePhase"].Int(), 0);
  // The phase must change between frames 69 and 71, from 0 to 3, once Start is pressed at frame
  // 70.
  EXPECT_EQ(Dump("71")["GamePhase"].Int(), 3);
}

// Pulled out with a direction held, by the stick or by the D-pad, the pad lets go of it.
TEST_F(PadRun, APadPulledOutWithADirectionHeldLeavesNoKeyDown) {
  struct {
    const char* hold;
    bool vertical;
  } cases[] = {{"LEFTX -32768", false}, {"DPAD_UP down", true}};
  for (const auto& c : cases) {
    // The direction is held from frame 10 and the pad is pulled out at frame 20. By frame 19 the
    // ship has moved more than 2. From frame 20 on, no key is down and the ship stays where it
    // was.
    const std::string pad = std::string("2 plug\n10 ") + c.hold + "\n20 unplug\n";
    ASSERT_EQ(Play(40, pad, {10, 19, 20, 40}), 0) << Read("out.txt");
    const double moved = c.vertical ? ShipY(19) - ShipY(10) : ShipX(19) - ShipX(10);
    EXPECT_GT(std::abs(moved), 2.0) << c.hold << ": the ship moves while the pad is in";
    EXPECT_FALSE(KeysDown(19).empty()) << c.hold;
    EXPECT_EQ(KeysDown(20), std::vector<int>{}) << c.hold;
    EXPECT_EQ(KeysDown(40), std::vector<int>{}) << c.hold;
    EXPECT_EQ(ShipX(40), ShipX(20)) << c.hold;
    EXPECT_EQ(ShipY(40), ShipY(20)) << c.hold;
  }
}

// A and Start both choose on the title menu.
TEST_F(PadRun, AOrStartChoosesOnTheTitle) {
  // The button goes down at frame 5. The dump of frame 4 must show no choice and the dump of frame
  // 5 must show one, for A and for Start alike.
  for (const char* button : {"A", "START"}) {
    Write("pad.txt", std::string("2 plug\n5 ") + button + " down\n6 " + button + " up\n");
    ASSERT_EQ(RunUndrawn(std::string(kMenuLive) + " --frames 5 --pad " + Path("pad.txt") +
                         " --dump 4:" + Path("4") + " --dump 5:" + Path("5")),
              0)
        << Read("out.txt");
    EXPECT_EQ(Dump("4")["MenuChosen"].Int(), 0) << button;
    EXPECT_EQ(Dump("5")["MenuChosen"].Int(), 1) << button;
  }
}

// Start pauses and, pressed again, resumes; the Enter it also holds changes nothing in play or
// in the pause, nor does A's.
TEST_F(PadRun, StartResumesFromThePauseItMade) {
  // Start pauses at frame 5. A at frame 10 leaves the phase at 3 and fires no shot. Start at frame
  // 20 resumes. The Enter that Start and A also hold must not act in play or in the pause.
  const std::string pad =
      "2 plug\n"
      "5 START down\n6 START up\n"
      "10 A down\n11 A up\n"
      "20 START down\n21 START up\n";
  ASSERT_EQ(Play(22, pad, {5, 11, 20}), 0) << Read("out.txt");
  EXPECT_EQ(Dump("5")["GamePhase"].Int(), 3);
  EXPECT_EQ(Dump("11")["GamePhase"].Int(), 3);
  EXPECT_EQ(Dump("11")["ShotList"].Size(), 0u) << "no shot from the pause";
  EXPECT_EQ(Dump("20")["GamePhase"].Int(), 0);
}

TEST_F(PadRun, ABadPadScriptIsRefusedWithItsLine) {
  Write("pad.txt", "1 plug\n2 A pressed\n");
  // A bad pad script ends the run with exit code 2. The output quotes the line's number and its
  // text.
  EXPECT_EQ(RunUndrawn("--pad " + Path("pad.txt")), 2);
  EXPECT_NE(Read("out.txt").find("pad script line 2: 2 A pressed"), std::string::npos)
      << Read("out.txt");
}

// The player's own mapping file, when SDL cannot use it, is named once and the game plays on.
TEST_F(PadRun, AnUnusableMappingFileIsNamedOnceAndTheGamePlaysOn) {
  // The bad mapping file is placed under a config folder that the run gets as XDG_CONFIG_HOME. Its
  // path must appear in the output exactly once. The D-pad right held from frame 3 must still move
  // the ship past x = 2 by frame 12.
  std::filesystem::create_directories(dir / "config" / "orvante");
  Write("config/orvante/gamecontrollerdb.txt", "this is no mapping\n");
  Write("pad.txt", "2 plug\n3 DPAD_RIGHT down\n");
  ASSERT_EQ(RunWith("XDG_CONFIG_HOME=" + Path("config"),
                    "--no-drawing --scene 2 --set PlayerShip.state=0 --frames 12 --pad " +
                        Path("pad.txt") + " --dump 12:" + Path("12")),
            0)
      << Read("out.txt");
  const std::string out = Read("out.txt");
  const std::string file = Path("config/orvante/gamecontrollerdb.txt");
  const auto first = out.find(file);
  ASSERT_NE(first, std::string::npos) << out;
  EXPECT_EQ(out.find(file, first + 1), std::string::npos) << out;
  EXPECT_GT(ShipX(12), 2.0);
}

}  // namespace
