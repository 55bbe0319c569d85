/*
 * Turns DrawPrimitiveUP's client vertices into one growing triangle list that goes to OpenGL as a
 * single glDrawArrays. ReadVertexFormat finds where each member lies in a flexible-vertex-format
 * vertex; Append picks a corner function for the primitive kind and expands every primitive into
 * three source vertices; AppendVertex moves each one through the world and normal matrices into a
 * BatchVertex while tracking the least vertex alpha. Create must run first, with the context
 * current, to make the vertex array and buffer laid out like BatchVertex; Draw uploads, draws and
 * empties the batch.
 */
#include "platform/gl/DeviceBatch.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "platform/gl/FixedFunctionBlock.h"

namespace {

// Source vertex (within the call) of the n-th triangle corner, keeping each primitive's winding.
unsigned FanCorner(unsigned triangle, unsigned corner) {
  // Every fan triangle shares vertex 0: triangle 2 takes vertices 0, 3 and 4.
  return corner == 0 ? 0 : triangle + corner;
}

unsigned StripCorner(unsigned triangle, unsigned corner) {
  // Every other strip triangle runs backwards; swapping its first two corners turns it forwards.
  if (triangle % 2 == 1 && corner < 2) return triangle + 1 - corner;
  // Even strip triangles keep their order, while triangle 1 takes vertices 2, 1, 3 rather than 1,
  // 2, 3.
  return triangle + corner;
}

unsigned ListCorner(unsigned triangle, unsigned corner) { return triangle * 3 + corner; }

}  // namespace

bool ReadVertexFormat(DWORD fvf, VertexFormat* format) {
  // Pretransformed or blended positions are refused here, and *format is left as it was on any
  // false return.
  if ((fvf & D3DFVF_POSITION_MASK) != D3DFVF_XYZ) return false;
  const DWORD texCount = (fvf & D3DFVF_TEXCOUNT_MASK) >> D3DFVF_TEXCOUNT_SHIFT;
  if (texCount > 1) return false;
  VertexFormat f;
  f.fvf = fvf;
  // Members follow the three-float position in FVF order; for 0x152 the normal sits at byte 12,
  // the colour at 24 and the texture coordinates at 28.
  int offset = 3 * sizeof(float);
  if (fvf & D3DFVF_NORMAL) {
    f.normalOffset = offset;
    offset += 3 * sizeof(float);
  }
  if (fvf & D3DFVF_DIFFUSE) {
    f.colourOffset = offset;
    offset += sizeof(D3DCOLOR);
  }
  // The specular colour is never read, but its four bytes still push the texture coordinates
  // further along.
  if (fvf & D3DFVF_SPECULAR) offset += sizeof(D3DCOLOR);
  if (texCount == 1) f.texCoordOffset = offset;
  *format = f;
  return true;
}

DeviceBatch::~DeviceBatch() {
  if (buffer_) glDeleteBuffers(1, &buffer_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
}

void DeviceBatch::Abandon() {
  buffer_ = 0;
  vao_ = 0;
}

bool DeviceBatch::Create() {
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &buffer_);
  if (!vao_ || !buffer_) return false;
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  constexpr GLsizei stride = sizeof(BatchVertex);
  glEnableVertexAttribArray(kPositionAttribute);
  glVertexAttribPointer(kPositionAttribute, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(BatchVertex, position)));
  glEnableVertexAttribArray(kNormalAttribute);
  glVertexAttribPointer(kNormalAttribute, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(BatchVertex, normal)));
  glEnableVertexAttribArray(kColourAttribute);
  // GL_BGRA as the size reads a D3DCOLOR's bytes, which are blue, green, red, alpha on a
  // little-endian machine, back as RGBA from 0 to 1.
  glVertexAttribPointer(kColourAttribute, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                        reinterpret_cast<const void*>(offsetof(BatchVertex, colour)));
  glEnableVertexAttribArray(kTexCoordAttribute);
  glVertexAttribPointer(kTexCoordAttribute, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(BatchVertex, texCoord)));
  glBindVertexArray(0);
  vertices_.reserve(kFlushVertexCount + 3);
  return true;
}

bool DeviceBatch::Append(D3DPRIMITIVETYPE type, unsigned primitiveCount, const void* vertices,
                         unsigned stride, const VertexFormat& format, const D3DXMATRIX& world,
                         const D3DXMATRIX& normalMatrix) {
  unsigned (*corner)(unsigned, unsigned) = nullptr;
  switch (type) {
    case D3DPT_TRIANGLELIST: corner = ListCorner; break;
    case D3DPT_TRIANGLESTRIP: corner = StripCorner; break;
    case D3DPT_TRIANGLEFAN: corner = FanCorner; break;
    default: return false;
  }
  const auto* bytes = static_cast<const std::uint8_t*>(vertices);
  for (unsigned triangle = 0; triangle < primitiveCount; ++triangle) {
    for (unsigned c = 0; c < 3; ++c) {
      AppendVertex(bytes + std::size_t{corner(triangle, c)} * stride, format, world, normalMatrix);
    }
  }
  return true;
}

void DeviceBatch::AppendVertex(const std::uint8_t* source, const VertexFormat& format,
                               const D3DXMATRIX& world, const D3DXMATRIX& normalMatrix) {
  BatchVertex v{};
  D3DXVECTOR3 position;
  std::memcpy(&position, source, sizeof position);
  D3DXVec3TransformCoord(&position, &position, &world);
  std::memcpy(v.position, &position, sizeof v.position);
  if (format.HasNormal()) {
    D3DXVECTOR3 normal;
    std::memcpy(&normal, source + format.normalOffset, sizeof normal);
    D3DXVec3TransformNormal(&normal, &normal, &normalMatrix);
    std::memcpy(v.normal, &normal, sizeof v.normal);
  }
  // Without a diffuse colour the vertex counts as opaque white, so it leaves the alpha floor at
  // 255.
  v.colour = 0xFFFFFFFFu;
  if (format.HasColour()) std::memcpy(&v.colour, source + format.colourOffset, sizeof v.colour);
  leastAlpha_ = std::min(leastAlpha_, static_cast<std::uint8_t>(v.colour >> 24));
  if (format.texCoordOffset >= 0) {
    std::memcpy(v.texCoord, source + format.texCoordOffset, sizeof v.texCoord);
  }
  vertices_.push_back(v);
}

void DeviceBatch::Draw() {
  if (vertices_.empty()) return;
  glBindVertexArray(vao_);
  // The array-buffer binding is not part of the vertex array's state, and glBufferData writes
  // through it, so it is bound here as well.
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  const auto bytes = static_cast<GLsizeiptr>(vertices_.size() * sizeof(BatchVertex));
  // A fresh store each time, so the driver never waits for the previous draw to finish with it.
  glBufferData(GL_ARRAY_BUFFER, bytes, vertices_.data(), GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
  glBindVertexArray(0);
  vertices_.clear();
  // The next batch's floor starts from fully opaque again.
  leastAlpha_ = 0xFF;
}
