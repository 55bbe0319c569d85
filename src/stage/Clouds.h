// The cloud layer of the town run: thirty puffs placed at random once at program start and
// never reset, so each run of the town keeps the sky the last one left.
#pragma once

struct CloudPuff {
  float x, y;
  float scaleX, scaleY, scaleZ;
  float drift;
};

inline constexpr int kCloudPuffCount = 30;

template <typename Visit>
void VisitCloudPuff(CloudPuff& c, Visit&& visit) {
  visit("x", c.x);
  visit("y", c.y);
  visit("scaleX", c.scaleX);
  visit("scaleY", c.scaleY);
  visit("scaleZ", c.scaleZ);
  visit("drift", c.drift);
}
