/*
 * Collects hit-sphere marks in a file-local vector. MarkHitSphere appends one only while
 * ShowHitSpheres is 1, ClearHitSphereMarks empties the vector, and DrawHitSphereMarks draws the
 * marks in the order they were made.
 */
#include "player/HitSpheres.h"

#include <vector>

#include "game/SharedState.h"
#include "gfx/AssetSlots.h"
#include "gfx/GraphicsDevice.h"
#include "gfx/Placement.h"

namespace {


struct Mark {
  float radius, x, y, z;
};

std::vector<Mark> TheMarks;

}  // namespace

void ClearHitSphereMarks() { TheMarks.clear(); }

void MarkHitSphere(const SharedState& state, float radius, float x, float y, float z) {
  if (state.ShowHitSpheres == 1) TheMarks.push_back({radius, x, y, z});
}

void DrawHitSphereMarks(GraphicsDevice& graphics) {
  for (const Mark& m : TheMarks) DrawHitSphere(graphics, m.radius, m.x, m.y, m.z);
}

void DrawHitSphere(GraphicsDevice& graphics, float radius, float x, float y, float z) {
  // Scaling comes before translation in the product, so the radius scales the mesh about its own
  // origin and leaves the position unscaled.
  graphics.SetWorld(Scaling(radius, radius, radius) * Translation(x, y, z));
  graphics.DrawMesh(MeshSlot::HitSphere);
}
