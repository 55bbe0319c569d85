// DrawPrimitiveUP's vertices on their way to OpenGL. The game draws its quads one call at a time;
// consecutive calls that would shade alike are gathered here as one triangle list, with the
// world transform already applied, and go to OpenGL as a single draw.
#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <vector>

#include "platform/gl/D3DTypes.h"
#include "platform/math/D3DXMath.h"

// Where the members of one flexible-vertex-format vertex sit.
struct VertexFormat {
  DWORD fvf = 0;
  int normalOffset = -1;
  int colourOffset = -1;
  int texCoordOffset = -1;

  bool HasNormal() const { return normalOffset >= 0; }
  bool HasColour() const { return colourOffset >= 0; }
};

// False for formats the device cannot draw (no untransformed position, or more than one set of
// texture coordinates).
bool ReadVertexFormat(DWORD fvf, VertexFormat* format);

// The batch's own vertex, laid out for the fixed-function program's attributes.
struct BatchVertex {
  float position[3];
  float normal[3];
  std::uint32_t colour;
  float texCoord[2];
};

class DeviceBatch {
 public:
  DeviceBatch() = default;
  DeviceBatch(const DeviceBatch&) = delete;
  DeviceBatch& operator=(const DeviceBatch&) = delete;
  ~DeviceBatch();

  bool Create();
  // Forgets the GL objects without deleting them, for when their context is already gone.
  void Abandon();

  bool Empty() const { return vertices_.empty(); }
  // The least alpha of the gathered vertices' colours, 0 … 1.
  float VertexAlphaFloor() const { return leastAlpha_ / 255.0f; }
  // Worth drawing before it grows further.
  bool Full() const { return vertices_.size() >= kFlushVertexCount; }

  // Appends primitiveCount primitives as triangles; positions go through world, normals through
  // normalMatrix (the inverse transpose of world's 3 × 3 part). False for primitive kinds the
  // device does not draw.
  bool Append(D3DPRIMITIVETYPE type, unsigned primitiveCount, const void* vertices, unsigned stride,
              const VertexFormat& format, const D3DXMATRIX& world, const D3DXMATRIX& normalMatrix);

  // Streams the gathered triangles to OpenGL and draws them with the program in use; empties the
  // batch.
  void Draw();

 private:
  static constexpr std::size_t kFlushVertexCount = 60000;

  void AppendVertex(const std::uint8_t* source, const VertexFormat& format,
                    const D3DXMATRIX& world, const D3DXMATRIX& normalMatrix);

  std::vector<BatchVertex> vertices_;
  std::uint8_t leastAlpha_ = 0xFF;
  GLuint vao_ = 0;
  GLuint buffer_ = 0;
};
