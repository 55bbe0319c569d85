// Drawing one effect quad: camera-facing at an anchor, with the texture of a catalogue slot.
#pragma once

#include "platform/math/D3DXMath.h"

struct DrawContext;

void DrawFacingQuad(const DrawContext& ctx, int quad, int texture, const D3DXMATRIX& scale,
                    const D3DXVECTOR3& anchor);
