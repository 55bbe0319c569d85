#include "platform/gl/QuadCut.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Texels a sample can reach beyond the one it falls in: the linear filter's neighbour, and one
// more for the rounding of interpolated coordinates.
constexpr long kReach = 2;

bool TakesTexture(DWORD argument) { return (argument & 0xF) == D3DTA_TEXTURE; }

// Whether the stage's alpha is never above its texel's alpha (the diffuse alpha is at most 1).
bool AlphaBoundByTexel(const std::array<DWORD, kStageStateCount>& stage) {
  const DWORD arg1 = stage[D3DTSS_ALPHAARG1], arg2 = stage[D3DTSS_ALPHAARG2];
  switch (stage[D3DTSS_ALPHAOP]) {
    case D3DTOP_MODULATE: return TakesTexture(arg1) || TakesTexture(arg2);
    case D3DTOP_SELECTARG1: return TakesTexture(arg1);
    case D3DTOP_SELECTARG2: return TakesTexture(arg2);
    default: return false;
  }
}

int BelowAlphaTest(const std::array<DWORD, kRenderStateCount>& rs) {
  if (!rs[D3DRS_ALPHATESTENABLE]) return -1;
  const int reference = int(rs[D3DRS_ALPHAREF] & 0xFF);
  switch (rs[D3DRS_ALPHAFUNC]) {
    case D3DCMP_NEVER: return 255;
    case D3DCMP_GREATER: return reference;
    case D3DCMP_GREATEREQUAL: return reference - 1;
    default: return -1;
  }
}

// Source × alpha 0 plus the target × 1 (or × 1 − 0) is the target.
bool ClearLeavesTarget(const std::array<DWORD, kRenderStateCount>& rs) {
  const bool writesDepth = rs[D3DRS_ZENABLE] != D3DZB_FALSE && rs[D3DRS_ZWRITEENABLE];
  return rs[D3DRS_ALPHABLENDENABLE] && !writesDepth && rs[D3DRS_SRCBLEND] == D3DBLEND_SRCALPHA &&
         (rs[D3DRS_DESTBLEND] == D3DBLEND_INVSRCALPHA || rs[D3DRS_DESTBLEND] == D3DBLEND_ONE);
}

struct Corner {
  D3DXVECTOR3 position;
  float u, v;
};

Corner ReadCorner(const std::uint8_t* vertex, const VertexFormat& format) {
  Corner c;
  std::memcpy(&c.position, vertex, sizeof c.position);
  std::memcpy(&c.u, vertex + format.texCoordOffset, sizeof c.u);
  std::memcpy(&c.v, vertex + format.texCoordOffset + sizeof(float), sizeof c.v);
  return c;
}

bool SameBytes(const std::array<const std::uint8_t*, 4>& corners, int offset, std::size_t size) {
  if (offset < 0) return true;
  for (int i = 1; i < 4; ++i) {
    if (std::memcmp(corners[0] + offset, corners[i] + offset, size) != 0) return false;
  }
  return true;
}

bool IsParallelogram(const Corner (&c)[4]) {
  return c[0].position + c[2].position == c[1].position + c[3].position &&
         c[0].u + c[2].u == c[1].u + c[3].u && c[0].v + c[2].v == c[1].v + c[3].v;
}

// One side of the texture rectangle the quad shows: the texture coordinate at the quad's first
// corner, its change along the quad's side, and the texture's size across it.
struct Axis {
  float start, change;
  unsigned size;
  bool clamp;

  float Low() const { return std::min(start, start + change); }
  float High() const { return std::max(start, start + change); }
  // The texels a sample inside the rectangle may read, before addressing.
  long First() const { return long(std::floor(Low() * float(size))) - kReach; }
  long Last() const { return long(std::ceil(High() * float(size))) + kReach; }
};

