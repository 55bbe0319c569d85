// The two generators: the game's, and the one for what only shows.
#include <gtest/gtest.h>

#include <vector>

#include "platform/system/Random.h"

namespace {

std::vector<int> GameNumbers(int count) {
  std::vector<int> numbers;
  for (int i = 0; i < count; ++i) numbers.push_back(Random());
  return numbers;
}

// The classic C runtime's first numbers for seed 1, the sequence every seeded run relies on.
TEST(Random, SeedOneGivesTheClassicSequence) {
  SeedRandom(1);
  EXPECT_EQ(GameNumbers(5), (std::vector<int>{41, 18467, 6334, 26500, 19169}));
}

// However many numbers the looks take, and whenever, the game's sequence goes on as if they had
// taken none: a frame drawn or not drawn is the same game.
TEST(Random, TheLooksTakeNothingFromTheGamesSequence) {
  SeedRandom(77);
  const std::vector<int> alone = GameNumbers(40);
  SeedRandom(77);
  SeedLooksRandom(77);
  std::vector<int> interleaved;
  for (int i = 0; i < 40; ++i) {
    for (int k = 0; k < i % 3; ++k) LooksRandom();
    interleaved.push_back(Random());
  }
  EXPECT_EQ(interleaved, alone);
}

TEST(Random, TheLooksRepeatForTheSameSeedAndStayInRange) {
  SeedLooksRandom(5);
  std::vector<int> first;
  for (int i = 0; i < 100; ++i) first.push_back(LooksRandom());
  SeedLooksRandom(5);
  for (int i = 0; i < 100; ++i) {
    const int n = LooksRandom();
    EXPECT_EQ(n, first[i]);
    EXPECT_GE(n, 0);
    EXPECT_LE(n, kRandMax);
  }
}

}  // namespace
