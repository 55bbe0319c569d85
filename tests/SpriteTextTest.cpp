/*
 * Tests the sprite batch, the sprite drawing helper and the font on the test device by reading
 * back the pixels they leave. SetUp writes a 20 × 30 picture to a PNG, loads it through the
 * texture loader into picture, clears the target to black and takes the graphics object's sprite.
 * Each test opens a batch with Begin, places it with Place, draws, closes it with End, reads the
 * back buffer and compares pixels against PicturePixel values or kBlack. The last test also loses
 * and restores the device, so it fetches the sprite pointer again after each restore.
 */
#include <stb_image_write.h>

#include <unistd.h>

#include <filesystem>

#include "GlTestSupport.h"
#include "gfx/Drawing.h"

namespace {

namespace fs = std::filesystem;

// Read-back pixels are packed red, green, blue, alpha from the high byte down, so the ARGB clear
// colour 0xFF000000 reads back as this opaque black.
constexpr std::uint32_t kBlack = 0x000000FFu;

// Picture pixel (x, y) of the 20 × 30 test picture: red x·10, green y·8, blue 50.
std::uint32_t PicturePixel(int x, int y) {
  // Red and green stay below 256 across the picture (at most 190 and 232). For example, pixel (5,
  // 10) has red 50, green 80 and blue 50, which packs to 0x325032FF.
  return std::uint32_t(x * 10) << 24 | std::uint32_t(y * 8) << 16 | 50u << 8 | 0xFFu;
}

class SpriteTest : public GlTest {
 protected:
  void SetUp() override {
    GlTest::SetUp();
    if (HasFatalFailure()) return;
    // A picture whose sides are not powers of two, through the real texture loader.
    const fs::path file = fs::temp_directory_path() / ("orvante-sprite-" + std::to_string(getpid()) + ".png");
    std::vector<unsigned char> rgba(20 * 30 * 4);
    for (int y = 0; y < 30; ++y) {
      for (int x = 0; x < 20; ++x) {
        const std::uint32_t p = PicturePixel(x, y);
        // Channel c takes the byte at shift 24 − 8c, so the bytes come out in R, G, B, A order,
        // the layout the 4-component PNG writer expects.
        for (int c = 0; c < 4; ++c) rgba[(y * 20 + x) * 4 + c] = (p >> (24 - 8 * c)) & 0xFF;
      }
    }
    // The last argument is the row stride in bytes: 20 pixels × 4 channels.
    stbi_write_png(file.string().c_str(), 20, 30, 4, rgba.data(), 20 * 4);
    picture.Load(*graphics.Device, file.string());
    // The file is removed right after Load, so the loader must have read it in full by the time
    // Load returns.
    fs::remove(file);
    ASSERT_NE(picture.object, nullptr);
    graphics.Device->Clear(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000u, 1.0f, 0);
    sprite = graphics.Sprite.get();
    ASSERT_NE(sprite, nullptr);
  }

  // In D3DX's row-vector order, s * t scales about the origin first and then moves the result, so
  // a sprite's top-left source pixel lands exactly at (x, y).
  void Place(float scale, float x, float y) {
    D3DXMATRIX s, t;
    D3DXMatrixScaling(&s, scale, scale, 1.0f);
    D3DXMatrixTranslation(&t, x, y, 0.0f);
    sprite->SetTransform(s * t);
  }

