// The null device as the game meets it: made in a window without OpenGL, it keeps and answers
// every state, brackets scenes, presents and is lost and reset like the device that draws, and
// what it makes from the game's files has the sizes, materials and passes the game may ask of
// them.
#include <gtest/gtest.h>
#include <stb_image_write.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "gfx/Catalogue.h"
#include "gfx/GraphicsDevice.h"
#include "gfx/Quad.h"
#include "platform/null/NullDevice.h"
#include "platform/system/Window.h"

namespace {

// The game's graphics on the null device in a window made without OpenGL, as the headless
// runner makes them for --no-drawing.
class NullDeviceTest : public ::testing::Test {
 protected:
  // Init returning 1 is taken as success, and SetDefaultStates gives every test the same starting
  // states.
  void SetUp() override {
    ASSERT_TRUE(window.Create("ORVANTE", 50, 50, 800, 600, false, 0, false)) << SDL_GetError();
    ASSERT_EQ(graphics.Init(window, 800, 600, D3DFMT_X8R8G8B8, 0, false), 1);
    graphics.SetDefaultStates();
  }
  void TearDown() override {
    // Meshes and textures are released before the device itself.
    graphics.ReleaseMeshes();
    graphics.ReleaseTextures();
    graphics.Release();
  }

  // The pictures, models and effect of the runnable folder, read from there as the game reads
  // them.
  void LoadGameAssets() {
    const auto previous = std::filesystem::current_path();
    // The catalogues' file names are relative to the run folder, so the working directory is
    // switched there for the loads and put back afterwards.
    std::filesystem::current_path(ORVANTE_RUN_DIR);
    graphics.LoadTextures();
    graphics.LoadMeshes();
    std::filesystem::current_path(previous);
  }

  Window window;
  GraphicsDevice graphics{};
};

// The same files named by absolute path, so a test can read them itself and compare with what was
// loaded.
std::string RunFile(const std::string& file) { return std::string(ORVANTE_RUN_DIR) + "/" + file; }

// A translation puts x in _41, which lets the query test tell the four transforms apart by that
// one element.
D3DXMATRIX Moved(float x, float y, float z) {
  D3DXMATRIX m;
  D3DXMatrixTranslation(&m, x, y, z);
  return m;
}

TEST_F(NullDeviceTest, IsMadeWithoutOpenGlAsDirect3DsNullReferenceDevice) {
  EXPECT_FALSE(window.HasOpenGl());
  EXPECT_EQ(SDL_GL_GetCurrentContext(), nullptr);
  // The device Init made is a NullDevice.
  EXPECT_NE(dynamic_cast<NullDevice*>(graphics.Device.get()), nullptr);
  EXPECT_EQ(graphics.PresentParams.BackBufferWidth, 800u);
  EXPECT_EQ(graphics.PresentParams.BackBufferHeight, 600u);
  ASSERT_NE(graphics.SavedBackBuffer, nullptr);
  ASSERT_NE(graphics.SavedDepthBuffer, nullptr);
  EXPECT_EQ(graphics.SavedBackBuffer->GetKind(), Surface::Colour);
  EXPECT_EQ(graphics.SavedBackBuffer->Width(), 800u);
  EXPECT_EQ(graphics.SavedDepthBuffer->GetKind(), Surface::Depth);
  EXPECT_EQ(graphics.DeviceLost, 0);
  ASSERT_NE(graphics.Sprite, nullptr);

  // Asked for by its type, in a window no device that draws could use.
  D3DPRESENT_PARAMETERS params{};
  // hr starts at E_FAIL so the later D3D_OK shows that CreateDevice wrote it.
  HRESULT hr = E_FAIL;
  // A REF device cannot be made in this window without OpenGL.
  EXPECT_EQ(graphics.D3D->CreateDevice(D3DDEVTYPE_REF, window, D3DCREATE_SOFTWARE_VERTEXPROCESSING,
                                       &params, &hr),
            nullptr);
  auto device = graphics.D3D->CreateDevice(D3DDEVTYPE_NULLREF, window,
                                           D3DCREATE_SOFTWARE_VERTEXPROCESSING, &params, &hr);
  ASSERT_NE(device, nullptr);
  EXPECT_EQ(hr, D3D_OK);
  // params was zeroed, so the 800 × 600 here was filled in from the window.
  EXPECT_EQ(params.BackBufferWidth, 800u);
  EXPECT_EQ(params.BackBufferHeight, 600u);
  // Without a depth buffer asked for, the depth test starts off, as Direct3D's does.
  EXPECT_EQ(device->GetRenderState(D3DRS_ZENABLE), DWORD(D3DZB_FALSE));
  // The device Init made, after SetDefaultStates, has the depth test on.
  EXPECT_EQ(graphics.Device->GetRenderState(D3DRS_ZENABLE), DWORD(D3DZB_TRUE));
}

// DrawOrder and the sprite batch read states back to put them back: each query must answer what
// was set.
TEST_F(NullDeviceTest, EveryQueryAnswersWhatWasSet) {
  Device& d = *graphics.Device;
  const struct {
    D3DRENDERSTATETYPE state;
    DWORD value;
  } renderStates[] = {{D3DRS_ZFUNC, D3DCMP_LESS},         {D3DRS_LIGHTING, TRUE},
                      {D3DRS_FOGENABLE, TRUE},            {D3DRS_FOGSTART, FloatToState(30.0f)},
                      {D3DRS_SCISSORTESTENABLE, TRUE},    {D3DRS_CULLMODE, D3DCULL_NONE},
                      {D3DRS_DESTBLEND, D3DBLEND_ONE},    {D3DRS_ALPHAREF, 0x11}};
  for (const auto& [state, value] : renderStates) {
    // Each value must differ from the current one first, or a device that ignored Set would still
    // pass.
    EXPECT_NE(d.GetRenderState(state), value) << state << " set already";
    EXPECT_EQ(d.SetRenderState(state, value), D3D_OK) << state;
    EXPECT_EQ(d.GetRenderState(state), value) << state;
  }
  // An index equal to kRenderStateCount is out of range and refused.
  EXPECT_EQ(d.SetRenderState(D3DRENDERSTATETYPE(kRenderStateCount), 1), D3DERR_INVALIDCALL);

  d.SetTextureStageState(0, D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_COUNT2);
  EXPECT_EQ(d.GetTextureStageState(0, D3DTSS_TEXTURETRANSFORMFLAGS), DWORD(D3DTTFF_COUNT2));
  d.SetSamplerState(0, D3DSAMP_ADDRESSU, D3DTADDRESS_CLAMP);
  EXPECT_EQ(d.GetSamplerState(0, D3DSAMP_ADDRESSU), DWORD(D3DTADDRESS_CLAMP));

  const D3DTRANSFORMSTATETYPE transforms[] = {D3DTS_WORLD, D3DTS_VIEW, D3DTS_PROJECTION,
                                              D3DTS_TEXTURE0};
  // World, view, projection and texture 0 get x offsets 1 to 4, so a device sharing one slot
  // between them would fail the reads below.
  for (int i = 0; i < 4; ++i) d.SetTransform(transforms[i], Moved(float(i + 1), 2.0f, 3.0f));
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(d.GetTransform(transforms[i])._41, float(i + 1)) << transforms[i];
  }

