/*
 * Draws one frame: the loading picture's 800 × 600 on black, alpha blended. PresentFrame runs even
 * when the frame or the sprites could not begin, so a picture is presented either way.
 */
#include "app/LoadingScreen.h"

#include "gfx/AssetSlots.h"
#include "gfx/GraphicsDevice.h"

namespace {

constexpr float kLoadingPictureY = -35.0f;
constexpr D3DCOLOR kBlack = 0xFF000000u;

}  // namespace

void ShowLoadingScreen(GraphicsDevice& graphics) {
  if (graphics.BeginFrame(kBlack)) {
    if (graphics.BeginSprites()) {
      graphics.SetAlphaBlend();
      D3DXMATRIX placement;
      D3DXMatrixTranslation(&placement, 0.0f, kLoadingPictureY, 0.0f);
      graphics.PutSprite(TextureSlot::LoadingPicture, placement, RECT{0, 0, 800, 600}, 0xFFFFFFFFu);
      graphics.FlushSprites();
      graphics.EndSprites();
    }
    graphics.EndFrame();
  }
  graphics.PresentFrame();
}
