/*
 * Keeps the toon light's sweep, stepped once a frame, and passes it to the toon effect together
 * with the ramp texture.
 */
#include "gfx/ToonFrame.h"

#include "gfx/AssetSlots.h"
#include "gfx/Catalogue.h"
#include "gfx/GraphicsDevice.h"

float ToonSweep = -1.0f;

void StepToonSweep() { ToonSweep = ToonSweep < 1.0f ? ToonSweep + 0.025f : -1.0f; }

void SetUpToonFrame(GraphicsDevice& graphics) {
  Effect* toon = graphics.ToonEffect();
  if (!toon) return;
  const D3DXVECTOR4 toward(0.0f, 1.0f, ToonSweep, 0.0f);
  D3DXVECTOR4 light;
  // Normalised so the light keeps unit length as z sweeps: at z = 1 it is (0, 0.707, 0.707, 0).
  D3DXVec4Normalize(&light, &toward);
  toon->SetVector("Light", light);
  toon->SetVector("Ambient", D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f));
  toon->SetTexture("ToonTex", graphics.Textures[TextureSlot::ToonRamp].object.get());
  toon->SetTechnique(kToonTechnique);
}