  D3DMATERIAL9 material{};
  material.Diffuse = {0.1f, 0.2f, 0.3f, 0.4f};
  d.SetMaterial(material);
  // The whole material is compared byte for byte, not just Diffuse.
  EXPECT_EQ(std::memcmp(&d.GetMaterial(), &material, sizeof material), 0);
  const auto texture = d.CreateTexture(16, 16, nullptr);
  d.SetTexture(0, texture.get());
  EXPECT_EQ(d.GetTexture(0), texture.get());

  d.SetViewport({10, 20, 300, 200, 0.0f, 1.0f});
  EXPECT_EQ(d.GetViewport().X, 10u);
  EXPECT_EQ(d.GetViewport().Height, 200u);
  const RECT box = {5, 6, 70, 80};
  d.SetScissorRect(&box);
  RECT got{};
  d.GetScissorRect(&got);
  EXPECT_EQ(got.right, 70);
  EXPECT_EQ(got.bottom, 80);
}

TEST_F(NullDeviceTest, ScenesPresentAndTheDeviceIsLostAndResetWithItsWindow) {
  Device& d = *graphics.Device;
  EXPECT_EQ(d.TestCooperativeLevel(), D3D_OK);
  EXPECT_EQ(d.BeginScene(), D3D_OK);
  // A scene cannot be begun again while one is open, nor ended twice below.
  EXPECT_EQ(d.BeginScene(), D3DERR_INVALIDCALL);
  EXPECT_EQ(d.Clear(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFFC2D6F0u, 1.0f, 0), D3D_OK);
  Quad quad;
  BuildQuad(quad, 10.0f, 0xFFFFFFFFu, 0, 0, 1, 1);
  d.SetFVF(kQuadFvf);
  EXPECT_EQ(d.DrawPrimitiveUP(D3DPT_TRIANGLEFAN, 2, quad.vertices.data(), sizeof(QuadVertex)),
            D3D_OK);
  // Drawing with no vertex data is refused.
  EXPECT_EQ(d.DrawPrimitiveUP(D3DPT_TRIANGLEFAN, 2, nullptr, sizeof(QuadVertex)),
            D3DERR_INVALIDCALL);
  EXPECT_EQ(d.EndScene(), D3D_OK);
  EXPECT_EQ(d.EndScene(), D3DERR_INVALIDCALL);
  EXPECT_EQ(d.Present(), D3D_OK);
  // The null device keeps no pixels: both read-backs are empty even after a clear and a present.
  EXPECT_TRUE(d.ReadBackBuffer().empty());
  EXPECT_TRUE(d.ReadBackDepth().empty());

  // Lighting is turned on so that the reset below can be seen to bring back the baseline, where it
  // is off.
  d.SetRenderState(D3DRS_LIGHTING, TRUE);
  d.ForceWindowHidden(true);
  // Hiding the window loses the device: Present and TestCooperativeLevel both report it lost, and
  // RestoreDevice answers 1 while the window stays hidden.
  EXPECT_EQ(d.Present(), D3DERR_DEVICELOST);
  EXPECT_EQ(d.TestCooperativeLevel(), D3DERR_DEVICELOST);
  EXPECT_EQ(graphics.RestoreDevice(), 1);
  d.ForceWindowHidden(false);
  // Shown again, the device waits for a reset; RestoreDevice then answers 0 and the device reports
  // itself usable.
  EXPECT_EQ(d.TestCooperativeLevel(), D3DERR_DEVICENOTRESET);
  EXPECT_EQ(graphics.RestoreDevice(), 0);
  EXPECT_EQ(d.TestCooperativeLevel(), D3D_OK);
  EXPECT_EQ(d.GetRenderState(D3DRS_LIGHTING), DWORD(FALSE)) << "the baseline states again";
  EXPECT_NE(graphics.SavedBackBuffer, nullptr);
  EXPECT_EQ(d.Present(), D3D_OK);
}

