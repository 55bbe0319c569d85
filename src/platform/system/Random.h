// Random generators with the contract of the C library's rand(): values 0 … 32767, and the same
// sequence for the same seed on every machine, so that a seeded headless run repeats itself.
#pragma once

#include <cstdint>

constexpr int kRandMax = 32767;

// The game's sequence: everything that can change the game draws from it.
void SeedRandom(std::uint32_t seed);
int Random();
// Where the game's sequence stands: seeded with it, the sequence goes on from here.
std::uint32_t RandomState();

// A sequence of its own for what only shows, such as the flicker of a flame, so that nothing
// about how a frame looks can move the game's sequence on.
void SeedLooksRandom(std::uint32_t seed);
int LooksRandom();
std::uint32_t LooksRandomState();
