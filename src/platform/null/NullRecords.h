// What the null device makes to draw with: records that hold what the game may ask of a
// texture, a surface, a mesh or an effect, and nothing to draw.
#pragma once

#include "platform/gl/DeviceTexture.h"
#include "platform/gl/Effect.h"
#include "platform/gl/Surface.h"
#include "platform/xfile/XMesh.h"

// A surface of the given kind and size, with nothing behind it.
SurfacePtr SurfaceRecord(Surface::Kind kind, unsigned width, unsigned height);

// A texture's size without its texels. Nothing is known of where they are clear, so it is never
// counted opaque; updates are taken and forgotten.
class TextureRecord final : public DeviceTexture {
 public:
  TextureRecord(unsigned width, unsigned height) : DeviceTexture(width, height) {}

  bool Opaque() const override { return false; }
  bool OpaqueIn(const RECT&) const override { return false; }
  SurfacePtr GetSurfaceLevel0() const override;
  void Update(unsigned, unsigned, unsigned, unsigned, const std::uint8_t*) override {}
  std::vector<std::uint8_t> ReadPixels() const override { return {}; }
};

// A mesh's subsets and bounds; drawing a subset draws nothing.
class MeshRecord final : public XMesh {
 public:
  explicit MeshRecord(const XMeshData& data) : XMesh(data) {}

  void DrawSubset(std::size_t) const override {}
};

// An effect's parameters, techniques and passes, whose render states are set and put back as
// on any device; a pass runs no program.
class EffectRecord final : public Effect {
 public:
  EffectRecord(Device& device, EffectDescription description)
      : Effect(device, std::move(description)) {}

 private:
  void StartPass(int, int) override {}
  void FinishPass() override {}
};