TEST_F(NullDeviceTest, RenderTargetsAreSurfacesTheDeviceSwitchesTo) {
  Device& d = *graphics.Device;
  // Each render target has an 800 × 600 texture, a colour surface and a depth surface.
  for (int i = 0; i < GraphicsDevice::kRenderTargets; ++i) {
    const RenderTarget& target = graphics.TargetInUse(i);
    ASSERT_NE(target.texture, nullptr);
    EXPECT_EQ(target.texture->Width(), 800u);
    EXPECT_EQ(target.texture->Height(), 600u);
    ASSERT_NE(target.surface, nullptr);
    EXPECT_EQ(target.surface->GetKind(), Surface::Colour);
    ASSERT_NE(target.depthSurface, nullptr);
    EXPECT_EQ(target.depthSurface->GetKind(), Surface::Depth);
  }
  const RenderTarget& target = graphics.RenderTargets[2];
  d.SetViewport({10, 20, 30, 40, 0.0f, 1.0f});
  ASSERT_EQ(d.SetRenderTarget(0, target.surface), D3D_OK);
  ASSERT_EQ(d.SetDepthStencilSurface(target.depthSurface), D3D_OK);
  EXPECT_EQ(d.GetRenderTarget(0), target.surface);
  EXPECT_EQ(d.GetDepthStencilSurface(), target.depthSurface);
  // Switching the render target resets the viewport to the whole target, as Direct3D 9 does: the
  // 10, 20, 30, 40 viewport becomes 0, 0, 800 wide.
  EXPECT_EQ(d.GetViewport().X, 0u);
  EXPECT_EQ(d.GetViewport().Width, 800u);
  // A null surface, or a surface of the wrong kind for the slot, is refused.
  EXPECT_EQ(d.SetRenderTarget(0, nullptr), D3DERR_INVALIDCALL);
  EXPECT_EQ(d.SetRenderTarget(0, target.depthSurface), D3DERR_INVALIDCALL);
  EXPECT_EQ(d.SetDepthStencilSurface(target.surface), D3DERR_INVALIDCALL);
  EXPECT_EQ(d.Clear(D3DCLEAR_TARGET, 0, 1.0f, 0), D3D_OK);
  // The saved back and depth buffers are put back so the device ends as Init left it.
  d.SetRenderTarget(0, graphics.SavedBackBuffer);
  d.SetDepthStencilSurface(graphics.SavedDepthBuffer);
  EXPECT_EQ(d.GetRenderTarget(0), graphics.SavedBackBuffer);
}

