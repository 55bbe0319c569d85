/*
 * Places a quad at an anchor, scaled and turned to face the camera through the shared camera
 * matrix, then draws it with the given texture.
 */
#include "effects/EffectDrawing.h"

#include "game/DrawContext.h"
#include "game/SharedState.h"
#include "gfx/GraphicsDevice.h"
#include "gfx/Placement.h"

void DrawFacingQuad(const DrawContext& ctx, int quad, int texture, const D3DXMATRIX& scale,
                    const D3DXVECTOR3& anchor) {
  GraphicsDevice& graphics = ctx.graphics;
  graphics.SetWorld(CameraFacing(ctx.state.CameraMatrix, scale, anchor));
  graphics.DrawQuad(quad, texture);
}
