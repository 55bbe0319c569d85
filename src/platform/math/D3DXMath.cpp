/*
 * Provides the D3DX-style row-vector maths: colours convert between float channels and packed
 * ARGB, and matrices and vectors are built and transformed by free functions. Each function takes
 * an out pointer, fills it and returns it, so calls can be nested. The ones that combine inputs
 * finish their work in a local before storing it, so out may be one of the inputs. ComposeWorld
 * chains the builders with operator*, which goes through D3DXMatrixMultiply, so every product
 * follows the same row-by-column rule.
 */
#include "platform/math/D3DXMath.h"

#include <algorithm>
#include <cmath>

namespace {

std::uint32_t ChannelByte(float c) {
  return static_cast<std::uint32_t>(std::clamp(c, 0.0f, 1.0f) * 255.0f + 0.5f);
}

}  // namespace

// Unpacks from high byte to low as alpha, red, green, blue: 0x80FF0000 gives a = 128/255 ≈ 0.502,
// r = 1, g = 0 and b = 0.
D3DXCOLOR::D3DXCOLOR(std::uint32_t argb)
    : r(((argb >> 16) & 0xFF) / 255.0f),
      g(((argb >> 8) & 0xFF) / 255.0f),
      b((argb & 0xFF) / 255.0f),
      a(((argb >> 24) & 0xFF) / 255.0f) {}

// Packs in the same byte order the constructor reads. A byte b becomes b/255, and ChannelByte
// turns that back into b, so a colour made from an ARGB value returns the same value.
std::uint32_t D3DXCOLOR::ToArgb() const {
  return (ChannelByte(a) << 24) | (ChannelByte(r) << 16) | (ChannelByte(g) << 8) | ChannelByte(b);
}

D3DXMATRIX::D3DXMATRIX(float m11, float m12, float m13, float m14, float m21, float m22, float m23,
                       float m24, float m31, float m32, float m33, float m34, float m41, float m42,
                       float m43, float m44)
    : m{{m11, m12, m13, m14}, {m21, m22, m23, m24}, {m31, m32, m33, m34}, {m41, m42, m43, m44}} {}

// For row vectors, v · (a * b) applies a first and then b.
D3DXMATRIX D3DXMATRIX::operator*(const D3DXMATRIX& o) const {
  D3DXMATRIX r;
  D3DXMatrixMultiply(&r, this, &o);
  return r;
}

// Compares all 16 floats with ==, so 0.0 equals -0.0 and a matrix holding NaN never equals
// anything, itself included.
bool D3DXMATRIX::operator==(const D3DXMATRIX& o) const {
  return std::equal(&m[0][0], &m[0][0] + 16, &o.m[0][0]);
}

// The default constructor zeroes all 16 entries, so only the diagonal needs setting.
D3DXMATRIX* D3DXMatrixIdentity(D3DXMATRIX* out) {
  *out = D3DXMATRIX();
  out->_11 = out->_22 = out->_33 = out->_44 = 1.0f;
  return out;
}

// Entry (i, j) is row i of a dotted with column j of b. It is summed into a local so out may be a
// or b: writing into out directly would overwrite entries that later sums still read.
D3DXMATRIX* D3DXMatrixMultiply(D3DXMATRIX* out, const D3DXMATRIX* a, const D3DXMATRIX* b) {
  D3DXMATRIX r;
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) {
      r.m[i][j] = a->m[i][0] * b->m[0][j] + a->m[i][1] * b->m[1][j] + a->m[i][2] * b->m[2][j] +
                  a->m[i][3] * b->m[3][j];
    }
  }
  *out = r;
  return out;
}

// The scale factors go on the diagonal of an identity matrix.
D3DXMATRIX* D3DXMatrixScaling(D3DXMATRIX* out, float sx, float sy, float sz) {
  D3DXMatrixIdentity(out);
  out->_11 = sx;
  out->_22 = sy;
  out->_33 = sz;
  return out;
}

