/*
 * Checks the graphics device against a real OpenGL context made by the GlTest fixture. It covers
 * the present parameters and saved buffers that Init fills, clears read back from the back buffer,
 * the default render states and how they reach OpenGL, and the lost-device cycle that
 * RestoreDevice walks through. It also covers the render targets, which are made lazily and carry
 * a pending clear, and releasing more than once. The last test is skipped unless the renderer is
 * llvmpipe, and it checks that only the software device type can be created there.
 */
#include <stb_image.h>

#include <cstdio>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "GlTestSupport.h"
#include "platform/image/ImageFile.h"

namespace {

// Init asks for 800×600 windowed, and every other value checked here is one Init chooses itself.
TEST_F(GlTest, InitFillsThePresentParametersAndTheSavedBuffers) {
  EXPECT_EQ(graphics.PresentParams.BackBufferWidth, 800u);
  EXPECT_EQ(graphics.PresentParams.BackBufferHeight, 600u);
  EXPECT_EQ(graphics.PresentParams.Windowed, 1);
  EXPECT_EQ(graphics.PresentParams.AutoDepthStencilFormat, D3DFMT_D24S8);
  EXPECT_EQ(graphics.PresentParams.PresentationInterval, D3DPRESENT_INTERVAL_IMMEDIATE);
  ASSERT_NE(graphics.SavedBackBuffer, nullptr);
  ASSERT_NE(graphics.SavedDepthBuffer, nullptr);
  EXPECT_EQ(graphics.SavedBackBuffer->GetKind(), Surface::Colour);
  EXPECT_EQ(graphics.SavedDepthBuffer->GetKind(), Surface::Depth);
  EXPECT_EQ(graphics.DeviceLost, 0);
  const D3DVIEWPORT9& v = graphics.Device->GetViewport();
  EXPECT_EQ(v.Width, 800u);
  EXPECT_EQ(v.Height, 600u);
}

// A full round trip: the cleared frame is presented, read back, written as PNG, and decoded again
// with stb_image.
TEST_F(GlTest, ClearedBackBufferReadsBackThroughAScreenshotFile) {
  Device& d = *graphics.Device;
  ASSERT_EQ(d.BeginScene(), D3D_OK);
  // The clear colour is ARGB, 0xFF alpha then C2 D6 F0, and Pixel packs it as R,G,B,A, so the
  // expected value becomes 0xC2D6F0FF.
  d.Clear(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFFC2D6F0u, 1.0f, 0);
  d.EndScene();
  ASSERT_EQ(d.Present(), D3D_OK);

  // The process id keeps parallel runs of this test from writing the same file.
  const auto path = std::filesystem::temp_directory_path() / ("orvante-clear-" + std::to_string(getpid()) + ".png");
  ASSERT_TRUE(WritePng(path.string(), 800, 600, d.ReadBackBuffer()));
  int w = 0, h = 0, channels = 0;
  unsigned char* png = stbi_load(path.string().c_str(), &w, &h, &channels, 4);
  ASSERT_NE(png, nullptr);
  EXPECT_EQ(w, 800);
  EXPECT_EQ(h, 600);
  // The copy is 800×600×4 bytes because stbi_load was asked for 4 channels whatever the file
  // holds. The decoded buffer is freed before the checks.
  const std::vector<std::uint8_t> rgba(png, png + 800 * 600 * 4);
  stbi_image_free(png);
  std::filesystem::remove(path);
  // The four corners and the centre, so a flipped or shifted read-back would fail at least one.
  for (auto [x, y] : {std::pair{0, 0}, {799, 0}, {0, 599}, {799, 599}, {400, 300}}) {
    EXPECT_EQ(Pixel(rgba, x, y), 0xC2D6F0FFu) << x << "," << y;
  }
}

// The viewport is X 100, Y 50, 200 wide and 100 high, so it covers x 100..299 and y 50..149. Each
// black probe lies one pixel outside an edge, and row 50 being red proves row 0 is the top.
TEST_F(GlTest, ClearCoversOnlyTheViewportWithTopRowsFirst) {
  Device& d = *graphics.Device;
  d.Clear(D3DCLEAR_TARGET, 0xFF000000u, 1.0f, 0);
  d.SetViewport({100, 50, 200, 100, 0.0f, 1.0f});
  d.Clear(D3DCLEAR_TARGET, 0xFFFF0000u, 1.0f, 0);
  const auto rgba = d.ReadBackBuffer();
  EXPECT_EQ(Pixel(rgba, 100, 50), 0xFF0000FFu);
  EXPECT_EQ(Pixel(rgba, 299, 149), 0xFF0000FFu);
  EXPECT_EQ(Pixel(rgba, 99, 50), 0x000000FFu);
  EXPECT_EQ(Pixel(rgba, 100, 49), 0x000000FFu);
  EXPECT_EQ(Pixel(rgba, 300, 149), 0x000000FFu);
  EXPECT_EQ(Pixel(rgba, 299, 150), 0x000000FFu);
}

struct StateCase {
  const char* name;
  D3DRENDERSTATETYPE state;
  DWORD value;
};

// Each expected value here is what SetDefaultStates, called by the fixture, leaves on the device.
TEST_F(GlTest, DefaultStatesHoldTheGamesBaseline) {
  const Device& d = *graphics.Device;
  const StateCase renderStates[] = {
      {"ZENABLE", D3DRS_ZENABLE, D3DZB_TRUE},
      {"ZWRITEENABLE", D3DRS_ZWRITEENABLE, TRUE},
      {"ALPHATESTENABLE", D3DRS_ALPHATESTENABLE, TRUE},
      {"ALPHAFUNC", D3DRS_ALPHAFUNC, D3DCMP_GREATEREQUAL},
      {"ALPHAREF", D3DRS_ALPHAREF, 102},
      {"ALPHABLENDENABLE", D3DRS_ALPHABLENDENABLE, TRUE},
      {"SRCBLEND", D3DRS_SRCBLEND, D3DBLEND_SRCALPHA},
      {"DESTBLEND", D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA},
      {"NORMALIZENORMALS", D3DRS_NORMALIZENORMALS, TRUE},
      {"SHADEMODE", D3DRS_SHADEMODE, D3DSHADE_GOURAUD},
      {"CULLMODE", D3DRS_CULLMODE, D3DCULL_CCW},
      {"LIGHTING", D3DRS_LIGHTING, FALSE},
  };
  // The case name goes into the failure message, so a failing row can be told from the others.
  for (const auto& c : renderStates) EXPECT_EQ(d.GetRenderState(c.state), c.value) << c.name;
  EXPECT_EQ(d.GetTextureStageState(0, D3DTSS_COLOROP), DWORD(D3DTOP_MODULATE));
  EXPECT_EQ(d.GetTextureStageState(0, D3DTSS_COLORARG1), DWORD(D3DTA_TEXTURE));
  EXPECT_EQ(d.GetTextureStageState(0, D3DTSS_COLORARG2), DWORD(D3DTA_DIFFUSE));
  EXPECT_EQ(d.GetTextureStageState(0, D3DTSS_ALPHAOP), DWORD(D3DTOP_MODULATE));
  EXPECT_EQ(d.GetTextureStageState(0, D3DTSS_ALPHAARG1), DWORD(D3DTA_TEXTURE));
  EXPECT_EQ(d.GetTextureStageState(0, D3DTSS_ALPHAARG2), DWORD(D3DTA_DIFFUSE));
  EXPECT_EQ(d.GetSamplerState(0, D3DSAMP_MINFILTER), DWORD(D3DTEXF_LINEAR));
  EXPECT_EQ(d.GetSamplerState(0, D3DSAMP_MAGFILTER), DWORD(D3DTEXF_LINEAR));
  EXPECT_EQ(d.GetSamplerState(0, D3DSAMP_MIPFILTER), DWORD(D3DTEXF_LINEAR));
  EXPECT_EQ(d.GetSamplerState(0, D3DSAMP_MIPMAPLODBIAS), 0u);
}

// SetRenderState only records a value. The OpenGL state changes when ApplyRasterStates runs, which
// is why every group of changes below is followed by that call before any query.
TEST_F(GlTest, RasterStatesReachOpenGL) {
  GlDevice& d = Gl();
  d.ApplyRasterStates();
  GLint src = 0, dst = 0, cull = 0;
  GLboolean depthWrite = GL_FALSE;
  EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
  EXPECT_TRUE(glIsEnabled(GL_BLEND));
  EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
  glGetIntegerv(GL_BLEND_SRC_RGB, &src);
  glGetIntegerv(GL_BLEND_DST_RGB, &dst);
  glGetIntegerv(GL_CULL_FACE_MODE, &cull);
  glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrite);
  EXPECT_EQ(src, GL_SRC_ALPHA);
  EXPECT_EQ(dst, GL_ONE_MINUS_SRC_ALPHA);
  // D3DCULL_CCW culls counter-clockwise faces, and here it shows up as back-face culling.
  EXPECT_EQ(cull, GL_BACK);
  EXPECT_EQ(depthWrite, GL_TRUE);

