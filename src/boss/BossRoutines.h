// The bosses: the mid boss with its two emitters, and the last boss with its parts.
#pragma once

struct EnemyUnit;

// Movement builders: each fills a fresh template and returns the move kind.
int MakeMidBossMove(EnemyUnit& move);
int MakeLastBossMove(EnemyUnit& move);