// The texel range [from, to) wrapped back into the texture when it lies outside it; empty when
// the axis clamps (clamped samples read the edge texels, which the range inside already holds).
bool WrappedBeyond(const Axis& axis, long from, long to, long& wrappedFrom, long& wrappedTo) {
  if (axis.clamp || to <= from) return false;
  const long size = long(axis.size);
  wrappedFrom = ((from % size) + size) % size;
  wrappedTo = wrappedFrom + (to - from);
  return true;
}

// Whether a sample beyond the texture's side on this axis, wrapped round, may show: checked over
// the whole of the other axis.
bool WrapsOntoVisible(const Axis& axis, bool low, bool horizontal, const AlphaBlocks& alpha,
                      unsigned otherSize, int invisible) {
  const long from = low ? axis.First() : long(axis.size);
  const long to = low ? 0 : axis.Last();
  long wrappedFrom = 0, wrappedTo = 0;
  if (!WrappedBeyond(axis, from, to, wrappedFrom, wrappedTo)) return false;
  const RECT strip = horizontal ? RECT{wrappedFrom, 0, wrappedTo, long(otherSize)}
                                : RECT{0, wrappedFrom, long(otherSize), wrappedTo};
  return alpha.Most(strip) > invisible;
}

// The part [low, high] of the side's parameter (0 … 1 along the quad's side) whose samples may
// show, from the visible texels' range on this axis; low > high when none may.
void VisibleSpan(const Axis& axis, long visibleFrom, long visibleTo, float& low, float& high) {
  const float from = float(visibleFrom - kReach) / float(axis.size);
  const float to = float(visibleTo + kReach) / float(axis.size);
  const float a = (from - axis.start) / axis.change;
  const float b = (to - axis.start) / axis.change;
  low = std::clamp(std::min(a, b), 0.0f, 1.0f);
  high = std::clamp(std::max(a, b), 0.0f, 1.0f);
}

}  // namespace

int InvisibleTexelAlpha(const DeviceState& state) {
  const auto& stage = state.stageStates[0];
  if (stage[D3DTSS_TEXTURETRANSFORMFLAGS] != D3DTTFF_DISABLE) return -1;
  if (!AlphaBoundByTexel(stage)) return -1;
  const int belowTest = BelowAlphaTest(state.renderStates);
  return ClearLeavesTarget(state.renderStates) ? std::max(belowTest, 0) : belowTest;
}

bool ReadQuadCorners(D3DPRIMITIVETYPE type, unsigned primitiveCount, const void* vertices,
                     unsigned stride, std::array<const std::uint8_t*, 4>& corners) {
  const auto* v = static_cast<const std::uint8_t*>(vertices);
  if (primitiveCount != 2) return false;
  if (type == D3DPT_TRIANGLEFAN) {
    corners = {v, v + stride, v + 2 * stride, v + 3 * stride};
    return true;
  }
  if (type != D3DPT_TRIANGLELIST) return false;
  // (0, 1, 2) and (0, 2, 3) of the quad, as a fan would make them.
  if (std::memcmp(v, v + 3 * stride, stride) != 0) return false;
  if (std::memcmp(v + 2 * stride, v + 4 * stride, stride) != 0) return false;
  corners = {v, v + stride, v + 2 * stride, v + 5 * stride};
  return true;
}

