/*
 * Checks the vertices that BuildQuad and BuildScaledQuad write: each corner's position, its u and
 * v inside the texture window, and, for BuildQuad, the colour, z and normal.
 */
#include <gtest/gtest.h>

#include "gfx/Quad.h"

namespace {

struct CornerCase {
  int vertex;
  float x, y, u, v;
};

TEST(BuildQuad, SquareCornersAndTextureWindow) {
  Quad q;
  // Cell 3 of row 1 of an 8 × 2 sheet.
  BuildQuad(q, 4.0f, 0x96FFFFFFu, 3 * 0.125f, 0.5f, 0.125f, 0.5f);
  // With size 4 the corners sit at ±4. u spans 0.375 to 0.5 and v spans 0.5 to 1.0, with the
  // larger v at y = -4, so v runs against y.
  const CornerCase corners[] = {{0, -4, -4, 0.375f, 1.0f},
                                {1, -4, +4, 0.375f, 0.5f},
                                {2, +4, +4, 0.5f, 0.5f},
                                {3, +4, -4, 0.5f, 1.0f}};
  for (const auto& c : corners) {
    const QuadVertex& v = q.vertices[c.vertex];
    EXPECT_FLOAT_EQ(v.x, c.x) << c.vertex;
    EXPECT_FLOAT_EQ(v.y, c.y) << c.vertex;
    EXPECT_FLOAT_EQ(v.z, 0.0f);
    EXPECT_FLOAT_EQ(v.u, c.u) << c.vertex;
    EXPECT_FLOAT_EQ(v.v, c.v) << c.vertex;
    EXPECT_EQ(v.colour, 0x96FFFFFFu);
    EXPECT_FLOAT_EQ(v.nz, -1.0f);
    EXPECT_FLOAT_EQ(v.nx, 0.0f);
  }
}

TEST(BuildScaledQuad, StretchedCornersWoundTheOtherWay) {
  Quad q;
  BuildScaledQuad(q, 1.0f, 0xFFFFFFFFu, 0, 0, 1, 1, 2.5f, 3.0f);
  // Scales 2.5 and 3 stretch x and y. These corners go along x first, where BuildQuad's went along
  // y first.
  const CornerCase corners[] = {{0, -2.5f, -3, 0, 1},
                                {1, +2.5f, -3, 1, 1},
                                {2, +2.5f, +3, 1, 0},
                                {3, -2.5f, +3, 0, 0}};
  for (const auto& c : corners) {
    const QuadVertex& v = q.vertices[c.vertex];
    EXPECT_FLOAT_EQ(v.x, c.x) << c.vertex;
    EXPECT_FLOAT_EQ(v.y, c.y) << c.vertex;
    EXPECT_FLOAT_EQ(v.u, c.u) << c.vertex;
    EXPECT_FLOAT_EQ(v.v, c.v) << c.vertex;
  }
}

}  // namespace
