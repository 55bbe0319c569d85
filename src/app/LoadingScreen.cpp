#include "app/LoadingScreen.h"

#include "gfx/Drawing.h"
#include "gfx/GraphicsDevice.h"

namespace {

constexpr int kLoadingTexture = 44;
constexpr float kLoadingPictureY = -35.0f;

}  // namespace

void ShowLoadingScreen(GraphicsDevice& graphics) {
  Device& device = *graphics.Device;
  if (Succeeded(device.BeginScene())) {
    device.Clear(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000u, 1.0f, 0);
    if (graphics.Sprite && Succeeded(graphics.Sprite->Begin(D3DXSPRITE_ALPHABLEND))) {
      graphics.SetAlphaBlend();
      D3DXMATRIX placement;
      D3DXMatrixTranslation(&placement, 0.0f, kLoadingPictureY, 0.0f);
      graphics.Sprite->SetTransform(placement);
      DrawSprite(graphics.Textures[kLoadingTexture], graphics.Sprite.get(), 0, 0, 800, 600,
                 0xFFFFFFFFu);
      graphics.Sprite->Flush();
      graphics.Sprite->End();
    }
    device.EndScene();
  }
  if (device.Present() == D3DERR_DEVICELOST) graphics.DeviceLost = 1;
}
