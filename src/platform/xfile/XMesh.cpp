/*
 * Builds a device's mesh through Device::CreateMesh. The base part keeps a copy of the subset
 * table and a bounding sphere, which is measured once at construction, and turns a subset's
 * triangle range into an index range.
 */
#include "platform/xfile/XMesh.h"

#include <algorithm>

#include "platform/gl/Device.h"

std::unique_ptr<XMesh> XMesh::Create(Device& device, const XMeshData& data) {
  if (data.vertices.empty() || data.indices.empty()) return nullptr;
  return device.CreateMesh(data);
}

XMesh::XMesh(const XMeshData& data) : subsets_(data.subsets) { MeasureBounds(data.vertices); }

void XMesh::MeasureBounds(const std::vector<XVertex>& vertices) {
  // Starting from the first vertex needs at least one vertex; Create turns an empty model away
  // before the device is asked.
  D3DXVECTOR3 low = vertices[0].position, high = low;
  for (const XVertex& v : vertices) {
    low = {std::min(low.x, v.position.x), std::min(low.y, v.position.y),
           std::min(low.z, v.position.z)};
    high = {std::max(high.x, v.position.x), std::max(high.y, v.position.y),
            std::max(high.z, v.position.z)};
  }
  // The centre is the middle of the axis-aligned box, and the radius reaches its farthest vertex:
  // (0,0,0) and (2,0,0) give centre (1,0,0) and radius 1.
  boundsCentre_ = (low + high) * 0.5f;
  for (const XVertex& v : vertices) {
    const D3DXVECTOR3 offset = v.position - boundsCentre_;
    boundsRadius_ = std::max(boundsRadius_, D3DXVec3Length(&offset));
  }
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