// Translation sits in the fourth row, which a row vector (x, y, z, 1) adds in through its w of 1.
D3DXMATRIX* D3DXMatrixTranslation(D3DXMATRIX* out, float x, float y, float z) {
  D3DXMatrixIdentity(out);
  out->_41 = x;
  out->_42 = y;
  out->_43 = z;
  return out;
}

// For angle π/2, c = 0 and s = 1. Row 2 becomes (0, 0, 1, 0), so (0, 1, 0) maps to (0, 0, 1).
D3DXMATRIX* D3DXMatrixRotationX(D3DXMATRIX* out, float angle) {
  const float c = std::cos(angle), s = std::sin(angle);
  D3DXMatrixIdentity(out);
  out->_22 = c;
  out->_23 = s;
  out->_32 = -s;
  out->_33 = c;
  return out;
}

// For angle π/2, row 1 becomes (0, 0, -1, 0), so (1, 0, 0) maps to (0, 0, -1).
D3DXMATRIX* D3DXMatrixRotationY(D3DXMATRIX* out, float angle) {
  const float c = std::cos(angle), s = std::sin(angle);
  D3DXMatrixIdentity(out);
  out->_11 = c;
  out->_13 = -s;
  out->_31 = s;
  out->_33 = c;
  return out;
}

// For angle π/2, row 1 becomes (0, 1, 0, 0), so (1, 0, 0) maps to (0, 1, 0).
D3DXMATRIX* D3DXMatrixRotationZ(D3DXMATRIX* out, float angle) {
  const float c = std::cos(angle), s = std::sin(angle);
  D3DXMatrixIdentity(out);
  out->_11 = c;
  out->_12 = s;
  out->_21 = -s;
  out->_22 = c;
  return out;
}

// Cofactor expansion; the 2 × 2 sub-determinants of the lower two rows are shared.
D3DXMATRIX* D3DXMatrixInverse(D3DXMATRIX* out, float* determinant, const D3DXMATRIX* m) {
  // The s values are 2 × 2 minors of rows 0 and 1, and the c values are the complementary minors
  // of rows 2 and 3. Each of the twelve is computed once and reused by the determinant and by most
  // cofactors.
  const float(&a)[4][4] = m->m;
  const float s0 = a[0][0] * a[1][1] - a[1][0] * a[0][1];
  const float s1 = a[0][0] * a[1][2] - a[1][0] * a[0][2];
  const float s2 = a[0][0] * a[1][3] - a[1][0] * a[0][3];
  const float s3 = a[0][1] * a[1][2] - a[1][1] * a[0][2];
  const float s4 = a[0][1] * a[1][3] - a[1][1] * a[0][3];
  const float s5 = a[0][2] * a[1][3] - a[1][2] * a[0][3];
  const float c5 = a[2][2] * a[3][3] - a[3][2] * a[2][3];
  const float c4 = a[2][1] * a[3][3] - a[3][1] * a[2][3];
  const float c3 = a[2][1] * a[3][2] - a[3][1] * a[2][2];
  const float c2 = a[2][0] * a[3][3] - a[3][0] * a[2][3];
  const float c1 = a[2][0] * a[3][2] - a[3][0] * a[2][2];
  const float c0 = a[2][0] * a[3][1] - a[3][0] * a[2][1];

  // Expands along the first two rows: each minor of rows 0 and 1 is paired with its complementary
  // minor of rows 2 and 3, with the matching sign.
  const float det = s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0;
  if (determinant) *determinant = det;
  // The determinant is stored before this check, so the caller gets it even when no inverse is
  // made. Only an exact zero is refused, so a nearly singular matrix still inverts, with very
  // large entries.
  if (det == 0.0f) return nullptr;
  const float inv = 1.0f / det;

  // Each entry is a transposed cofactor times 1/det. The result goes into a local first, so out
  // may be the same matrix as m.
  D3DXMATRIX r;
  r.m[0][0] = (a[1][1] * c5 - a[1][2] * c4 + a[1][3] * c3) * inv;
  r.m[0][1] = (-a[0][1] * c5 + a[0][2] * c4 - a[0][3] * c3) * inv;
  r.m[0][2] = (a[3][1] * s5 - a[3][2] * s4 + a[3][3] * s3) * inv;
  r.m[0][3] = (-a[2][1] * s5 + a[2][2] * s4 - a[2][3] * s3) * inv;
  r.m[1][0] = (-a[1][0] * c5 + a[1][2] * c2 - a[1][3] * c1) * inv;
  r.m[1][1] = (a[0][0] * c5 - a[0][2] * c2 + a[0][3] * c1) * inv;
  r.m[1][2] = (-a[3][0] * s5 + a[3][2] * s2 - a[3][3] * s1) * inv;
  r.m[1][3] = (a[2][0] * s5 - a[2][2] * s2 + a[2][3] * s1) * inv;
  r.m[2][0] = (a[1][0] * c4 - a[1][1] * c2 + a[1][3] * c0) * inv;
  r.m[2][1] = (-a[0][0] * c4 + a[0][1] * c2 - a[0][3] * c0) * inv;
  r.m[2][2] = (a[3][0] * s4 - a[3][1] * s2 + a[3][3] * s0) * inv;
  r.m[2][3] = (-a[2][0] * s4 + a[2][1] * s2 - a[2][3] * s0) * inv;
  r.m[3][0] = (-a[1][0] * c3 + a[1][1] * c1 - a[1][2] * c0) * inv;
  r.m[3][1] = (a[0][0] * c3 - a[0][1] * c1 + a[0][2] * c0) * inv;
  r.m[3][2] = (-a[3][0] * s3 + a[3][1] * s1 - a[3][2] * s0) * inv;
  r.m[3][3] = (a[2][0] * s3 - a[2][1] * s1 + a[2][2] * s0) * inv;
  *out = r;
  return out;
}

