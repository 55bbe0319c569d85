// Where the player's bomb is in its course, as SharedState keeps it: none, its missile in flight,
// the blast running, then the one damage pulse that the next enemy hit pass deals.
#pragma once

enum class BombPhase : int { None = 0, InFlight = 1, Blast = 2, PulseDue = 3 };