  Texture picture;
  Sprite* sprite = nullptr;
};

TEST_F(SpriteTest, SourceRectangleLandsAtTheTranslationPixelForPixel) {
  ASSERT_EQ(sprite->Begin(D3DXSPRITE_ALPHABLEND), D3D_OK);
  Place(1.0f, 100, 50);
  DrawSprite(picture, sprite, 5, 10, 15, 25, 0xFFFFFFFFu);
  sprite->End();
  const auto pixels = graphics.Device->ReadBackBuffer();
  struct {
    int x, y;
    std::uint32_t expected;
  } probes[] = {{100, 50, PicturePixel(5, 10)},  {109, 50, PicturePixel(14, 10)},
                {100, 64, PicturePixel(5, 24)},  {109, 64, PicturePixel(14, 24)},
                {104, 57, PicturePixel(9, 17)},  {99, 50, kBlack},
                {110, 50, kBlack},               {100, 49, kBlack},
                {100, 65, kBlack}};
  for (const auto& p : probes) EXPECT_EQ(Pixel(pixels, p.x, p.y), p.expected) << p.x << "," << p.y;
}

// Scale 2 turns the 20 × 30 picture into 40 × 60. Lit probes lie just inside (200..239, 100..159),
// and black probes lie one pixel outside each edge.
TEST_F(SpriteTest, ScaledSpriteCoversScaleTimesItsRectangle) {
  sprite->Begin(D3DXSPRITE_ALPHABLEND);
  Place(2.0f, 200, 100);
  DrawSprite(picture, sprite, 0, 0, 20, 30, 0xFFFFFFFFu);
  sprite->End();
  const auto pixels = graphics.Device->ReadBackBuffer();
  // From (200, 100) to (240, 160).
  for (auto [x, y] : {std::pair{200, 101}, {239, 101}, {201, 159}, {239, 159}}) {
    EXPECT_NE(Pixel(pixels, x, y), kBlack) << x << "," << y;
  }
  for (auto [x, y] : {std::pair{199, 120}, {240, 120}, {220, 99}, {220, 160}}) {
    EXPECT_EQ(Pixel(pixels, x, y), kBlack) << x << "," << y;
  }
}

// The first call has a rectangle of zero width (left = right = 5), and the second uses a Texture
// that was never loaded. Neither may leave a lit pixel in the corner the batch was placed at.
TEST_F(SpriteTest, EmptyRectangleOrEmptySlotDrawsNothing) {
  Texture empty;
  sprite->Begin(D3DXSPRITE_ALPHABLEND);
  Place(1.0f, 0, 0);
  DrawSprite(picture, sprite, 5, 0, 5, 30, 0xFFFFFFFFu);
  DrawSprite(empty, sprite, 0, 0, 20, 30, 0xFFFFFFFFu);
  sprite->End();
  const auto pixels = graphics.Device->ReadBackBuffer();
  for (int y = 0; y < 40; ++y) {
    for (int x = 0; x < 40; ++x) ASSERT_EQ(Pixel(pixels, x, y), kBlack) << x << "," << y;
  }
}

// Flush submits each draw under the blend that is set at that moment. With alpha 0x80 = 128, red
// blended normally gives (100·128 + 64·127) / 255 = 82, and red added gives 100·128 / 255 + 64 =
// 114. The blend is set back to alpha before End.
TEST_F(SpriteTest, ColourAlphaFadesAndFlushUsesTheBlendOfItsMoment) {
  graphics.Device->Clear(D3DCLEAR_TARGET, 0xFF404040u, 1.0f, 0);
  sprite->Begin(D3DXSPRITE_ALPHABLEND);
  Place(1.0f, 0, 0);
  DrawSprite(picture, sprite, 10, 10, 11, 11, 0x80FFFFFFu);  // half faded, normal blend
  sprite->Flush();
  graphics.SetAdditiveBlend();
  Place(1.0f, 10, 0);
  DrawSprite(picture, sprite, 10, 10, 11, 11, 0x80FFFFFFu);  // half faded, added
  sprite->Flush();
  graphics.SetAlphaBlend();
  sprite->End();
  const auto pixels = graphics.Device->ReadBackBuffer();
  // The picture pixel is (100, 80, 50); half of it over 0x40 grey, then half of it added.
  auto channel = [](std::uint32_t p, int c) { return int((p >> (24 - 8 * c)) & 0xFF); };
  const int picture[3] = {100, 80, 50};
  for (int c = 0; c < 3; ++c) {
    EXPECT_NEAR(channel(Pixel(pixels, 0, 0), c), (picture[c] * 128 + 0x40 * 127) / 255, 2);
    EXPECT_NEAR(channel(Pixel(pixels, 10, 0), c), picture[c] * 128 / 255 + 0x40, 2);
  }
}

// Begin turns depth testing off for the batch. After End, the device's states and the projection
// matrix set beforehand must read back as before.
TEST_F(SpriteTest, EndGivesTheDeviceItsStatesBack) {
  Device& d = *graphics.Device;
  D3DXMATRIX projection;
  D3DXMatrixPerspectiveFovLH(&projection, 1.0f, 1.0f, 0.1f, 100.0f);
  d.SetTransform(D3DTS_PROJECTION, projection);
  sprite->Begin(D3DXSPRITE_ALPHABLEND);
  EXPECT_EQ(d.GetRenderState(D3DRS_ZENABLE), DWORD(D3DZB_FALSE));
  sprite->End();
  EXPECT_EQ(d.GetRenderState(D3DRS_ZENABLE), DWORD(D3DZB_TRUE));
  EXPECT_EQ(d.GetRenderState(D3DRS_ALPHAREF), 102u);
  EXPECT_EQ(d.GetRenderState(D3DRS_ALPHAFUNC), DWORD(D3DCMP_GREATEREQUAL));
  EXPECT_EQ(d.GetRenderState(D3DRS_CULLMODE), DWORD(D3DCULL_CCW));
  EXPECT_EQ(d.GetTransform(D3DTS_PROJECTION), projection);
}

// The rectangle is treated as right- and bottom-exclusive. The scan covers a margin around it and
// counts lit pixels: more than 150 must lie inside and none outside.
TEST_F(SpriteTest, JapaneseTextIsDrawnInsideItsRectangleOnly) {
  ASSERT_NE(graphics.Font, nullptr);
  const RECT rect = {100, 100, 190, 130};  // cuts through the text on the right and bottom
  sprite->Begin(D3DXSPRITE_ALPHABLEND);
  EXPECT_GT(graphics.Font->DrawText(sprite, "【5】機", rect, 0, 0xFFFFFFFFu), 0);
  sprite->End();
  const auto pixels = graphics.Device->ReadBackBuffer();
  int inside = 0, outside = 0;
  for (int y = 80; y < 160; ++y) {
    for (int x = 80; x < 260; ++x) {
      const bool lit = Pixel(pixels, x, y) != kBlack;
      const bool in = x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom;
      (in ? inside : outside) += lit;
    }
  }
  EXPECT_GT(inside, 150);
  EXPECT_EQ(outside, 0);
}

// Each of the two rounds draws the picture into render target 0 over green, returns to the saved
// back buffer and draws the whole 800 × 600 target at the origin. Round 1 thus checks that a
// target made anew after the restore works the same.
TEST_F(SpriteTest, RenderTargetDrawnIntoThenShownSurvivesARestore) {
  Device& d = *graphics.Device;
  for (int round = 0; round < 2; ++round) {
    const RenderTarget& target = graphics.TargetInUse(0);
    ASSERT_NE(target.texture, nullptr);
    d.SetRenderTarget(0, target.surface);
    d.SetDepthStencilSurface(target.depthSurface);
    d.Clear(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF00FF00u, 1.0f, 0);
    sprite->Begin(D3DXSPRITE_ALPHABLEND);
    Place(1.0f, 300, 200);
    DrawSprite(picture, sprite, 0, 0, 20, 30, 0xFFFFFFFFu);
    sprite->End();
    d.SetRenderTarget(0, graphics.SavedBackBuffer);
    d.SetDepthStencilSurface(graphics.SavedDepthBuffer);

    d.Clear(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000u, 1.0f, 0);
    sprite->Begin(D3DXSPRITE_ALPHABLEND);
    Place(1.0f, 0, 0);
    const RECT whole = {0, 0, 800, 600};
    sprite->Draw(target.texture.get(), &whole, nullptr, nullptr, 0xFFFFFFFFu);
    sprite->End();
    const auto pixels = d.ReadBackBuffer();
    // This is the green clear colour 0xFF00FF00 in read-back order.
    EXPECT_EQ(Pixel(pixels, 10, 10), 0x00FF00FFu) << "round " << round;
    EXPECT_EQ(Pixel(pixels, 300, 200), PicturePixel(0, 0)) << "round " << round;
    EXPECT_EQ(Pixel(pixels, 319, 229), PicturePixel(19, 29)) << "round " << round;

    // Lose the device and bring it back: the targets are made anew at their next use.
    d.ForceWindowHidden(true);
    // Hiding the window makes Present report the device lost, which is the state RestoreDevice
    // then recovers from.
    ASSERT_EQ(d.Present(), D3DERR_DEVICELOST);
    d.ForceWindowHidden(false);
    ASSERT_EQ(graphics.RestoreDevice(), 0);
    sprite = graphics.Sprite.get();
    ASSERT_NE(sprite, nullptr);
  }
}

}  // namespace
