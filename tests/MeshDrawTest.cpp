/*
 * Loads a square of three coloured parts from X text through Mesh::Load and, by reading pixels
 * back, checks what each of Mesh's draw calls puts on screen: plain, tinted, through a two-pass
 * effect, with no effect, and from an empty Mesh. The fixture writes the text to a temporary file,
 * loads it and deletes it, then sets a view from z = −3, a projection, an identity world and one
 * light shining from the camera, and clears to black. Parts samples one pixel inside each coloured
 * part. Further tests compile the toon effect file from the run folder and feed broken effect text
 * to Effect::Create.
 */
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "GlTestSupport.h"
#include "gfx/Projection.h"

namespace {

namespace fs = std::filesystem;

// A 2 × 2 square facing the camera (normal −z), made of three parts with a material each: the
// left half red, the top right quarter green, the bottom right quarter blue.
constexpr const char* kThreeColourSquare = R"(xof 0302txt 0032
Mesh {
  8;
  -1;-1;0;, 0;-1;0;, 0;1;0;, -1;1;0;, 1;0;0;, 1;1;0;, 1;-1;0;, 0;0;0;;
  4;
  4;0,3,2,1;, 3;7,2,5;, 3;7,5,4;, 4;1,7,4,6;;
  MeshNormals { 1; 0;0;-1;; 4; 4;0,0,0,0;, 3;0,0,0;, 3;0,0,0;, 4;0,0,0,0;; }
  MeshMaterialList { 3; 4; 0, 1, 1, 2;;
    Material { 1;0;0;1;; 1; 0;0;0;; 0;0;0;; }
    Material { 0;1;0;1;; 1; 0;0;0;; 0;0;0;; }
    Material { 0;0;1;1;; 1; 0;0;0;; 0;0;0;; }
  }
})";

// Both passes share a vertex shader; the second writes half the diffuse colour over the first, so
// each subset is drawn twice and ends at 1.0 × 0.5, which reads back as 0x80 in eight bits.
constexpr const char* kTwoPassEffect = R"(parameter matrix WVProj
parameter vector Diffuse
parameter texture MeshTex
technique Twice
pass First
vertex
void main() { gl_Position = ToScreen(WVProj * vec4(inPosition, 1.0)); }
end
fragment
void main() { fragColour = Diffuse; }
end
pass Second
vertex
void main() { gl_Position = ToScreen(WVProj * vec4(inPosition, 1.0)); }
end
fragment
void main() { fragColour = vec4(Diffuse.rgb * 0.5, 1.0); }
end
)";

class MeshDrawTest : public GlTest {
 protected:
  void SetUp() override {
    GlTest::SetUp();
    if (HasFatalFailure()) return;
    // The process id in the name keeps test processes running side by side from writing the same
    // file, and the file is removed as soon as Load returns.
    const fs::path file = fs::temp_directory_path() / ("orvante-three-colours-" + std::to_string(getpid()) + ".x");
    std::ofstream(file) << kThreeColourSquare;
    mesh.Load(*graphics.Device, file.string());
    fs::remove(file);
    ASSERT_NE(mesh.Object, nullptr);
    ASSERT_EQ(mesh.MaterialCount, 3u);

    Device& d = *graphics.Device;
    // The eye sits at z = −3 looking toward +z, so the square at z = 0, whose normal is −z, faces
    // the camera.
    const D3DXVECTOR3 eye(0, 0, -3), at(0, 0, 0), up(0, 1, 0);
    D3DXMatrixLookAtLH(&view, &eye, &at, &up);
    d.SetTransform(D3DTS_VIEW, view);
    SetProjection(d, projection);
    D3DXMatrixIdentity(&world);
    d.SetTransform(D3DTS_WORLD, world);
    // Light from the camera straight onto the square.
    graphics.SetDirectionalLight(0, D3DXVECTOR3(0, 0, 1), D3DXCOLOR(1, 1, 1, 0),
                                 D3DXCOLOR(0, 0, 0, 0), D3DXCOLOR(0, 0, 0, 0));
    // Opaque black given as ARGB 0xFF000000; read back through Pixel it is 0x000000FF, with red in
    // the top byte.
    d.Clear(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000u, 1.0f, 0);
  }

  // Left half, top right and bottom right of the square on screen.
  std::array<std::uint32_t, 3> Parts() {
    const auto pixels = graphics.Device->ReadBackBuffer();
    // x = 330 lies left of the vertical centre line and x = 470 right of it; y = 250 is above the
    // middle row and y = 350 below it, since screen y grows downward.
    return {Pixel(pixels, 330, 300), Pixel(pixels, 470, 250), Pixel(pixels, 470, 350)};
  }

  Mesh mesh;
  D3DXMATRIX view, projection, world;
};

TEST_F(MeshDrawTest, EachSubsetDrawsWithItsOwnMaterial) {
  mesh.Draw(*graphics.Device);
  EXPECT_EQ(Parts(), (std::array<std::uint32_t, 3>{0xFF0000FFu, 0x00FF00FFu, 0x0000FFFFu}));
  const auto pixels = graphics.Device->ReadBackBuffer();
  // A corner outside the square keeps the clear colour.
  EXPECT_EQ(Pixel(pixels, 10, 10), 0x000000FFu);
}

