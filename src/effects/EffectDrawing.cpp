#include "effects/EffectDrawing.h"

#include "game/GameContext.h"
#include "game/SharedState.h"
#include "gfx/Drawing.h"
#include "gfx/GraphicsDevice.h"
#include "gfx/Placement.h"

void DrawFacingQuad(GameContext& ctx, int quad, int texture, const D3DXMATRIX& scale,
                    const D3DXVECTOR3& anchor) {
  GraphicsDevice& graphics = ctx.graphics;
  graphics.Device->SetTransform(D3DTS_WORLD, CameraFacing(ctx.state.CameraMatrix, scale, anchor));
  DrawQuad(graphics.Quads[quad], *graphics.Device, graphics.Textures[texture].object.get());
}
