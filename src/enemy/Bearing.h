// Directions in the play plane, in degrees counter-clockwise from +x.
#pragma once

// The bearing from (ax, ay) to (bx, by), 0 … 360, converted with 3.14 as the value of pi: the
// game's own approximation, which every aimed shot and lock-on inherits.
float BearingDeg(float ax, float ay, float bx, float by);
