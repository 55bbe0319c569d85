// The ranking file, Data/ScoreData/Score.dat: ten entries, 120 bytes.
#pragma once

struct GameContext;

// Enters the finished game's score into the ranking and rewrites the file; with a score of 0 it
// only loads the file into RankingTable and writes it back.
void SubmitScore(GameContext& ctx);
