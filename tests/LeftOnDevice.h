// What a part of a frame leaves on the device for the draws after it, to compare two ways of
// drawing that part: the world transform, texture, material, lighting and fog (as DrawLeftovers
// reads them) and the depth test.
#pragma once

#include <gtest/gtest.h>

#include <cstring>

#include "gfx/DrawOrder.h"
#include "platform/gl/Device.h"

struct LeftOnDevice {
  DrawLeftovers drawn;
  DWORD depthTest = 0;

  static LeftOnDevice Take(const Device& device) {
    return {DrawLeftovers::Take(device), device.GetRenderState(D3DRS_ZFUNC)};
  }
};

inline void ExpectSameLeftOnDevice(const LeftOnDevice& a, const LeftOnDevice& b,
                                   const char* what) {
  EXPECT_EQ(a.drawn.world, b.drawn.world) << what;
  EXPECT_EQ(a.drawn.texture, b.drawn.texture) << what;
  EXPECT_EQ(std::memcmp(&a.drawn.material, &b.drawn.material, sizeof(D3DMATERIAL9)), 0) << what;
  EXPECT_EQ(a.drawn.lighting, b.drawn.lighting) << what;
  EXPECT_EQ(a.drawn.fog, b.drawn.fog) << what;
  EXPECT_EQ(a.depthTest, b.depthTest) << what;
}

// Draws a part both ways with draw(shortcut, left, moved), which gives the picture and fills in
// what is left on the device and a value the drawing moves on (the doors, the sea): the two must
// agree in all three.
template <typename Draw>
void ExpectBothWaysAlike(Draw&& draw, const char* what) {
  LeftOnDevice plain, shortcut;
  float movedPlain = 0, movedShortcut = 0;
  const auto a = draw(false, plain, movedPlain);
  const auto b = draw(true, shortcut, movedShortcut);
  EXPECT_TRUE(a == b) << what;
  ExpectSameLeftOnDevice(plain, shortcut, what);
  EXPECT_EQ(movedPlain, movedShortcut) << what;
}

// Something else than any draw leaves, so that what an earlier frame left cannot stand in for
// what the next one leaves.
inline void LeaveSomethingElse(Device& device) {
  D3DMATERIAL9 earlier{};
  earlier.Power = 7;
  device.SetMaterial(earlier);
  device.SetTexture(0, nullptr);
  D3DXMATRIX elsewhere;
  D3DXMatrixTranslation(&elsewhere, 1, 2, 3);
  device.SetTransform(D3DTS_WORLD, elsewhere);
  device.SetRenderState(D3DRS_LIGHTING, FALSE);
}