// A texture is its picture's size padded to powers of two, read from the file's header alone.
TEST_F(NullDeviceTest, ATextureHasItsPicturesPaddedSize) {
  TempFolder folder;
  // One buffer of 100 × 60 × 4 bytes is large enough for each of the three pictures written from
  // it.
  const std::vector<std::uint8_t> pixels(100 * 60 * 4, 0x80);
  ASSERT_TRUE(stbi_write_png((folder / "a.png").c_str(), 20, 30, 4, pixels.data(), 20 * 4));
  ASSERT_TRUE(stbi_write_bmp((folder / "b.bmp").c_str(), 100, 60, 4, pixels.data()));
  ASSERT_TRUE(stbi_write_png((folder / "c.png").c_str(), 64, 16, 4, pixels.data(), 64 * 4));
  std::ofstream(folder / "text.png") << "not a picture at all";
  const struct {
    const char* file;
    unsigned width, height;  // 0: no texture
  } cases[] = {{"a.png", 32, 32}, {"b.bmp", 128, 64},   {"c.png", 64, 16},
               {"text.png", 0, 0}, {"missing.png", 0, 0}};
  for (const auto& c : cases) {
    Texture texture;
    texture.Load(*graphics.Device, folder / c.file);
    if (c.width == 0) {
      EXPECT_EQ(texture.object, nullptr) << c.file;
      continue;
    }
    ASSERT_NE(texture.object, nullptr) << c.file;
    EXPECT_EQ(texture.object->Width(), c.width) << c.file;
    EXPECT_EQ(texture.object->Height(), c.height) << c.file;
    // Even a loaded texture holds no pixels on this device.
    EXPECT_TRUE(texture.object->ReadPixels().empty()) << c.file;
  }
}

// Every texture slot the catalogue fills has the size the drawing device gives it: the decoded
// picture's, padded.
TEST_F(NullDeviceTest, TheGamesTexturesHaveTheSizesTheDrawingDeviceGivesThem) {
  LoadGameAssets();
  for (const CatalogueEntry& entry : TextureCatalogue()) {
    const std::optional<PaddedImage> decoded = LoadPaddedImage(RunFile(entry.file));
    const DeviceTexture* texture = graphics.Textures[entry.slot].object.get();
    // A texture exists exactly when LoadPaddedImage can decode the file, and then its size is the
    // padded size found there.
    ASSERT_EQ(texture != nullptr, decoded.has_value()) << entry.file;
    if (!decoded) continue;
    EXPECT_EQ(texture->Width(), decoded->textureWidth) << entry.file;
    EXPECT_EQ(texture->Height(), decoded->textureHeight) << entry.file;
  }
}

// Every model keeps the materials, textures and subsets its file gives, and a draw of it leaves
// its last subset's texture and material on the device, as DrawLeftovers expects of any draw.
TEST_F(NullDeviceTest, TheGamesMeshesKeepTheirMaterialsTexturesAndSubsets) {
  LoadGameAssets();
  Device& d = *graphics.Device;
  int drawn = 0;
  for (const CatalogueEntry& entry : MeshCatalogue()) {
    const std::optional<XMeshData> model = LoadXFile(RunFile(entry.file));
    Mesh& mesh = graphics.Meshes[entry.slot];
    // A mesh object exists exactly when LoadXFile parses the file.
    ASSERT_EQ(mesh.Object != nullptr, model.has_value()) << entry.file;
    if (!model) continue;
    ASSERT_EQ(mesh.MaterialCount, model->materials.size()) << entry.file;
    EXPECT_EQ(mesh.Object->SubsetCount(), model->subsets.size()) << entry.file;
    // Three indices per triangle in the file.
    EXPECT_EQ(mesh.Object->TriangleCount(), model->indices.size() / 3) << entry.file;
    for (std::size_t i = 0; i < model->materials.size(); ++i) {
      const XMaterial& material = model->materials[i];
      EXPECT_EQ(std::memcmp(&mesh.Materials[i], &material.material, sizeof material.material), 0)
          << entry.file << " material " << i;
      const DeviceTexture* texture = mesh.MeshTextures[i].get();
      if (material.textureFilename.empty()) {
        EXPECT_EQ(texture, nullptr) << entry.file << " material " << i;
        continue;
      }
      // The material's texture file is decoded the same way to get the padded size the drawing
      // device would use.
      const auto decoded = LoadPaddedImage(RunFile(material.textureFilename));
      ASSERT_NE(texture, nullptr) << entry.file << " " << material.textureFilename;
      EXPECT_EQ(texture->Width(), decoded->textureWidth) << material.textureFilename;
      EXPECT_EQ(texture->Height(), decoded->textureHeight) << material.textureFilename;
    }
    // Meshes without materials are not drawn, since back() below needs at least one material.
    if (mesh.MaterialCount == 0) continue;
    mesh.Draw(d);
    mesh.DrawToon(d, graphics.ToonEffect());
    // After both draws, texture stage 0 and the material hold the last subset's.
    EXPECT_EQ(d.GetTexture(0), mesh.MeshTextures.back().get()) << entry.file;
    EXPECT_EQ(std::memcmp(&d.GetMaterial(), &mesh.Materials.back(), sizeof(D3DMATERIAL9)), 0)
        << entry.file;
    ++drawn;
  }
  // More than 20 models must have been drawn, so a catalogue that loaded little or nothing cannot
  // pass.
  EXPECT_GT(drawn, 20);
}

