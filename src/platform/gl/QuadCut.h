// A textured quad drawn from memory (a billboard, an effect's picture sheet, a sprite) often
// shows a picture that is clear over much of its area. Where the device's states make a clear
// texel leave the target as it was, only the part of the quad round the texels that can show
// changes anything: outside it, no sample reaches a texel that can show.
#pragma once

#include <array>
#include <cstdint>

#include "platform/gl/AlphaBlocks.h"
#include "platform/gl/DeviceBatch.h"
#include "platform/gl/DeviceState.h"

enum class QuadCut { Whole, Part, Nothing };

// The largest texel alpha that the states make invisible, or −1 when any texel may show. A texel
// is invisible below the alpha test's threshold, or at alpha 0 where the blend takes the
// source's share by its alpha and no depth is written. Only where stage 0 takes its alpha from
// the texture, alone or modulated, and its coordinates are not transformed.
int InvisibleTexelAlpha(const DeviceState& state);

// The four corners of a quad drawn as a fan of two triangles, or as a list of two triangles
// that share the diagonal from the first corner to the third (as the sprite draws); false for
// anything else.
bool ReadQuadCorners(D3DPRIMITIVETYPE type, unsigned primitiveCount, const void* vertices,
                     unsigned stride, std::array<const std::uint8_t*, 4>& corners);

// What samples the quad's texture: its size, the addressing of each axis and where it is clear.
struct QuadTexture {
  unsigned width = 0, height = 0;
  bool clampU = false, clampV = false;
  const AlphaBlocks* alpha = nullptr;
};

// The corners, in model space and in the quad's own order, of the part of the quad whose
// samples may reach a texel that can show: Part, or Whole when that is all of it or the quad is
// not one this can tell about, or Nothing when no texel can show. Only quads of one colour and
// one normal, flat parallelograms whose texture coordinates are a rectangle of the texture with
// its sides along the quad's, are told about.
QuadCut VisiblePartOfQuad(const std::array<const std::uint8_t*, 4>& corners,
                          const VertexFormat& format, const QuadTexture& texture,
                          int invisibleAlpha, D3DXVECTOR3 (&part)[4]);
