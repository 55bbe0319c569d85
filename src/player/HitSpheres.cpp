#include "player/HitSpheres.h"

#include "gfx/GraphicsDevice.h"
#include "gfx/Placement.h"

namespace {

constexpr int kHitSphereMesh = 45;  // X_File/que.x, a unit sphere

}  // namespace

void DrawHitSphere(GraphicsDevice& graphics, float radius, float x, float y, float z) {
  graphics.Device->SetTransform(D3DTS_WORLD,
                                Scaling(radius, radius, radius) * Translation(x, y, z));
  graphics.Meshes[kHitSphereMesh].Draw(*graphics.Device);
}
