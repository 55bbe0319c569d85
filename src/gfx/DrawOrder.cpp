/*
 * Snapshots and restores the device state that draws leave behind, and tightens the depth test for
 * a while, so that parts drawn out of order leave the device as the plain order would. Take copies
 * five things: the world transform, the stage-0 texture, the material, and the lighting and fog
 * flags. AsAfterDrawOf overwrites the texture and material with what drawing a mesh would leave,
 * and PutBack writes all five back. DrawnBehind saves the depth function when it is constructed
 * and restores it when it is destroyed.
 */
#include "gfx/DrawOrder.h"

#include "gfx/GraphicsDevice.h"
#include "gfx/Mesh.h"
#include "platform/gl/Device.h"

DrawLeftovers DrawLeftovers::Take(const Device& device) {
  DrawLeftovers left;
  left.world = device.GetTransform(D3DTS_WORLD);
  left.texture = device.GetTexture(0);
  left.material = device.GetMaterial();
  left.lighting = device.GetRenderState(D3DRS_LIGHTING);
  left.fog = device.GetRenderState(D3DRS_FOGENABLE);
  return left;
}

DrawLeftovers DrawLeftovers::Take(const GraphicsDevice& graphics) { return Take(*graphics.Device); }

void DrawLeftovers::AsAfterDrawOf(const Mesh& mesh) {
  if (mesh.MaterialCount == 0) return;
  texture = mesh.MeshTextures.back().get();
  material = mesh.Materials.back();
}

void DrawLeftovers::PutBack(GraphicsDevice& graphics) const {
  Device& device = *graphics.Device;
  device.SetTransform(D3DTS_WORLD, world);
  device.SetTexture(0, texture);
  device.SetMaterial(material);
  device.SetRenderState(D3DRS_LIGHTING, lighting);
  device.SetRenderState(D3DRS_FOGENABLE, fog);
}

DrawnBehind::DrawnBehind(GraphicsDevice& graphics)
    : device_(*graphics.Device), func_(device_.GetRenderState(D3DRS_ZFUNC)) {
  device_.SetRenderState(D3DRS_ZFUNC, D3DCMP_LESS);
}

// The exact saved function is restored, not a fixed default, so nested DrawnBehind objects unwind
// correctly.
DrawnBehind::~DrawnBehind() { device_.SetRenderState(D3DRS_ZFUNC, func_); }