// The toon effect runs its technique's passes: each sets the render states its file gives, and
// puts back what it found once the pass ends.
TEST_F(NullDeviceTest, TheToonEffectsPassesSetAndPutBackTheirStates) {
  LoadGameAssets();
  Effect* toon = graphics.ToonEffect();
  ASSERT_NE(toon, nullptr);
  std::ifstream file(RunFile(kToonEffectFile));
  std::stringstream text;
  text << file.rdbuf();
  std::string error;
  // The effect file is parsed again here, apart from the loaded effect, to learn its first
  // technique's passes and the states each sets.
  const auto description = ParseEffect(text.str(), error);
  ASSERT_TRUE(description) << error;
  const EffectTechnique& technique = description->techniques.at(0);

  Device& d = *graphics.Device;
  ASSERT_EQ(toon->SetTechnique(technique.name.c_str()), D3D_OK);
  unsigned passes = 0;
  ASSERT_EQ(toon->Begin(&passes, 0), D3D_OK);
  ASSERT_EQ(passes, technique.passes.size());
  int statesSet = 0;
  for (unsigned p = 0; p < passes; ++p) {
    // The cull mode is recorded before each pass so that EndPass can be checked to restore it.
    const DWORD cullBefore = d.GetRenderState(D3DRS_CULLMODE);
    ASSERT_EQ(toon->BeginPass(p), D3D_OK);
    for (const auto& [state, value] : technique.passes[p].states) {
      // Every state the pass lists must hold while the pass is open.
      EXPECT_EQ(d.GetRenderState(state), value) << technique.passes[p].name;
      ++statesSet;
    }
    ASSERT_EQ(toon->EndPass(), D3D_OK);
    EXPECT_EQ(d.GetRenderState(D3DRS_CULLMODE), cullBefore) << technique.passes[p].name;
  }
  EXPECT_EQ(toon->End(), D3D_OK);
  // At least one state must have been checked, or the loop proved nothing.
  EXPECT_GT(statesSet, 0);
}

// The sprite batch takes pictures and text between Begin and End and gives the device back its
// states as Begin found them.
TEST_F(NullDeviceTest, TheSpriteBatchAndTheFontTakeTheirCalls) {
  Device& d = *graphics.Device;
  Sprite& sprite = *graphics.Sprite;
  const DWORD zBefore = d.GetRenderState(D3DRS_ZENABLE);
  const auto picture = d.CreateTexture(64, 32, nullptr);
  ASSERT_EQ(sprite.Begin(D3DXSPRITE_ALPHABLEND), D3D_OK);
  // A second Begin inside an open batch is refused.
  EXPECT_EQ(sprite.Begin(D3DXSPRITE_ALPHABLEND), D3DERR_INVALIDCALL);
  // Begin turns the depth test off for the batch.
  EXPECT_EQ(d.GetRenderState(D3DRS_ZENABLE), DWORD(D3DZB_FALSE)) << "the batch's own states";
  EXPECT_EQ(sprite.Draw(picture.get(), nullptr, nullptr, nullptr, 0xFFFFFFFFu), D3D_OK);
  // Text is drawn only if a font was made; DrawText must report more than zero.
  if (graphics.Font) {
    EXPECT_GT(graphics.Font->DrawText(&sprite, "ORVANTE", {0, 0, 400, 100}, 0, 0xFFFFFFFFu), 0);
  }
  EXPECT_EQ(sprite.Flush(), D3D_OK);
  EXPECT_EQ(sprite.End(), D3D_OK);
  // End puts the depth test back as Begin found it.
  EXPECT_EQ(d.GetRenderState(D3DRS_ZENABLE), zBefore);
}

}  // namespace
