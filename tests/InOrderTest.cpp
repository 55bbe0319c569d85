#include "platform/system/InOrder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

// Results come back in order on the calling thread however the workers finish, and no more
// than the allowed number are made at once.
TEST(MakeInOrder, GivesResultsInOrderOnTheCallerWithABoundedNumberInFlight) {
  for (std::size_t inFlight : {1u, 3u, 8u}) {
    std::atomic<int> running{0}, mostRunning{0};
    std::vector<std::size_t> given;
    const auto caller = std::this_thread::get_id();
    bool allOnCaller = true;
    MakeInOrder(
        20,
        [&](std::size_t i) {
          const int now = ++running;
          for (int seen = mostRunning; now > seen && !mostRunning.compare_exchange_weak(seen, now);) {
          }
          // Early ones take longest, so later ones finish first.
          std::this_thread::sleep_for(std::chrono::milliseconds(20 - i));
          --running;
          return i * 10;
        },
        [&](std::size_t i, std::size_t result) {
          EXPECT_EQ(result, i * 10);
          given.push_back(i);
          allOnCaller = allOnCaller && std::this_thread::get_id() == caller;
        },
        inFlight);
    std::vector<std::size_t> expected(20);
    for (std::size_t i = 0; i < 20; ++i) expected[i] = i;
    EXPECT_EQ(given, expected) << inFlight;
    EXPECT_TRUE(allOnCaller);
    EXPECT_LE(mostRunning.load(), static_cast<int>(inFlight));
    if (inFlight > 1) {
      EXPECT_GT(mostRunning.load(), 1) << "nothing ran beside anything else";
    }
  }
}

TEST(MakeInOrder, NothingToMakeCallsNothing) {
  bool called = false;
  MakeInOrder(0, [&](std::size_t) { called = true; return 0; },
              [&](std::size_t, int) { called = true; });
  EXPECT_FALSE(called);
}
