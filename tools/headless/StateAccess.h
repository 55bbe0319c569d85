// The game's state as the headless runner sees it: every variable under its own name, written
// as one JSON object, or set from NAME=VALUE.
#pragma once

#include <ostream>
#include <string>

struct SharedState;
struct GraphicsDevice;

struct GameStateView {
  SharedState& shared;
  GraphicsDevice& graphics;
};

bool HasStateVariable(const GameStateView& view, const std::string& name);
void WriteStateJson(std::ostream& out, const GameStateView& view);
// False with a message when there is no such variable or the value does not fit it.
bool SetStateVariable(const GameStateView& view, const std::string& name, const std::string& value,
                      std::string& error);