  // Additive blending, depth read-only, no culling.
  d.SetRenderState(D3DRS_DESTBLEND, D3DBLEND_ONE);
  d.SetRenderState(D3DRS_ZWRITEENABLE, FALSE);
  d.SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
  d.ApplyRasterStates();
  glGetIntegerv(GL_BLEND_DST_RGB, &dst);
  glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrite);
  EXPECT_EQ(dst, GL_ONE);
  EXPECT_EQ(depthWrite, GL_FALSE);
  EXPECT_FALSE(glIsEnabled(GL_CULL_FACE));

  // Depth test follows ZENABLE on its own, apart from the write mask that ZWRITEENABLE set above.
  d.SetRenderState(D3DRS_ZENABLE, D3DZB_FALSE);
  d.ApplyRasterStates();
  EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
}

// The two states are changed first so that a real restore can be seen putting the defaults back.
TEST_F(GlTest, RestoreDeviceGoesFromLostThroughNotResetToRestored) {
  Device& d = *graphics.Device;
  ASSERT_NE(graphics.TargetInUse(0).texture, nullptr);
  d.SetRenderState(D3DRS_ALPHATESTENABLE, FALSE);
  d.SetRenderState(D3DRS_DESTBLEND, D3DBLEND_ONE);

  // A restore while nothing is lost changes nothing.
  EXPECT_EQ(graphics.RestoreDevice(), 0);
  EXPECT_EQ(d.GetRenderState(D3DRS_ALPHATESTENABLE), FALSE);

  // Hiding the window makes Present report the device lost. DeviceLost is set by hand, the way the
  // game's loop would set it.
  d.ForceWindowHidden(true);
  ASSERT_EQ(d.Present(), D3DERR_DEVICELOST);
  graphics.DeviceLost = 1;
  EXPECT_EQ(d.TestCooperativeLevel(), D3DERR_DEVICELOST);
  // While the window stays hidden, RestoreDevice returns 1 and can be called again without harm.
  EXPECT_EQ(graphics.RestoreDevice(), 1);
  EXPECT_EQ(graphics.RestoreDevice(), 1);

  d.ForceWindowHidden(false);
  // Once the window is shown the device only needs a reset, and Present still fails until
  // RestoreDevice performs it and returns 0.
  EXPECT_EQ(d.TestCooperativeLevel(), D3DERR_DEVICENOTRESET);
  EXPECT_EQ(d.Present(), D3DERR_DEVICELOST);
  EXPECT_EQ(graphics.RestoreDevice(), 0);

  EXPECT_EQ(d.TestCooperativeLevel(), D3D_OK);
  EXPECT_EQ(d.GetRenderState(D3DRS_ALPHATESTENABLE), TRUE);
  EXPECT_EQ(d.GetRenderState(D3DRS_DESTBLEND), DWORD(D3DBLEND_INVSRCALPHA));
  // The lost device's targets are gone, and each is made again at its next use.
  for (const RenderTarget& target : graphics.RenderTargets) {
    EXPECT_FALSE(target.made);
    EXPECT_EQ(target.texture, nullptr);
  }
  const RenderTarget& again = graphics.TargetInUse(0);
  EXPECT_NE(again.texture, nullptr);
  EXPECT_NE(again.surface, nullptr);
  EXPECT_NE(again.depthSurface, nullptr);
  EXPECT_NE(graphics.SavedBackBuffer, nullptr);
  EXPECT_NE(graphics.SavedDepthBuffer, nullptr);
  EXPECT_EQ(d.Present(), D3D_OK);
}

