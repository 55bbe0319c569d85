#include "platform/xfile/XMesh.h"

#include <SDL.h>

#include <algorithm>
#include <cstddef>

#include "platform/gl/Device.h"

std::unique_ptr<XMesh> XMesh::Upload(const XMeshData& data) {
  if (data.vertices.empty() || data.indices.empty()) return nullptr;
  std::unique_ptr<XMesh> mesh(new XMesh());
  mesh->subsets_ = data.subsets;
  mesh->MeasureBounds(data.vertices);

  glGenVertexArrays(1, &mesh->vao_);
  glBindVertexArray(mesh->vao_);
  glGenBuffers(1, &mesh->vertexBuffer_);
  glBindBuffer(GL_ARRAY_BUFFER, mesh->vertexBuffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(XVertex)),
               data.vertices.data(), GL_STATIC_DRAW);
  glGenBuffers(1, &mesh->indexBuffer_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh->indexBuffer_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)),
               data.indices.data(), GL_STATIC_DRAW);

  const auto stride = static_cast<GLsizei>(sizeof(XVertex));
  glEnableVertexAttribArray(kPositionLocation);
  glVertexAttribPointer(kPositionLocation, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(XVertex, position)));
  glEnableVertexAttribArray(kNormalLocation);
  glVertexAttribPointer(kNormalLocation, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(XVertex, normal)));
  glEnableVertexAttribArray(kTexCoordLocation);
  glVertexAttribPointer(kTexCoordLocation, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(XVertex, u)));
  glBindVertexArray(0);
  return mesh;
}

void XMesh::MeasureBounds(const std::vector<XVertex>& vertices) {
  D3DXVECTOR3 low = vertices[0].position, high = low;
  for (const XVertex& v : vertices) {
    low = {std::min(low.x, v.position.x), std::min(low.y, v.position.y),
           std::min(low.z, v.position.z)};
    high = {std::max(high.x, v.position.x), std::max(high.y, v.position.y),
            std::max(high.z, v.position.z)};
  }
  boundsCentre_ = (low + high) * 0.5f;
  for (const XVertex& v : vertices) {
    const D3DXVECTOR3 offset = v.position - boundsCentre_;
    boundsRadius_ = std::max(boundsRadius_, D3DXVec3Length(&offset));
  }
}

XMesh::~XMesh() {
  if (SDL_GL_GetCurrentContext() == nullptr) return;
  glDeleteVertexArrays(1, &vao_);
  glDeleteBuffers(1, &vertexBuffer_);
  glDeleteBuffers(1, &indexBuffer_);
}

std::size_t XMesh::TriangleCount() const {
  std::size_t count = 0;
  for (const XSubset& subset : subsets_) count += subset.triangleCount;
  return count;
}

std::uint32_t XMesh::SubsetFirstIndex(std::size_t i) const {
  return i < subsets_.size() ? subsets_[i].firstTriangle * 3 : 0;
}

std::uint32_t XMesh::SubsetIndexCount(std::size_t i) const {
  return i < subsets_.size() ? subsets_[i].triangleCount * 3 : 0;
}

void XMesh::DrawSubset(Device& device, std::size_t i) const {
  const std::uint32_t count = SubsetIndexCount(i);
  if (count == 0) return;
  device.DrawIndexedTriangles(
      vao_, D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_TEX1, GL_UNSIGNED_INT, static_cast<GLsizei>(count),
      reinterpret_cast<const void*>(std::uintptr_t{SubsetFirstIndex(i)} * sizeof(std::uint32_t)));
}
