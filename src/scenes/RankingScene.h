// The ranking (Scene 3): the ten best scores slide down onto the ranking wall, the entry of the
// latest game highlighted, each row with its ship's icon, and a place no game has earned yet
// with a dash and no ship; Enter, once the rows are in, fades out to the title.
#pragma once

struct GameContext;

// Enter accepted: the fade-out begins.
void ReadRankingKeys(GameContext& ctx);
// One frame's motion: the slide, then the keys, then the fade and the return to the title.
void UpdateRanking(GameContext& ctx);
void RunRankingFrame(GameContext& ctx);
