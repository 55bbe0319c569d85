#include "scenes/ScoreFile.h"

#include "game/GameContext.h"

void SubmitScore(GameContext&) {}
