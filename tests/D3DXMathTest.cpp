/*
 * Pins the D3DX-style math layer to values worked out by hand: the left-handed perspective and
 * look-at matrices, inversion and its failure on a singular matrix, the scale-rotate-translate
 * order of ComposeWorld, rotation directions under row vectors, the order of matrix products,
 * vector normalising and the ARGB colour conversion. Small helpers compare matrices element by
 * element and push points through a matrix with the coordinate transform, which divides by w.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/math/D3DXMath.h"

namespace {

constexpr float kHalfPi = 1.5707963f;

void ExpectMatrixNear(const D3DXMATRIX& actual, const D3DXMATRIX& expected, float tolerance) {
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) {
      // The message names the element 1-based, as _11 to _44.
      EXPECT_NEAR(actual.m[r][c], expected.m[r][c], tolerance) << "element _" << r + 1 << c + 1;
    }
  }
}

D3DXVECTOR3 Transform(const D3DXMATRIX& m, D3DXVECTOR3 v) {
  D3DXVECTOR3 out;
  D3DXVec3TransformCoord(&out, &v, &m);
  return out;
}

void ExpectVectorNear(D3DXVECTOR3 actual, D3DXVECTOR3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-5f);
  EXPECT_NEAR(actual.y, expected.y, 1e-5f);
  EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

TEST(D3DXMath, GameProjectionHasHandComputedTerms) {
  D3DXMATRIX p;
  // A vertical field of view of 1.0466667 radians, a square aspect, near 0.01 and far 2000; the 1
  // at _34 copies view z into w for the perspective divide.
  D3DXMatrixPerspectiveFovLH(&p, 1.0466667f, 1.0f, 0.01f, 2000.0f);
  // cot(0.52333335) = 1.7331130; far / (far - near) and -near · far / (far - near).
  const D3DXMATRIX expected(1.7331130f, 0, 0, 0,  //
                            0, 1.7331130f, 0, 0,  //
                            0, 0, 1.000005f, 1,   //
                            0, 0, -0.01000005f, 0);
  ExpectMatrixNear(p, expected, 1e-5f);
}

TEST(D3DXMath, LookAtFromBehindTheOriginIsAShiftAlongZ) {
  const D3DXVECTOR3 eye(0, 0, -40), at(0, 0, 0), up(0, 1, 0);
  D3DXMATRIX view;
  D3DXMatrixLookAtLH(&view, &eye, &at, &up);
  D3DXMATRIX expected;
  // The view moves the world 40 units along +z, so the eye at z −40 comes to the origin and looks
  // down +z.
  D3DXMatrixTranslation(&expected, 0, 0, 40);
  ExpectMatrixNear(view, expected, 1e-6f);
}

TEST(D3DXMath, LookAtFromTheSideTurnsTheAxes) {
  // Looking along −x from (10, 0, 0): to the left-handed viewer, right is world +z.
  const D3DXVECTOR3 eye(10, 0, 0), at(0, 0, 0), up(0, 1, 0);
  D3DXMATRIX view;
  D3DXMatrixLookAtLH(&view, &eye, &at, &up);
  // Checking the eye: (10, 0, 0) gives view z = 10 · (−1) + 10 = 0, so it lands on the view
  // origin.
  const D3DXMATRIX expected(0, 0, -1, 0,  //
                            0, 1, 0, 0,   //
                            1, 0, 0, 0,   //
                            0, 0, 10, 1);
  ExpectMatrixNear(view, expected, 1e-6f);
}

TEST(D3DXMath, InverseUndoesAComposedWorldMatrix) {
  const D3DXMATRIX world = ComposeWorld({2, 2, 2}, {0, 0, kHalfPi}, {1, 2, 3});
  D3DXMATRIX inverse;
  float determinant = 0;
  ASSERT_NE(D3DXMatrixInverse(&inverse, &determinant, &world), nullptr);
  // A uniform scale of 2 makes the determinant 2³ = 8; the rotation leaves it unchanged.
  EXPECT_NEAR(determinant, 8.0f, 1e-4f);
  // (1, 0, 0) scales to (2, 0, 0), turns to (0, 2, 0) and moves to (1, 4, 3); the inverse takes
  // it back, and the translation alone back to the origin.
  ExpectVectorNear(Transform(inverse, {1, 4, 3}), {1, 0, 0});
  ExpectVectorNear(Transform(inverse, {1, 2, 3}), {0, 0, 0});
  D3DXMATRIX identity;
  D3DXMatrixIdentity(&identity);
  ExpectMatrixNear(world * inverse, identity, 1e-5f);
}

TEST(D3DXMath, SingularMatrixHasNoInverse) {
  D3DXMATRIX flat, out;
  // Flattening y to zero makes the determinant zero.
  D3DXMatrixScaling(&flat, 1, 0, 1);
  D3DXMatrixTranslation(&out, 7, 7, 7);
  const D3DXMATRIX before = out;
  EXPECT_EQ(D3DXMatrixInverse(&out, nullptr, &flat), nullptr);
  // A failed inversion must leave the output matrix as it was.
  EXPECT_EQ(out, before);
}

struct PointCase {
  const char* what;
  D3DXVECTOR3 scale, rotation, translation;
  D3DXVECTOR3 point, expected;
};

class WorldComposition : public ::testing::TestWithParam<PointCase> {};

TEST_P(WorldComposition, MovesPointsInScaleRotateTranslateOrder) {
  const PointCase& c = GetParam();
  ExpectVectorNear(Transform(ComposeWorld(c.scale, c.rotation, c.translation), c.point),
                   c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WorldComposition,
    ::testing::Values(
        // Scaled before turned: the stretch stays along the model's own x.
        PointCase{"scale then turn", {2, 1, 1}, {0, 0, kHalfPi}, {5, 0, 0}, {1, 0, 0}, {5, 2, 0}},
        // Turned about x first, then about y: +y goes to +z, then to +x.
        PointCase{"x before y", {1, 1, 1}, {kHalfPi, kHalfPi, 0}, {0, 0, 0}, {0, 1, 0}, {1, 0, 0}},
        // Turned about y before z: +x goes to −z and stays there.
        PointCase{"y before z", {1, 1, 1}, {0, kHalfPi, kHalfPi}, {0, 0, 0}, {1, 0, 0}, {0, 0, -1}},
        // Translation comes last, unscaled.
        PointCase{"translate last", {3, 3, 3}, {0, 0, 0}, {1, 1, 1}, {1, 0, 0}, {4, 1, 1}}),
    [](const auto& info) {
      // Test names may hold only letters, digits and underscores, so spaces in each case's label
      // become underscores, e.g. scale_then_turn.
      std::string name = info.param.what;
      for (char& ch : name) {
        if (ch == ' ') ch = '_';
      }
      return name;
    });

TEST(D3DXMath, RotationsFollowTheLeftHandedRowVectorConvention) {
  D3DXMATRIX rx, ry, rz;
  D3DXMatrixRotationX(&rx, kHalfPi);
  D3DXMatrixRotationY(&ry, kHalfPi);
  D3DXMatrixRotationZ(&rz, kHalfPi);
  // A quarter turn about x takes +y to +z, about y takes +x to −z, and about z takes +x to +y.
  ExpectVectorNear(Transform(rx, {0, 1, 0}), {0, 0, 1});
  ExpectVectorNear(Transform(ry, {1, 0, 0}), {0, 0, -1});
  ExpectVectorNear(Transform(rz, {1, 0, 0}), {0, 1, 0});
}

TEST(D3DXMath, MultiplyIsRowByColumn) {
  const D3DXMATRIX a(1, 2, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1);
  const D3DXMATRIX b(1, 0, 0, 0, 3, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1);
  const D3DXMATRIX ab(7, 2, 0, 0, 3, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1);
  const D3DXMATRIX ba(1, 2, 0, 0, 3, 7, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1);
  // The top left of a·b is 1·1 + 2·3 = 7; in b·a the 7 moves to [1][1] as 3·2 + 1·1, so the order
  // of the product matters.
  EXPECT_EQ(a * b, ab);
  EXPECT_EQ(b * a, ba);
}

TEST(D3DXMath, VectorHelpers) {
  const D3DXVECTOR3 v(3, 4, 0), zero;
  D3DXVECTOR3 n;
  ExpectVectorNear(*D3DXVec3Normalize(&n, &v), {0.6f, 0.8f, 0});
  // Normalising the zero vector must give zero rather than a division by zero.
  ExpectVectorNear(*D3DXVec3Normalize(&n, &zero), {0, 0, 0});

  const D3DXVECTOR3 x(1, 0, 0), y(0, 1, 0);
  D3DXVECTOR3 cross;
  ExpectVectorNear(*D3DXVec3Cross(&cross, &x, &y), {0, 0, 1});
  EXPECT_FLOAT_EQ(D3DXVec3Dot(&v, &v), 25.0f);

  // The toon light of the sweep's first frame.
  const D3DXVECTOR4 light(0, 1, -0.975f, 0);
  D3DXVECTOR4 l;
  // The length is √(1 + 0.975²) ≈ 1.3966, so y becomes about 0.7160 and z about −0.6981, while x
  // and w stay 0.
  D3DXVec4Normalize(&l, &light);
  EXPECT_NEAR(l.y, 0.7160001f, 1e-6f);
  EXPECT_NEAR(l.z, -0.6981001f, 1e-6f);
  EXPECT_EQ(l.x, 0.0f);
  EXPECT_EQ(l.w, 0.0f);
}

TEST(D3DXMath, ColourRoundTripsThroughArgb) {
  const D3DXCOLOR c(0xFFC2D6F0u);
  EXPECT_NEAR(c.r, 0xC2 / 255.0f, 1e-6f);
  EXPECT_NEAR(c.b, 0xF0 / 255.0f, 1e-6f);
  EXPECT_EQ(c.ToArgb(), 0xFFC2D6F0u);
  // Each channel is clamped to [0, 1] before conversion: red 2.0 gives FF, green −1.0 gives 00,
  // and blue 0.5 becomes 0x80.
  EXPECT_EQ(D3DXCOLOR(2.0f, -1.0f, 0.5f, 1.0f).ToArgb(), 0xFFFF0080u);
}

}  // namespace
