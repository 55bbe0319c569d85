// A mesh loaded from an .x file and uploaded once: one vertex buffer (position, normal, texture
// coordinates), one index buffer with the triangles grouped by material, and the subset table
// that says which triangles each material draws.
#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/xfile/XFile.h"

class Device;

class XMesh {
 public:
  // Vertex attribute locations shared with the device's shaders.
  static constexpr GLuint kPositionLocation = 0;
  static constexpr GLuint kNormalLocation = 1;
  static constexpr GLuint kTexCoordLocation = 3;

  static std::unique_ptr<XMesh> Upload(const XMeshData& data);
  XMesh(const XMesh&) = delete;
  XMesh& operator=(const XMesh&) = delete;
  ~XMesh();

  // Draws the triangles of material i with the device's current states, or with the effect pass
  // that is running.
  void DrawSubset(Device& device, std::size_t i) const;

  // A sphere round every vertex, in model units.
  const D3DXVECTOR3& BoundsCentre() const { return boundsCentre_; }
  float BoundsRadius() const { return boundsRadius_; }

  GLuint VertexArray() const { return vao_; }
  std::size_t SubsetCount() const { return subsets_.size(); }
  std::size_t TriangleCount() const;
  // First index and index count of subset i; an empty range for a subset out of range.
  std::uint32_t SubsetFirstIndex(std::size_t i) const;
  std::uint32_t SubsetIndexCount(std::size_t i) const;

 private:
  XMesh() = default;
  void MeasureBounds(const std::vector<XVertex>& vertices);

  GLuint vao_ = 0, vertexBuffer_ = 0, indexBuffer_ = 0;
  std::vector<XSubset> subsets_;
  D3DXVECTOR3 boundsCentre_;
  float boundsRadius_ = 0.0f;
};
