/*
 * Free drawing helpers used by GraphicsDevice. DrawSprite draws a rectangle of a texture through
 * the sprite batch, and DrawQuad draws a quad straight from client memory.
 */
#include "gfx/Drawing.h"

#include "gfx/Texture.h"
#include "platform/gl/Device.h"
#include "platform/gl/Sprite.h"

void DrawSprite(const Texture& texture, Sprite* sprite, long left, long top, long right,
                long bottom, D3DCOLOR colour) {
  if (!texture.object || !sprite) return;
  const RECT source = {left, top, right, bottom};
  sprite->Draw(texture.object.get(), &source, nullptr, nullptr, colour);
}

void DrawQuad(const Quad& quad, Device& device, const DeviceTexture* texture) {
  device.SetFVF(kQuadFvf);
  device.SetTexture(0, texture);
  // A fan of two triangles takes four vertices, so quad.vertices must hold at least four, in fan
  // order.
  device.DrawPrimitiveUP(D3DPT_TRIANGLEFAN, 2, quad.vertices.data(), sizeof(QuadVertex));
}