// Builds a left-handed view. The z axis points from eye to at, x = up × z, and y = z × x, which is
// already unit length. The last row moves eye to the origin. If up is parallel to the view
// direction, or eye equals at, Normalize yields zero axes.
D3DXMATRIX* D3DXMatrixLookAtLH(D3DXMATRIX* out, const D3DXVECTOR3* eye, const D3DXVECTOR3* at,
                               const D3DXVECTOR3* up) {
  D3DXVECTOR3 zaxis = *at - *eye;
  D3DXVec3Normalize(&zaxis, &zaxis);
  D3DXVECTOR3 xaxis;
  D3DXVec3Cross(&xaxis, up, &zaxis);
  D3DXVec3Normalize(&xaxis, &xaxis);
  D3DXVECTOR3 yaxis;
  D3DXVec3Cross(&yaxis, &zaxis, &xaxis);

  *out = D3DXMATRIX(xaxis.x, yaxis.x, zaxis.x, 0.0f,  //
                    xaxis.y, yaxis.y, zaxis.y, 0.0f,  //
                    xaxis.z, yaxis.z, zaxis.z, 0.0f,  //
                    -D3DXVec3Dot(&xaxis, eye), -D3DXVec3Dot(&yaxis, eye),
                    -D3DXVec3Dot(&zaxis, eye), 1.0f);
  return out;
}

// With fovY = π/2, tan(π/4) = 1, so yScale = 1; with aspect 4/3, xScale = 0.75. _34 = 1 copies
// view z into w. The z terms send zNear to 0 and zFar to 1 after the divide. zFar must differ from
// zNear and aspect must be nonzero.
D3DXMATRIX* D3DXMatrixPerspectiveFovLH(D3DXMATRIX* out, float fovY, float aspect, float zNear,
                                       float zFar) {
  const float yScale = 1.0f / std::tan(fovY / 2.0f);
  const float xScale = yScale / aspect;
  *out = D3DXMATRIX();
  out->_11 = xScale;
  out->_22 = yScale;
  out->_33 = zFar / (zFar - zNear);
  out->_34 = 1.0f;
  out->_43 = -zNear * zFar / (zFar - zNear);
  return out;
}

