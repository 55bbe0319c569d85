// A mesh of the OpenGL device, uploaded once: one vertex buffer (position, normal, texture
// coordinates), one index buffer with the triangles grouped by material, and the vertex array
// that reads them.
#pragma once

#include <epoxy/gl.h>

#include "platform/xfile/XMesh.h"

class GlDevice;

class GlMesh final : public XMesh {
 public:
  // Vertex attribute locations shared with the device's shaders.
  static constexpr GLuint kPositionLocation = 0;
  static constexpr GLuint kNormalLocation = 1;
  static constexpr GLuint kTexCoordLocation = 3;

  // The model must have vertices and triangles.
  GlMesh(GlDevice& device, const XMeshData& data);
  ~GlMesh() override;

  void DrawSubset(std::size_t i) const override;
  GLuint VertexArray() const { return vao_; }

 private:
  GlDevice& device_;
  GLuint vao_ = 0, vertexBuffer_ = 0, indexBuffer_ = 0;
};
