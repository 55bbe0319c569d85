#include "stage/Sky.h"

#include <numbers>

#include "game/DrawContext.h"
#include "gfx/AssetSlots.h"
#include "gfx/GraphicsDevice.h"

void DrawSky(const DrawContext& context) {
  GraphicsDevice& graphics = context.graphics;
  graphics.SetLighting(false);
  graphics.DisableFog();
  // Stretched taller than wide and turned so that the dome's zenith lies over the town (−z).
  const D3DXMATRIX world = ComposeWorld({950.0f, 1200.0f, 900.0f},
                                        {-std::numbers::pi_v<float> / 2, 0.0f, 0.0f},
                                        {0.0f, 0.0f, 5.0f});
  graphics.SetWorld(world);
  graphics.DrawMesh(MeshSlot::SkyDome);
  graphics.SetLighting(true);
}
