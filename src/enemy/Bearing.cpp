/*
 * Turns atan2's signed angle into degrees, folding negatives up into 0 … 360.
 */
#include "enemy/Bearing.h"

#include <cmath>

float BearingDeg(float ax, float ay, float bx, float by) {
  float degrees = std::atan2(by - ay, bx - ax) * 180.0f / 3.14f;
  if (degrees < 0) degrees += 360.0f;
  return degrees;
}
