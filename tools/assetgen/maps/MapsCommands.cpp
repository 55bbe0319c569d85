// The director's script, one command per 601-frame step. Steps 0–4 scroll the base run (only
// command 1 does, and the run needs about 2550 frames); the base ends in step 4 and, after the
// interlude (when the director stands still), the town run starts in the rest of step 4. Then the
// camera comes down over the town, the view drifts right over the bay and its island and back,
// rises again, drifts left and back, holds still for one step (command 7: the mid boss's stand),
// and ends with the closing climb above the clouds (command 9, at director frame 9616).
#include "maps/MapsLayout.h"

std::vector<std::int32_t> DirectorCommands() {
  return {1, 1, 1, 1, 1,  // the base run
          2,              // the camera sinks toward the town
          5,              // drift right across the bay
          1,              // back to the middle column
          3,              // the camera rises
          6,              // drift left
          1,              // back to the middle
          7,              // hold
          4,              // the camera comes down a little
          1, 2, 1,        // on over the town
          9};             // the closing climb
}
