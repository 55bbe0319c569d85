// The two drawing tools every scene shares: 2D pictures through the sprite batch and 3D quads.
// The blend and depth switches are GraphicsDevice's.
#pragma once

#include "gfx/Quad.h"
#include "platform/gl/D3DTypes.h"

class Device;
class DeviceTexture;
class Sprite;
struct Texture;

// Draws the source rectangle (in the picture's own pixels) of a texture slot with its top-left
// corner at the sprite transform's origin; the colour multiplies the picture and its alpha is
// the opacity. An empty slot draws nothing.
void DrawSprite(const Texture& texture, Sprite* sprite, long left, long top, long right,
                long bottom, D3DCOLOR colour);
// Draws a quad as a triangle fan with whatever world transform and states are current; a null
// texture draws it untextured.
void DrawQuad(const Quad& quad, Device& device, const DeviceTexture* texture);
