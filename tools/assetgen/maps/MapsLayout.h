// The contents of the three map files: the base run's tiles, the town's tiles and the director's
// seventeen commands, as the game reads them (row after row, one int32 per cell or command).
#pragma once

#include <cstdint>
#include <vector>

constexpr int kBaseRows = 50, kBaseColumns = 3;
constexpr int kTownRows = 150, kTownColumns = 10;
constexpr int kDirectorSteps = 17;

// Base cells: −3 a corridor cell with doors (in the middle column), 10 plain corridor, 11 a
// structure cell, 12 the turret hall, 13 and 14 cells flanked on the right and on the left.
std::vector<std::int32_t> BaseMapCells();
// Town cells: −1 open sea, 0–4 town blocks, 5–8 coast, 9 the bridge (drawn with sea beneath).
std::vector<std::int32_t> TownMapCells();
std::vector<std::int32_t> DirectorCommands();
