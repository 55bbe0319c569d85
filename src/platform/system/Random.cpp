/*
 * Two separate sequences of one generator, each a 32-bit state stepped alike, so drawing from one
 * never moves the other. Saving a state and seeding with it resumes that sequence.
 */
#include "platform/system/Random.h"

namespace {

struct Sequence {
  std::uint32_t state = 1;

  // The linear congruential step of the classic Windows C runtime.
  int Next() {
    state = state * 214013u + 2531011u;
    // Takes bits 16 to 30 of the state, so every value lies in 0 … kRandMax.
    return static_cast<int>((state >> 16) & 0x7FFFu);
  }
};

Sequence TheGameSequence;
Sequence TheLooksSequence;

}  // namespace

void SeedRandom(std::uint32_t seed) { TheGameSequence.state = seed; }

int Random() { return TheGameSequence.Next(); }

std::uint32_t RandomState() { return TheGameSequence.state; }

void SeedLooksRandom(std::uint32_t seed) { TheLooksSequence.state = seed; }

int LooksRandom() { return TheLooksSequence.Next(); }

std::uint32_t LooksRandomState() { return TheLooksSequence.state; }
