#include "gfx/RenderTarget.h"

void RenderTarget::Create() {
  texture = DeviceTexture::Create(kWidth, kHeight, nullptr);
  depthSurface = CreateDepthStencilSurface(kWidth, kHeight, true);
  if (texture) surface = texture->GetSurfaceLevel0();
}

void RenderTarget::Release() {
  texture.reset();
  surface.reset();
  depthSurface.reset();
}