// A zero-length vector yields the zero vector instead of dividing by zero.
D3DXVECTOR3* D3DXVec3Normalize(D3DXVECTOR3* out, const D3DXVECTOR3* v) {
  const float length = D3DXVec3Length(v);
  *out = length == 0.0f ? D3DXVECTOR3() : *v * (1.0f / length);
  return out;
}

// For example, (1, 0, 0) × (0, 1, 0) = (0, 0, 1).
D3DXVECTOR3* D3DXVec3Cross(D3DXVECTOR3* out, const D3DXVECTOR3* a, const D3DXVECTOR3* b) {
  *out = D3DXVECTOR3(a->y * b->z - a->z * b->y, a->z * b->x - a->x * b->z,
                     a->x * b->y - a->y * b->x);
  return out;
}

float D3DXVec3Dot(const D3DXVECTOR3* a, const D3DXVECTOR3* b) {
  return a->x * b->x + a->y * b->y + a->z * b->z;
}

float D3DXVec3Length(const D3DXVECTOR3* v) { return std::sqrt(D3DXVec3Dot(v, v)); }

// Applies the same zero-length rule as the 3D version, over all four components.
D3DXVECTOR4* D3DXVec4Normalize(D3DXVECTOR4* out, const D3DXVECTOR4* v) {
  const float length = std::sqrt(v->x * v->x + v->y * v->y + v->z * v->z + v->w * v->w);
  if (length == 0.0f) {
    *out = D3DXVECTOR4();
  } else {
    const float inv = 1.0f / length;
    *out = D3DXVECTOR4(v->x * inv, v->y * inv, v->z * inv, v->w * inv);
  }
  return out;
}

// Divides by w when w is nonzero. When w is 0, inv is set to 0 and the result is the zero vector,
// not infinities.
D3DXVECTOR3* D3DXVec3TransformCoord(D3DXVECTOR3* out, const D3DXVECTOR3* v, const D3DXMATRIX* m) {
  const float x = v->x * m->_11 + v->y * m->_21 + v->z * m->_31 + m->_41;
  const float y = v->x * m->_12 + v->y * m->_22 + v->z * m->_32 + m->_42;
  const float z = v->x * m->_13 + v->y * m->_23 + v->z * m->_33 + m->_43;
  const float w = v->x * m->_14 + v->y * m->_24 + v->z * m->_34 + m->_44;
  const float inv = w == 0.0f ? 0.0f : 1.0f / w;
  *out = D3DXVECTOR3(x * inv, y * inv, z * inv);
  return out;
}

// Reads only the upper 3 × 3 block, so a translation matrix leaves a direction unchanged.
D3DXVECTOR3* D3DXVec3TransformNormal(D3DXVECTOR3* out, const D3DXVECTOR3* v,
                                     const D3DXMATRIX* m) {
  *out = D3DXVECTOR3(v->x * m->_11 + v->y * m->_21 + v->z * m->_31,
                     v->x * m->_12 + v->y * m->_22 + v->z * m->_32,
                     v->x * m->_13 + v->y * m->_23 + v->z * m->_33);
  return out;
}

// With row vectors, v · S · Rx · Ry · Rz · T scales first, then rotates about X, Y and Z around
// the origin, and translates last, so the object turns in place before it is moved.
D3DXMATRIX ComposeWorld(const D3DXVECTOR3& scale, const D3DXVECTOR3& rotation,
                        const D3DXVECTOR3& translation) {
  D3DXMATRIX s, rx, ry, rz, t;
  D3DXMatrixScaling(&s, scale.x, scale.y, scale.z);
  D3DXMatrixRotationX(&rx, rotation.x);
  D3DXMatrixRotationY(&ry, rotation.y);
  D3DXMatrixRotationZ(&rz, rotation.z);
  D3DXMatrixTranslation(&t, translation.x, translation.y, translation.z);
  return s * rx * ry * rz * t;
}
