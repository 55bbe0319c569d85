// One random generator with the contract of the C library's rand(): values 0 … 32767, and the
// same sequence for the same seed on every machine, so that a seeded headless run repeats itself.
#pragma once

#include <cstdint>

constexpr int kRandMax = 32767;

void SeedRandom(std::uint32_t seed);
int Random();
