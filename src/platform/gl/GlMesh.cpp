/*
 * Uploads a model's vertices and 32-bit indices once, into buffers tied to a vertex array that
 * records the attribute layout. It draws each material subset as a slice of the shared index
 * buffer through the device.
 */
#include "platform/gl/GlMesh.h"

#include <SDL.h>

#include <cstddef>

#include "platform/gl/GlDevice.h"

GlMesh::GlMesh(GlDevice& device, const XMeshData& data) : XMesh(data), device_(device) {
  glGenVertexArrays(1, &vao_);
  glBindVertexArray(vao_);
  glGenBuffers(1, &vertexBuffer_);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(XVertex)),
               data.vertices.data(), GL_STATIC_DRAW);
  glGenBuffers(1, &indexBuffer_);
  // The index buffer is bound while vao_ is bound, so vao_ records it; unbinding vao_ at the end
  // keeps later element-array binds from changing it.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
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
}

GlMesh::~GlMesh() {
  // With no current context there is nothing for the delete calls to act on, so they are skipped.
  if (SDL_GL_GetCurrentContext() == nullptr) return;
  glDeleteVertexArrays(1, &vao_);
  glDeleteBuffers(1, &vertexBuffer_);
  glDeleteBuffers(1, &indexBuffer_);
}

void GlMesh::DrawSubset(std::size_t i) const {
  const std::uint32_t count = SubsetIndexCount(i);
  if (count == 0) return;
  // The offset is in bytes: a subset whose first index is 300 starts 1200 bytes in.
  device_.DrawIndexedTriangles(
      vao_, D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_TEX1, GL_UNSIGNED_INT, static_cast<GLsizei>(count),
      reinterpret_cast<const void*>(std::uintptr_t{SubsetFirstIndex(i)} * sizeof(std::uint32_t)));
}
