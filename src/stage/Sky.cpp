#include "stage/Sky.h"

#include <numbers>

#include "game/GameContext.h"
#include "gfx/GraphicsDevice.h"

void DrawSky(GameContext& context) {
  GraphicsDevice& graphics = context.graphics;
  Device& device = *graphics.Device;
  device.SetRenderState(D3DRS_LIGHTING, FALSE);
  graphics.DisableFog();
  // Stretched taller than wide and turned so that the dome's zenith lies over the town (−z).
  const D3DXMATRIX world = ComposeWorld({950.0f, 1200.0f, 900.0f},
                                        {-std::numbers::pi_v<float> / 2, 0.0f, 0.0f},
                                        {0.0f, 0.0f, 5.0f});
  device.SetTransform(D3DTS_WORLD, world);
  graphics.Meshes[kSkyMesh].Draw(device);
  device.SetRenderState(D3DRS_LIGHTING, TRUE);
}