// The first texel of a target's picture, RGBA.
std::vector<std::uint8_t> FirstTexel(const RenderTarget& target) {
  // ReadPixels is taken to return RGBA bytes, so the first four are texel (0, 0).
  const std::vector<std::uint8_t> pixels = target.texture->ReadPixels();
  return {pixels.begin(), pixels.begin() + 4};
}

// The title clears every target, but only those already made are cleared then: each of the others
// is made with that clear at its first use, and what is being drawn into stays as it was.
TEST_F(GlTest, ATargetMadeAfterEveryTargetWasClearedIsMadeWithThatClear) {
  Device& d = *graphics.Device;
  // Target 0 is made and drawn into, then cleared red, so the later green can only come from
  // ClearEveryTarget.
  graphics.DrawInto(0);
  graphics.ClearTarget(0xFFFF0000u);
  graphics.ClearEveryTarget(0xFF00FF00u);
  const std::vector<std::uint8_t> green = {0, 255, 0, 255};
  EXPECT_EQ(FirstTexel(graphics.RenderTargets[0]), green);
  // After the clears, the device draws into the saved back buffer again.
  EXPECT_EQ(d.GetRenderTarget(0), graphics.SavedBackBuffer);
  for (int i = 1; i < GraphicsDevice::kRenderTargets; ++i)
    EXPECT_FALSE(graphics.RenderTargets[i].made);

  // Target 5 did not exist when ClearEveryTarget ran, so the green comes from the clear remembered
  // for targets made later.
  EXPECT_EQ(FirstTexel(graphics.TargetInUse(5)), green);
  EXPECT_EQ(d.GetRenderTarget(0), graphics.SavedBackBuffer);
  EXPECT_EQ(d.GetDepthStencilSurface(), graphics.SavedDepthBuffer);

  // Released, as by a lost device, the targets come back as a new one is made: without a clear.
  graphics.ReleaseTextures();
  // ReleaseTextures drops the remembered clear too, so target 6 comes back zeroed.
  EXPECT_EQ(FirstTexel(graphics.TargetInUse(6)), std::vector<std::uint8_t>(4, 0));
}

