/*
 * Checks KeyInput's key snapshot and hold counters. KeyDown reads bit 0x80 of KeyState, and
 * KeyTriggered, called once a frame, counts a key on its first down frame and then every repeat+1
 * frames while it stays down. The expected frames fit a per-key counter that a count sets to
 * repeat, that each later call with the key down steps down by one, and that a call seeing the key
 * up clears. Every test starts from a fresh KeyInput, so no counter carries over between tests.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "input/KeyInput.h"
#include "platform/system/VirtualKeys.h"

namespace {

// Runs frames with the key down where the pattern has 'X' and up where it has '.', calling
// KeyTriggered once a frame; gives the 1-based frames on which it counted.
std::vector<int> TriggeredFrames(const std::string& pattern, int repeat) {
  KeyInput keys{};
  std::vector<int> frames;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    // Each frame overwrites the snapshot, so a '.' frame is the key seen up, which rearms it.
    keys.KeyState[VK_Z] = pattern[i] == 'X' ? 0x80 : 0;
    if (keys.KeyTriggered(VK_Z, repeat)) frames.push_back(static_cast<int>(i) + 1);
  }
  return frames;
}

struct TriggerCase {
  const char* what;
  std::string pattern;
  int repeat;
  std::vector<int> expected;
};

class KeyTriggeredTable : public ::testing::TestWithParam<TriggerCase> {};

TEST_P(KeyTriggeredTable, CountsOnPressAndEveryRepeatPlusOneFrames) {
  EXPECT_EQ(TriggeredFrames(GetParam().pattern, GetParam().repeat), GetParam().expected)
      << GetParam().what;
}

// Repeat 3 held: counted on frame 1 with the counter set to 3, stepped down to 0 by frame 4,
// counted again on frame 5, then on frame 9.
INSTANTIATE_TEST_SUITE_P(
    Cases, KeyTriggeredTable,
    ::testing::Values(
        TriggerCase{"one-frame press", ".X....", 3, {2}},
        TriggerCase{"Z held, repeat 3", "XXXXXXXXXXXX", 3, {1, 5, 9}},
        TriggerCase{"repeat 60: press, then 61 frames later",
                    std::string(123, 'X'), 60, {1, 62, 123}},
        TriggerCase{"release rearms at once", "XX.XX.X", 3, {1, 4, 7}},
        TriggerCase{"repeat 0 counts every frame", "XXX", 0, {1, 2, 3}},
        TriggerCase{"never down", "......", 3, {}}));

TEST(KeyTriggered, OnePressLeavesTheCounterUntilTheKeyIsSeenUp) {
  KeyInput keys{};
  keys.KeyState[VK_RETURN] = 0x80;
  EXPECT_TRUE(keys.KeyTriggered(VK_RETURN, 60));
  EXPECT_EQ(keys.HoldCounters[VK_RETURN], 60);
  keys.KeyState[VK_RETURN] = 0;
  EXPECT_EQ(keys.HoldCounters[VK_RETURN], 60);
  EXPECT_FALSE(keys.KeyTriggered(VK_RETURN, 60));
  EXPECT_EQ(keys.HoldCounters[VK_RETURN], 0);
}

TEST(KeyTriggered, TwoCallersInOneFrameShareTheCounter) {
  KeyInput keys{};
  keys.KeyState[VK_ESCAPE] = 0x80;
  EXPECT_TRUE(keys.KeyTriggered(VK_ESCAPE, 100));
  // The second call steps the same counter (100 to 99), so a key read twice a frame repeats
  // sooner.
  EXPECT_FALSE(keys.KeyTriggered(VK_ESCAPE, 100));
  EXPECT_EQ(keys.HoldCounters[VK_ESCAPE], 99);
}

TEST(KeyTriggered, KeysKeepSeparateCounters) {
  KeyInput keys{};
  keys.KeyState[VK_UP] = 0x80;
  keys.KeyState[VK_DOWN] = 0x80;
  EXPECT_TRUE(keys.KeyTriggered(VK_UP, 60));
  EXPECT_TRUE(keys.KeyTriggered(VK_DOWN, 60));
}

TEST(KeyDown, IsBit0x80OfTheSnapshot) {
  KeyInput keys{};
  keys.KeyState[VK_LEFT] = 0x80;
  keys.KeyState[VK_RIGHT] = 0x01;  // the toggle bit alone is not "down"
  EXPECT_TRUE(keys.KeyDown(VK_LEFT));
  EXPECT_FALSE(keys.KeyDown(VK_RIGHT));
  EXPECT_FALSE(keys.KeyDown(VK_UP));
}

}  // namespace
