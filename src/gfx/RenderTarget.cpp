/*
 * Makes or frees one off-screen target; made records that creation was tried, even if it failed.
 */
#include "gfx/RenderTarget.h"

#include "platform/gl/Device.h"

void RenderTarget::Create(Device& device) {
  texture = device.CreateTexture(kWidth, kHeight, nullptr);
  depthSurface = device.CreateDepthStencilSurface(kWidth, kHeight, true);
  if (texture) surface = texture->GetSurfaceLevel0();
  made = true;
}

void RenderTarget::Release() {
  texture.reset();
  surface.reset();
  depthSurface.reset();
  made = false;
}