TEST_F(MeshDrawTest, TintStaysInTheStoredMaterials) {
  mesh.DrawTinted(*graphics.Device, D3DXCOLOR(1, 0, 0, 1));
  EXPECT_EQ(Parts(), (std::array<std::uint32_t, 3>{0xFF0000FFu, 0xFF0000FFu, 0xFF0000FFu}));
  graphics.Device->Clear(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000u, 1.0f, 0);
  mesh.Draw(*graphics.Device);
  // A plain Draw after DrawTinted is still all red, and every stored material reads red, so the
  // tint is written into Materials themselves.
  EXPECT_EQ(Parts(), (std::array<std::uint32_t, 3>{0xFF0000FFu, 0xFF0000FFu, 0xFF0000FFu}));
  for (const D3DMATERIAL9& m : mesh.Materials) {
    EXPECT_EQ(m.Diffuse.r, 1.0f);
    EXPECT_EQ(m.Ambient.r, 1.0f);
    EXPECT_EQ(m.Diffuse.g, 0.0f);
  }
}

TEST_F(MeshDrawTest, TwoPassTechniqueDrawsEverySubsetTwice) {
  std::string error;
  auto effect = Effect::Create(*graphics.Device, kTwoPassEffect, &error);
  ASSERT_NE(effect, nullptr) << error;
  effect->SetMatrix("WVProj", world * view * projection);
  graphics.Device->ResetDrawCallCount();
  mesh.DrawToon(*graphics.Device, effect.get());
  // Three subsets times two passes gives six draw calls.
  EXPECT_EQ(graphics.Device->DrawCallCount(), 6u);
  // The second pass, drawn over the first, halves each material's colour.
  EXPECT_EQ(Parts(), (std::array<std::uint32_t, 3>{0x800000FFu, 0x008000FFu, 0x000080FFu}));
}

TEST_F(MeshDrawTest, WithoutAnEffectToonDrawingIsThePlainDraw) {
  // A null effect falls back to the same pixels as Draw.
  mesh.DrawToon(*graphics.Device, nullptr);
  EXPECT_EQ(Parts(), (std::array<std::uint32_t, 3>{0xFF0000FFu, 0x00FF00FFu, 0x0000FFFFu}));
}

TEST_F(MeshDrawTest, EmptySlotDrawsNothing) {
  Mesh empty;
  graphics.Device->ResetDrawCallCount();
  empty.Draw(*graphics.Device);
  empty.DrawTinted(*graphics.Device, D3DXCOLOR(1, 1, 1, 1));
  empty.DrawToon(*graphics.Device, nullptr);
  // None of the three draw calls on a Mesh that loaded nothing issues a draw.
  EXPECT_EQ(graphics.Device->DrawCallCount(), 0u);
}

TEST_F(MeshDrawTest, TheGamesToonEffectCompilesAndShades) {
  std::string error;
  auto toon = Effect::CreateFromFile(*graphics.Device,
                                     std::string(ORVANTE_RUN_DIR) + "/Effect/TEffect.fx", &error);
  ASSERT_NE(toon, nullptr) << error;
  ASSERT_EQ(toon->SetTechnique("ToonPaintInk"), D3D_OK);
  unsigned passes = 0;
  // Begin and End are called only to learn the pass count of ToonPaintInk.
  toon->Begin(&passes, 0);
  toon->End();
  EXPECT_EQ(passes, 2u);
  EXPECT_EQ(toon->SetMatrix("World", world), D3D_OK);
  toon->SetMatrix("WView", world * view);
  toon->SetMatrix("WVProj", world * view * projection);
  toon->SetVector("Ambient", D3DXVECTOR4(0, 0, 0, 1));
  // "Light" is the way the light travels, as for the device's lights: from the camera onto the
  // square's face it is lit head-on, from behind only its ink and the ramp's dark end remain.
  toon->SetVector("Light", D3DXVECTOR4(0, 0, 1, 0));
  mesh.DrawToon(*graphics.Device, toon.get());
  auto parts = Parts();
  // Pixel >> 24 is the red byte, >> 16 & 0xFF green and >> 8 & 0xFF blue.
  EXPECT_GT(parts[0] >> 24, 0xC0u);           // red stays red, lit head-on
  EXPECT_LT((parts[0] >> 16) & 0xFF, 0x20u);
  EXPECT_GT((parts[2] >> 8) & 0xFF, 0xC0u);   // blue stays blue

  graphics.Device->Clear(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000u, 1.0f, 0);
  // Reversing the light puts the camera's side of the square in shadow.
  toon->SetVector("Light", D3DXVECTOR4(0, 0, -1, 0));
  mesh.DrawToon(*graphics.Device, toon.get());
  parts = Parts();
  EXPECT_LT(parts[0] >> 24, 0x30u);
}

TEST_F(GlTest, BrokenEffectFilesGiveNoEffect) {
  const char* broken[] = {
      "technique T\npass P\nvertex\nvoid main() { this is not glsl; }\nend\nfragment\n"
      "void main() {}\nend\n",
      "parameter vector\n",
  };
  for (const char* text : broken) {
    std::string error;
    // Shader text that does not compile and a parameter line with no name must both give no effect
    // and a non-empty message.
    EXPECT_EQ(Effect::Create(*graphics.Device, text, &error), nullptr) << text;
    EXPECT_FALSE(error.empty());
  }
  // A file that does not exist gives no effect either; no error string is asked for here.
  EXPECT_EQ(Effect::CreateFromFile(*graphics.Device, "no/such/file.fx"), nullptr);
}

}  // namespace
