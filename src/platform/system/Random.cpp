#include "platform/system/Random.h"

namespace {

// The linear congruential step of the classic Windows C runtime.
std::uint32_t state = 1;

}  // namespace

void SeedRandom(std::uint32_t seed) { state = seed; }

int Random() {
  state = state * 214013u + 2531011u;
  return static_cast<int>((state >> 16) & 0x7FFFu);
}