TEST_F(GlTest, ReleasingTwiceIsHarmless) {
  // Target 9 is made first, so the release has a target texture to free.
  graphics.TargetInUse(9);
  graphics.ReleaseTextures();
  // After one full release every pointer is null. The second pair of calls, and the Release in
  // TearDown, must then do nothing.
  graphics.Release();
  graphics.ReleaseTextures();
  graphics.Release();
  EXPECT_EQ(graphics.Device, nullptr);
  EXPECT_EQ(graphics.D3D, nullptr);
  EXPECT_EQ(graphics.SavedBackBuffer, nullptr);
  EXPECT_EQ(graphics.RenderTargets[9].texture, nullptr);
}

TEST_F(GlTest, HardwareDeviceIsRefusedOnASoftwareRenderer) {
  const std::string renderer = graphics.Device->RendererName();
  // The renderer's name goes into the skip message, so a skipped run shows which renderer it
  // found.
  if (renderer.find("llvmpipe") == std::string::npos) GTEST_SKIP() << renderer;
  // The device in use came from the software end of the chain; a hardware one cannot be had.
  D3DPRESENT_PARAMETERS params = graphics.PresentParams;
  Window other;
  ASSERT_TRUE(other.Create("other", 0, 0, 64, 64, false));
  HRESULT hr = D3D_OK;
  // A separate 64×64 window is used, so the fixture's device is left untouched.
  EXPECT_EQ(graphics.D3D->CreateDevice(D3DDEVTYPE_HAL, other, D3DCREATE_HARDWARE_VERTEXPROCESSING,
                                       &params, &hr),
            nullptr);
  EXPECT_TRUE(Failed(hr));
  auto device = graphics.D3D->CreateDevice(D3DDEVTYPE_REF, other,
                                           D3DCREATE_SOFTWARE_VERTEXPROCESSING, &params, &hr);
  EXPECT_NE(device, nullptr);
  EXPECT_EQ(hr, D3D_OK);
  // The device is released here, ahead of the rest of the test's objects.
  device.reset();
}

}  // namespace