QuadCut VisiblePartOfQuad(const std::array<const std::uint8_t*, 4>& corners,
                          const VertexFormat& format, const QuadTexture& texture,
                          int invisibleAlpha, D3DXVECTOR3 (&part)[4]) {
  if (invisibleAlpha < 0 || format.texCoordOffset < 0 || !texture.alpha || texture.width == 0 ||
      texture.height == 0) {
    return QuadCut::Whole;
  }
  if (!SameBytes(corners, format.colourOffset, sizeof(D3DCOLOR)) ||
      !SameBytes(corners, format.normalOffset, 3 * sizeof(float))) {
    return QuadCut::Whole;
  }
  Corner c[4];
  for (int i = 0; i < 4; ++i) c[i] = ReadCorner(corners[i], format);
  if (!IsParallelogram(c)) return QuadCut::Whole;

  // Along the first side (corner 0 to 1) one texture coordinate changes, along the other side
  // (corner 0 to 3) the other.
  const float du1 = c[1].u - c[0].u, dv1 = c[1].v - c[0].v;
  const float du3 = c[3].u - c[0].u, dv3 = c[3].v - c[0].v;
  bool firstSideRunsAlongU;
  if (du1 != 0 && dv1 == 0 && du3 == 0 && dv3 != 0) {
    firstSideRunsAlongU = true;
  } else if (du1 == 0 && dv1 != 0 && du3 != 0 && dv3 == 0) {
    firstSideRunsAlongU = false;
  } else {
    return QuadCut::Whole;
  }
  const Axis u{c[0].u, firstSideRunsAlongU ? du1 : du3, texture.width, texture.clampU};
  const Axis v{c[0].v, firstSideRunsAlongU ? dv3 : dv1, texture.height, texture.clampV};
  if (u.Low() < 0 || u.High() > 1 || v.Low() < 0 || v.High() > 1) return QuadCut::Whole;

  const AlphaBlocks& alpha = *texture.alpha;
  RECT visible = alpha.Above(RECT{u.First(), v.First(), u.Last(), v.Last()},
                             static_cast<std::uint8_t>(std::min(invisibleAlpha, 255)));
  bool any = visible.right > visible.left;
  // A sample that wraps round to the far side reads texels the rectangle does not hold; if they
  // may show, so may everything up to that side.
  auto reachSide = [&](bool horizontal, bool low) {
    const Axis& axis = horizontal ? u : v;
    const unsigned otherSize = horizontal ? texture.height : texture.width;
    if (!WrapsOntoVisible(axis, low, horizontal, alpha, otherSize, invisibleAlpha)) return;
    const RECT side = horizontal ? RECT{axis.First(), v.First(), axis.First() + 1, v.Last()}
                                 : RECT{u.First(), axis.First(), u.Last(), axis.First() + 1};
    const RECT far = horizontal ? RECT{axis.Last() - 1, v.First(), axis.Last(), v.Last()}
                                : RECT{u.First(), axis.Last() - 1, u.Last(), axis.Last()};
    const RECT& edge = low ? side : far;
    visible = any ? RECT{std::min(visible.left, edge.left), std::min(visible.top, edge.top),
                         std::max(visible.right, edge.right), std::max(visible.bottom, edge.bottom)}
                  : edge;
    any = true;
  };
  reachSide(true, true);
  reachSide(true, false);
  reachSide(false, true);
  reachSide(false, false);
  if (!any) return QuadCut::Nothing;

  float uLow, uHigh, vLow, vHigh;
  VisibleSpan(u, visible.left, visible.right, uLow, uHigh);
  VisibleSpan(v, visible.top, visible.bottom, vLow, vHigh);
  if (uLow >= uHigh || vLow >= vHigh) return QuadCut::Nothing;
  if (uLow == 0 && uHigh == 1 && vLow == 0 && vHigh == 1) return QuadCut::Whole;

  // Parameters along the first and the second side.
  const float a0 = firstSideRunsAlongU ? uLow : vLow, a1 = firstSideRunsAlongU ? uHigh : vHigh;
  const float b0 = firstSideRunsAlongU ? vLow : uLow, b1 = firstSideRunsAlongU ? vHigh : uHigh;
  const D3DXVECTOR3 side1 = c[1].position - c[0].position, side3 = c[3].position - c[0].position;
  auto at = [&](float a, float b) { return c[0].position + side1 * a + side3 * b; };
  part[0] = at(a0, b0);
  part[1] = at(a1, b0);
  part[2] = at(a1, b1);
  part[3] = at(a0, b1);
  return QuadCut::Part;
}
