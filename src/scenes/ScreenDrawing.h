// The front end's 2D drawing inside an open sprite batch: pictures and texts placed by a
// translation of the sprite transform, as every menu screen places them.
#pragma once

#include <string>

#include "platform/gl/D3DTypes.h"
#include "platform/math/D3DXMath.h"

struct GraphicsDevice;

// The front end's plain colours.
inline constexpr D3DCOLOR kOpaqueWhite = 0xFFFFFFFFu, kOpaqueBlack = 0xFF000000u;

// Layout rectangle of every text of the front end, placed by the sprite transform.
inline constexpr long kTextWidth = 640, kTextHeight = 480;

D3DXMATRIX ScreenTranslation(float x, float y);
D3DXMATRIX ScreenScaling(float s);
D3DCOLOR WhiteWithAlpha(int alpha);

// The picture's (0, 0)–(width, height) with the transform given, or at (x, y).
void PutPicture(GraphicsDevice& g, int slot, const D3DXMATRIX& placement, long width, long height,
                D3DCOLOR colour);
void PutPicture(GraphicsDevice& g, int slot, float x, float y, long width, long height,
                D3DCOLOR colour);
// Text with its top-left corner at (x, y); nothing when the game has no font.
void PutText(GraphicsDevice& g, float x, float y, const std::string& text, D3DCOLOR colour);
// The same text drawn `scale` times its size.
void PutScaledText(GraphicsDevice& g, float x, float y, float scale, const std::string& text,
                   D3DCOLOR colour);
