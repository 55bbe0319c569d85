// A mesh loaded from an .x file as a device keeps it: the subset table that says which
// triangles each material draws, and the bounds. Each device makes its own kind
// (Device::CreateMesh), which draws on that device: the OpenGL device's holds one vertex buffer
// and one index buffer with the triangles grouped by material (GlMesh.h).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/xfile/XFile.h"

class Device;

class XMesh {
 public:
  // The device's mesh of the model; null for a model without vertices or triangles.
  static std::unique_ptr<XMesh> Create(Device& device, const XMeshData& data);
  XMesh(const XMesh&) = delete;
  XMesh& operator=(const XMesh&) = delete;
  virtual ~XMesh() = default;

  // Draws the triangles of material i with the device's current states, or with the effect pass
  // that is running.
  virtual void DrawSubset(std::size_t i) const = 0;

  // A sphere round every vertex, in model units.
  const D3DXVECTOR3& BoundsCentre() const { return boundsCentre_; }
  float BoundsRadius() const { return boundsRadius_; }

  std::size_t SubsetCount() const { return subsets_.size(); }
  std::size_t TriangleCount() const;
  // First index and index count of subset i; an empty range for a subset out of range.
  std::uint32_t SubsetFirstIndex(std::size_t i) const;
  std::uint32_t SubsetIndexCount(std::size_t i) const;

 protected:
  explicit XMesh(const XMeshData& data);

 private:
  void MeasureBounds(const std::vector<XVertex>& vertices);

  std::vector<XSubset> subsets_;
  D3DXVECTOR3 boundsCentre_;
  float boundsRadius_ = 0.0f;
};
