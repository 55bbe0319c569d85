// The game's state as the headless runner sees it: every variable under its own name, written
// as one JSON object, or set from NAME=VALUE.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>

struct SharedState;
struct Game;
struct GraphicsDevice;
class SoundPlayer;

struct GameStateView {
  SharedState& shared;
  Game& game;
  GraphicsDevice& graphics;
  const SoundPlayer& sound;
};

// The dump: one key per variable. Records are objects of their fields, tables are arrays, and
// an entity list is the array of its records from the first after the head, in list order.
// A pointer to another unit or shot is written as that record's id.
void WriteStateJson(std::ostream& out, const GameStateView& view);

// A 64-bit digest of the whole state: two states that would be dumped alike have the same
// digest, and two that would not almost never do.
std::uint64_t StateDigest(const GameStateView& view);

// The name of the first number of the state that is NaN or infinite ("PlayerShip.x",
// "enemyHead[2].pos[0]"); empty when every one is finite. The dump writes such a number as null.
std::string FirstNonFiniteNumber(const GameStateView& view);

// Names for --set: a top-level name ("Score", "DirectorStep"), or a field of a record held
// whole, either with its record's name ("PlayerShip.x") or alone ("x") when no other variable
// has that field name. A full name always wins over a field name alone.
bool HasStateVariable(const GameStateView& view, const std::string& name);
// False with a message when there is no such variable, the name is ambiguous, or the value
// does not fit it.
// The value of a number variable named as for --set; false when there is none.
bool ReadStateNumber(const GameStateView& view, const std::string& name, double& value);
bool SetStateVariable(const GameStateView& view, const std::string& name, const std::string& value,
                      std::string& error);
