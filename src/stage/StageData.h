// The stage's record: the three map files the game ships with, the values the stage members
// start from, and what each change of stage puts back. A game always runs the base (stage 0),
// then the interlude (stage 1), then the town (stage 2); only the return to the title goes back.
#pragma once

#include <cstdint>
#include <optional>

struct GameContext;
struct GameWorld;
struct SharedState;

// Bare arrays of little-endian int32, relative to the working directory.
inline constexpr const char* kTownMapFile = "Data/MapData/townmap.data";
inline constexpr const char* kBaseMapFile = "Data/MapData/basemap.data";
inline constexpr const char* kStageCommandFile = "Data/MapData/mapcom.data";

enum class StageId : int { BaseRun = 0, Interlude = 1, TownRun = 2 };

// Once at program start: the stage members to their start values, Scene and StageId to 0, then
// the three map files into TownMap, BaseMap and StageCommands. A file that cannot be opened
// leaves its array as it was; a short one fills only its leading elements, a long one is read
// only as far as the array goes.
void LoadStageData(GameWorld& world, SharedState& state);

// The return to the title: every stage member and both play-camera values back to their start
// values, without reading the files again.
void ResetStageMembers(GameWorld& world);

// The return to the title: the last step starts as command 9 again, whatever commands 9 and 10
// rewrote it to during the closing sequence.
void RestoreClosingCommand(GameWorld& world);

// A map cell, or nothing when (row, column) lies outside the map, so that no window position can
// read past the arrays. The value itself is as the file gave it.
std::optional<std::int32_t> TownCell(const GameWorld& world, int row, int column);
std::optional<std::int32_t> BaseCell(const GameWorld& world, int row, int column);

// The end of the base run, tested at the end of every base drawing pass: past 500 units beyond
// the map's last row the backdrop fades (only while playing), and once it has faded and the
// scenery is 1400 units past, the interlude begins. True in the frame the interlude begins: the
// caller then empties the player's and the effects' lists (FreePlayerAndEffectLists).
bool CheckBaseRunEnd(GameContext& context);
// False when CheckBaseRunEnd cannot end the base run in this frame's scenery: the backdrop has not
// finished fading, and fades no further before the check.
bool BaseRunMayEndThisFrame(const GameWorld& world);

// Stage 0 → 1: the base's exit scenery and the window put back, the ship placed for its rise,
// the scenery camera turned for the town, the bomb stopped. The scenery camera's depth and the
// play camera keep their values; the enemies carry over. The lists are the caller's to empty.
void EnterInterlude(GameContext& context);

// One frame of the interlude clock, run by the interlude drawing after the ground: it counts down
// by 0.6 a frame, and the frame that finds it at −140 or below starts the town run.
void StepInterludeTimer(GameContext& context);

// Stage 1 → 2: the scroll offsets, the scenery camera height and the play camera to 0, and the
// interlude clock back to 0 for the next game.
void EnterTownRun(GameContext& context);
