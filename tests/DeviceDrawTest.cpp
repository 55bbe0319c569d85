/*
 * Checks a GL-backed device that takes Direct3D 9 fixed-function calls by drawing quads into an
 * 800 × 600 back buffer and reading its pixels back. The DrawTest fixture starts each test from a
 * black, depth-cleared target; its helpers set the transforms, build quads in pixel or world units
 * and pack textures. Each test then sets render, sampler or texture-stage state, draws, and calls
 * ReadBackBuffer to compare chosen pixels with values worked out by hand. BatchTest adds a run of
 * a thousand quads so that draw-call counts can be compared, with pixels drawn one by one against
 * pixels drawn in batches. Quads drawn through the device may wait in a batch, so counts are read
 * only after a clear or a read-back has sent them.
 */
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <vector>

#include "GlTestSupport.h"
#include "gfx/Quad.h"
#include "platform/gl/DeviceTexture.h"
#include "platform/image/ImageFile.h"

namespace {


// FVF 0x112: no colour, so a lit vertex takes the material's diffuse.
struct LitVertex {
  // Fields follow the FVF layout of position, then normal, then one texture-coordinate pair, so
  // sizeof(LitVertex) is the 32-byte stride given to DrawPrimitiveUP.
  float x, y, z;
  float nx, ny, nz;
  float u, v;
};
// Passed to SetFVF whenever a LitVertex array is drawn, so it has to name the same fields, in the
// same order, as the struct.
constexpr DWORD kLitFvf = D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_TEX1;

// Channels are 0…255 with alpha left out; they are ints so EXPECT_NEAR can take differences in
// either direction.
struct Rgb {
  int r, g, b;
};

// Corners as BuildQuad winds them: (−h,−h), (−h,+h), (+h,+h), (+h,−h), texture v down.
std::array<QuadVertex, 4> QuadCorners(float left, float bottom, float right, float top, float z,
                                    D3DCOLOR colour) {
  // Each vertex is position, a normal of (0, 0, −1) facing a camera on the −z side, the colour,
  // then u, v. The bottom corners get v = 1 and the top corners v = 0, so texel row 0 shows at the
  // top. For example, (−4, −4, 4, 4) gives (−4,−4), (−4,4), (4,4), (4,−4), which is clockwise with
  // y up.
  return {{{left, bottom, z, 0, 0, -1, colour, 0, 1},
           {left, top, z, 0, 0, -1, colour, 0, 0},
           {right, top, z, 0, 0, -1, colour, 1, 0},
           {right, bottom, z, 0, 0, -1, colour, 1, 1}}};
}

// Swapping corners 1 and 3 keeps corner 0 as the fan's hub and covers the same square, but it
// turns the winding round to counter-clockwise.
std::array<QuadVertex, 4> Reversed(std::array<QuadVertex, 4> quad) {
  std::swap(quad[1], quad[3]);
  return quad;
}

class DrawTest : public GlTest {
 protected:
  // The base may fail to get a context; the test stops before Gl() is touched. The clear gives
  // every test opaque black and a depth of 1.0 everywhere.
  void SetUp() override {
    GlTest::SetUp();
    if (HasFatalFailure()) return;
    d = &Gl();
    d->Clear(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000u, 1.0f, 0);
  }

  // One world unit per back-buffer pixel, world y up, the origin at the centre of the picture;
  // eye depth 0 … 100 maps to 0 … 1.
  void UsePixelProjection() {
    // An orthographic scale that leaves w at 1. World (−350, 250) goes to clip (−0.875, 0.833),
    // which is pixel (50, 50), and z = 50 becomes depth 0.5.
    D3DXMATRIX identity, projection;
    D3DXMatrixIdentity(&identity);
    D3DXMatrixScaling(&projection, 1.0f / 400.0f, 1.0f / 300.0f, 1.0f / 100.0f);
    d->SetTransform(D3DTS_VIEW, identity);
    d->SetTransform(D3DTS_WORLD, identity);
    d->SetTransform(D3DTS_PROJECTION, projection);
  }

  // The game's camera: looking along +z from (0, 0, −40), its 60° projection of aspect 1.
  void UseGameCamera() {
    // 1.0466667 rad is about 60°. With aspect 1 on an 800 × 600 target, the picture is stretched
    // sideways by 4/3.
    D3DXMATRIX view, projection, identity;
    const D3DXVECTOR3 eye(0, 0, -40), at(0, 0, 0), up(0, 1, 0);
    D3DXMatrixLookAtLH(&view, &eye, &at, &up);
    D3DXMatrixPerspectiveFovLH(&projection, 1.0466667f, 1.0f, 0.01f, 2000.0f);
    D3DXMatrixIdentity(&identity);
    d->SetTransform(D3DTS_VIEW, view);
    d->SetTransform(D3DTS_PROJECTION, projection);
    d->SetTransform(D3DTS_WORLD, identity);
  }

  // A 90° camera at the origin: eye depth is world z, and a square of half size z/2 at depth z
  // covers the middle half of the picture's height.
  void UseEyeCamera() {
    // Identity view puts the eye at the origin looking along +z. At 90° the half height seen at
    // depth z equals z, and anything nearer than 1 is cut off by the near plane.
    D3DXMATRIX identity, projection;
    D3DXMatrixIdentity(&identity);
    D3DXMatrixPerspectiveFovLH(&projection, 3.14159265f / 2.0f, 1.0f, 1.0f, 1000.0f);
    d->SetTransform(D3DTS_VIEW, identity);
    d->SetTransform(D3DTS_WORLD, identity);
    d->SetTransform(D3DTS_PROJECTION, projection);
  }

  // Back-buffer pixel rectangle [x0, x1) × [y0, y1), rows counted from the top.
  std::array<QuadVertex, 4> PixelQuad(int x0, int y0, int x1, int y1, D3DCOLOR colour,
                                      float z = 50.0f) {
    // Rows count down from the top, but world y counts up from the centre. PixelQuad(100, 100,
    // 200, 200) gives left −300, right −200, bottom 300 − 200 = 100 and top 300 − 100 = 200.
    return QuadCorners(float(x0 - 400), float(300 - y1), float(x1 - 400), float(300 - y0), z,
                     colour);
  }

  // The format is set on every call because other tests switch to kLitFvf or their own formats.
  // Four fan vertices give triangles (0,1,2) and (0,2,3).
  HRESULT DrawFan(const std::array<QuadVertex, 4>& quad) {
    d->SetFVF(kQuadFvf);
    return d->DrawPrimitiveUP(D3DPT_TRIANGLEFAN, 2, quad.data(), sizeof(QuadVertex));
  }

  std::unique_ptr<DeviceTexture> MakeTexture(unsigned w, unsigned h,
                                             const std::vector<std::uint32_t>& rgbaPixels) {
    // Each 0xRRGGBBAA word is unpacked high byte first, so 0xFF8040FF becomes the bytes FF 80 40
    // FF in R, G, B, A order. The words are expected to be w × h texels, row by row from the top.
    std::vector<std::uint8_t> bytes;
    for (std::uint32_t p : rgbaPixels) {
      for (int shift : {24, 16, 8, 0}) bytes.push_back(std::uint8_t(p >> shift));
    }
    return d->CreateTexture(w, h, bytes.data());
  }

  // Pixel packs a texel as 0xRRGGBBAA, as the background check 0x102030FF for the clear colour
  // 0xFF102030 shows. Only the top three bytes are kept.
  Rgb At(const std::vector<std::uint8_t>& rgba, int x, int y) const {
    const std::uint32_t p = Pixel(rgba, x, y);
    return {int(p >> 24), int((p >> 16) & 0xFF), int((p >> 8) & 0xFF)};
  }

  // Points at the device held by the GlTest base. It is set in SetUp and not owned here.
  GlDevice* d = nullptr;
};

// Each channel is checked on its own, so a failure names the channel, and `what` labels it.
void ExpectNear(const Rgb& got, const Rgb& want, int tolerance, const char* what) {
  EXPECT_NEAR(got.r, want.r, tolerance) << what;
  EXPECT_NEAR(got.g, want.g, tolerance) << what;
  EXPECT_NEAR(got.b, want.b, tolerance) << what;
}

// ---- alpha test --------------------------------------------------------------------------------

struct AlphaCase {
  const char* name;
  // Alpha of the 1 × 1 texture's only texel; vertexAlpha goes into the quad's diffuse colour, and
  // drawn says whether the pixel should survive.
  unsigned texelAlpha;
  unsigned vertexAlpha;
  bool drawn;
};

TEST_F(DrawTest, DefaultAlphaTestDropsPixelsBelow102) {
  // The texture and vertex alphas multiply: 204 × 128 / 255 = 102.4 rounds to 102 and passes,
  // while 200 × 128 / 255 = 100.4 gives 100 and is dropped.
  const AlphaCase cases[] = {
      {"vertex alpha 101", 255, 101, false},
      {"vertex alpha 102", 255, 102, true},
      {"texel alpha 101", 101, 255, false},
      {"texel alpha 102", 102, 255, true},
      {"204 x 128 modulates to 102", 204, 128, true},
      {"200 x 128 modulates to 100", 200, 128, false},
  };
  UsePixelProjection();
  for (const AlphaCase& c : cases) {
    // Cleared on every case, since the previous case's quad would otherwise still be on the pixel.
    d->Clear(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000u, 1.0f, 0);
    // Or-ing into 0xFFFFFF00 gives a white texel whose alpha byte is the case's.
    auto texture = MakeTexture(1, 1, {0xFFFFFF00u | c.texelAlpha});
    d->SetTexture(0, texture.get());
    DrawFan(PixelQuad(100, 100, 200, 200, D3DCOLOR_ARGB(c.vertexAlpha, 255, 255, 255)));
    const Rgb got = At(d->ReadBackBuffer(), 150, 150);
    if (c.drawn) {
      // Blended over black: the colour is the alpha itself.
      const int alpha = int(std::lround(c.texelAlpha * c.vertexAlpha / 255.0));
      ExpectNear(got, {alpha, alpha, alpha}, 1, c.name);
    } else {
      ExpectNear(got, {0, 0, 0}, 0, c.name);
    }
    // Unbound before `texture` is destroyed at the end of the iteration, so the device does not
    // keep the freed texture bound.
    d->SetTexture(0, nullptr);
  }
}

// ---- blending ----------------------------------------------------------------------------------

struct BlendCase {
  const char* name;
  // Destination factor; the source factor is fixed at SRCALPHA in the loop. textured chooses
  // between the white texture and none.
  DWORD destBlend;
  bool textured;
  Rgb want;
};

// Source alpha 128/255 ≈ 0.502. For normal blending, green = 255 × 0.502 + 100 × 0.498 ≈ 178 and
// blue = 50.2 + 24.9 ≈ 75. For additive blending, green = 128 + 100 = 228 and blue = 50 + 50 =
// 100.
TEST_F(DrawTest, NormalAndAdditiveBlendingOverAKnownBackground) {
  // Source: vertex colour (0, 255, 100) at alpha 128, over a background of (200, 100, 50); the
  // texture, when there is one, is opaque white so it changes nothing.
  const BlendCase cases[] = {
      {"normal", D3DBLEND_INVSRCALPHA, false, {100, 178, 75}},
      {"additive", D3DBLEND_ONE, false, {200, 228, 100}},
      {"normal, white texture", D3DBLEND_INVSRCALPHA, true, {100, 178, 75}},
      {"additive, white texture", D3DBLEND_ONE, true, {200, 228, 100}},
  };
  // Made once and kept for all four cases; its opaque white texel leaves both colour and alpha
  // unchanged under modulation.
  auto white = MakeTexture(1, 1, {0xFFFFFFFFu});
  UsePixelProjection();
  for (const BlendCase& c : cases) {
    d->Clear(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, D3DCOLOR_ARGB(255, 200, 100, 50), 1.0f, 0);
    d->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    d->SetRenderState(D3DRS_DESTBLEND, c.destBlend);
    d->SetTexture(0, c.textured ? white.get() : nullptr);
    // Covers only the top-left quarter, so pixel (600, 450) must keep the background exactly.
    DrawFan(PixelQuad(0, 0, 400, 300, D3DCOLOR_ARGB(128, 0, 255, 100)));
    const auto rgba = d->ReadBackBuffer();
    ExpectNear(At(rgba, 200, 150), c.want, 1, c.name);
    ExpectNear(At(rgba, 600, 450), {200, 100, 50}, 0, c.name);
  }
}

TEST_F(DrawTest, TextureModulatesTheVertexColour) {
  // Texel (255, 128, 64) times vertex (255, 128, 255) / 255 gives (255, 64.3, 64), which is the
  // expected (255, 64, 64).
  auto texture = MakeTexture(1, 1, {0xFF8040FFu});
  // Blending is off, so the result is the modulated colour itself and not a mix with the black
  // behind it.
  d->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
  d->SetTexture(0, texture.get());
  UsePixelProjection();
  DrawFan(PixelQuad(0, 0, 100, 100, D3DCOLOR_ARGB(255, 255, 128, 255)));
  ExpectNear(At(d->ReadBackBuffer(), 50, 50), {255, 64, 64}, 1, "modulate");

  // Stage 0's second argument is the diffuse colour, so the texel is ignored and the vertex colour
  // comes through exactly.
  d->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG2);
  DrawFan(PixelQuad(100, 0, 200, 100, D3DCOLOR_ARGB(255, 255, 128, 255)));
  ExpectNear(At(d->ReadBackBuffer(), 150, 50), {255, 128, 255}, 0, "select diffuse");
}

struct DepthCase {
  const char* name;
  // Passed straight to SetRenderState as TRUE or FALSE.
  DWORD zEnable, zWrite;
  Rgb want;
};

// Under the pixel projection, z 20 and 80 become depths 0.2 and 0.8. Green wins unless the red
// quad both tested and wrote its nearer depth.
TEST_F(DrawTest, DepthSwitchesDecideWhichOfTwoQuadsIsSeen) {
  // A near red quad first, then a far green one over the same pixels.
  const DepthCase cases[] = {
      {"depth on", TRUE, TRUE, {255, 0, 0}},
      {"depth read-only", TRUE, FALSE, {0, 255, 0}},
      {"depth off", FALSE, FALSE, {0, 255, 0}},
  };
  UsePixelProjection();
  for (const DepthCase& c : cases) {
    d->Clear(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000u, 1.0f, 0);
    d->SetRenderState(D3DRS_ZENABLE, c.zEnable);
    d->SetRenderState(D3DRS_ZWRITEENABLE, c.zWrite);
    DrawFan(PixelQuad(100, 100, 200, 200, 0xFFFF0000u, 20));
    DrawFan(PixelQuad(100, 100, 200, 200, 0xFF00FF00u, 80));
    ExpectNear(At(d->ReadBackBuffer(), 150, 150), c.want, 0, c.name);
  }
}

// ---- orientation and culling -------------------------------------------------------------------

TEST_F(DrawTest, PictureTopLandsOnRowZero) {
  // A texture red on top and green below, on a quad in the top-left corner.
  auto texture = MakeTexture(1, 2, {0xFF0000FFu, 0x00FF00FFu});
  // Point sampling keeps the two texels apart; with linear filtering, red and green would mix
  // across the middle rows.
  d->SetSamplerState(0, D3DSAMP_MAGFILTER, D3DTEXF_POINT);
  d->SetSamplerState(0, D3DSAMP_MINFILTER, D3DTEXF_POINT);
  d->SetTexture(0, texture.get());
  UsePixelProjection();
  DrawFan(PixelQuad(0, 0, 100, 100, 0xFFFFFFFFu));
  const auto rgba = d->ReadBackBuffer();
  // The picture is saved to the temp directory so it can be looked at; the test only asserts that
  // the write worked.
  const auto path = std::filesystem::temp_directory_path() / "orvante-draw-orientation.png";
  ASSERT_TRUE(WritePng(path.string(), 800, 600, rgba));
  ExpectNear(At(rgba, 0, 0), {255, 0, 0}, 0, "top-left corner");
  ExpectNear(At(rgba, 50, 25), {255, 0, 0}, 0, "upper half");
  ExpectNear(At(rgba, 50, 75), {0, 255, 0}, 0, "lower half");
  // Pixel 99 is the last one of the half-open [0, 100), and 100 is the first one outside it.
  ExpectNear(At(rgba, 99, 99), {0, 255, 0}, 0, "last pixel inside");
  ExpectNear(At(rgba, 100, 50), {0, 0, 0}, 0, "right of it");
  ExpectNear(At(rgba, 50, 100), {0, 0, 0}, 0, "below it");
  ExpectNear(At(rgba, 50, 550), {0, 0, 0}, 0, "the bottom is empty");
}

struct CullCase {
  const char* name;
  bool reversed;
  DWORD cullMode;
  bool visible;
};

// Only the case's winding and cull mode vary; a culled quad leaves the centre black.
TEST_F(DrawTest, GameQuadsFaceTheGameCameraUnderCounterClockwiseCulling) {
  const CullCase cases[] = {
      {"BuildQuad winding, cull CCW", false, D3DCULL_CCW, true},
      {"reversed winding, cull CCW", true, D3DCULL_CCW, false},
      {"BuildQuad winding, cull CW", false, D3DCULL_CW, false},
      {"reversed winding, cull CW", true, D3DCULL_CW, true},
      {"reversed winding, no culling", true, D3DCULL_NONE, true},
  };
  UseGameCamera();
  for (const CullCase& c : cases) {
    d->Clear(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000u, 1.0f, 0);
    d->SetRenderState(D3DRS_CULLMODE, c.cullMode);
    // An 8-unit square at z 0, seen from 40 units away, covers the centre pixel whenever it is not
    // culled.
    const auto quad = QuadCorners(-4, -4, 4, 4, 0, 0xFFFFFFFFu);
    DrawFan(c.reversed ? Reversed(quad) : quad);
    const Rgb want = c.visible ? Rgb{255, 255, 255} : Rgb{0, 0, 0};
    ExpectNear(At(d->ReadBackBuffer(), 400, 300), want, 0, c.name);
  }
}

TEST_F(DrawTest, GameCameraSeesWorldUpAsScreenUp) {
  UseGameCamera();
  D3DXMATRIX world;
  // Up and to the right of the camera's axis.
  D3DXMatrixTranslation(&world, 10, 10, 0);
  d->SetTransform(D3DTS_WORLD, world);
  DrawFan(QuadCorners(-1, -1, 1, 1, 0, 0xFFFFFFFFu));
  const auto rgba = d->ReadBackBuffer();
  // tan(30°)·40 ≈ 23.1 units to the edge: 10 units is ≈ 130 pixels sideways (stretched by 4/3)
  // and ≈ 130 rows.
  ExpectNear(At(rgba, 400 + 173, 300 - 130), {255, 255, 255}, 0, "up-right");
  // The mirror position catches a picture flipped on both axes.
  ExpectNear(At(rgba, 400 - 173, 300 + 130), {0, 0, 0}, 0, "down-left stays empty");
  ExpectNear(At(rgba, 400, 300), {0, 0, 0}, 0, "centre stays empty");
}

// ---- fog ---------------------------------------------------------------------------------------

struct FogCase {
  const char* name;
  // Eye depth of the quad under UseEyeCamera; want is the fogged colour at the centre.
  float depth;
  Rgb want;
};

// Linear fog keeps f = (30 − d) / 20 of the white and takes the rest from the red, clamped to [0,
// 1]. At d = 20, f = 0.5 and green = blue ≈ 128; at d = 25, f = 0.25 gives 64; at d = 40, f is
// clamped to 0 and the colour is pure red.
TEST_F(DrawTest, LinearTableFogMixesByEyeDepth) {
  // White quads in red fog from 10 to 30.
  const FogCase cases[] = {
      {"before the start", 5, {255, 255, 255}},
      {"at the start", 10, {255, 255, 255}},
      {"halfway", 20, {255, 128, 128}},
      {"three quarters", 25, {255, 64, 64}},
      {"past the end", 40, {255, 0, 0}},
  };
  const float start = 10.0f, end = 30.0f;
  DWORD startBits, endBits;
  // Render states take DWORDs, so the float fog range is passed as its bit pattern, copied with
  // memcpy.
  std::memcpy(&startBits, &start, 4);
  std::memcpy(&endBits, &end, 4);
  d->SetRenderState(D3DRS_FOGCOLOR, 0xFFFF0000u);
  d->SetRenderState(D3DRS_FOGSTART, startBits);
  d->SetRenderState(D3DRS_FOGEND, endBits);
  // Vertex fog is switched off, so only the per-pixel table mode acts.
  d->SetRenderState(D3DRS_FOGVERTEXMODE, D3DFOG_NONE);
  d->SetRenderState(D3DRS_FOGTABLEMODE, D3DFOG_LINEAR);
  d->SetRenderState(D3DRS_FOGENABLE, TRUE);
  UseEyeCamera();
  for (const FogCase& c : cases) {
    d->Clear(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000u, 1.0f, 0);
    // A half size of depth/2 makes every case's quad cover the middle half of the picture,
    // whatever its depth.
    const float h = c.depth / 2;
    DrawFan(QuadCorners(-h, -h, h, h, c.depth, 0xFFFFFFFFu));
    ExpectNear(At(d->ReadBackBuffer(), 400, 300), c.want, 2, c.name);
  }
  d->SetRenderState(D3DRS_FOGENABLE, FALSE);
  d->Clear(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000u, 1.0f, 0);
  // At depth 40 fog would give pure red, so white proves that FOGENABLE FALSE turns it off.
  DrawFan(QuadCorners(-20, -20, 20, 20, 40, 0xFFFFFFFFu));
  ExpectNear(At(d->ReadBackBuffer(), 400, 300), {255, 255, 255}, 0, "fog off");
}

// ---- lighting ----------------------------------------------------------------------------------

D3DLIGHT9 WhiteLightAt(float degrees) {
  // Turned by the angle from shining straight at the quad's face (0, 0, −1).
  const float a = degrees * 3.14159265f / 180.0f;
  // Direction (0, −sin a, cos a) points into the face at 0°; against the normal (0, 0, −1), N·L is
  // cos a. At 120° that is −0.5, which is clamped to no diffuse light.
  D3DLIGHT9 light{};
  light.Type = D3DLIGHT_DIRECTIONAL;
  light.Diffuse = {1, 1, 1, 0};
  light.Specular = {1, 1, 1, 0};
  light.Direction = {0, -std::sin(a), std::cos(a)};
  return light;
}

std::array<LitVertex, 4> LitQuad(float h, float z) {
  // Same corners and texture coordinates as QuadCorners, with no colour field, to match kLitFvf.
  return {{{-h, -h, z, 0, 0, -1, 0, 1},
           {-h, h, z, 0, 0, -1, 0, 0},
           {h, h, z, 0, 0, -1, 1, 0},
           {h, -h, z, 0, 0, -1, 1, 1}}};
}

struct LightCase {
  const char* name;
  // vertexColour picks a QuadCorners quad, whose diffuse takes the material's place, over an
  // uncoloured LitQuad.
  float degrees;
  bool vertexColour;
  Rgb want;
};

// Diffuse is (1, 0.5, 0.25) × cos. At 60°, 0.5 gives (128, 64, 32); cos 75.5° ≈ 0.25 gives (64,
// 32, 16); the vertex colour (255, 255, 128) × 0.5 gives (128, 128, 64).
TEST_F(DrawTest, DirectionalLightShadesByTheCosineOfItsAngle) {
  // Material diffuse (1, 0.5, 0.25); the game's quads bring a vertex colour (here (255, 255,
  // 128)) that takes the material's place.
  const LightCase cases[] = {
      {"head on", 0, false, {255, 128, 64}},
      {"60 degrees", 60, false, {128, 64, 32}},
      {"75.5 degrees", 75.5f, false, {64, 32, 16}},
      {"from behind", 120, false, {0, 0, 0}},
      {"60 degrees, vertex colour", 60, true, {128, 128, 64}},
  };
  UseEyeCamera();
  D3DMATERIAL9 material{};
  material.Diffuse = {1, 0.5f, 0.25f, 1};
  d->SetMaterial(material);
  d->SetRenderState(D3DRS_LIGHTING, TRUE);
  // Blending is off, so the lit colour lands as it is, without mixing with the blue background.
  d->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
  d->LightEnable(0, TRUE);
  for (const LightCase& c : cases) {
    // A blue clear means the black "from behind" result shows a quad drawn unlit, not one that was
    // missing.
    d->Clear(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF0000FFu, 1.0f, 0);
    d->SetLight(0, WhiteLightAt(c.degrees));
    if (c.vertexColour) {
      DrawFan(QuadCorners(-5, -5, 5, 5, 10, D3DCOLOR_ARGB(255, 255, 255, 128)));
    } else {
      const auto quad = LitQuad(5, 10);
      d->SetFVF(kLitFvf);
      d->DrawPrimitiveUP(D3DPT_TRIANGLEFAN, 2, quad.data(), sizeof(LitVertex));
    }
    ExpectNear(At(d->ReadBackBuffer(), 400, 300), c.want, 1, c.name);
  }
}

// The light comes from behind, so only ambient and emissive are left: (0.25 + 0.251) ≈ 0.501 times
// the ambient (1, 0.5, 0) gives (128, 64, 0), and the emissive blue 0.25 adds 64.
TEST_F(DrawTest, AmbientAddsTheLightsAndTheDevicesAmbientTimesTheMaterials) {
  UseEyeCamera();
  D3DMATERIAL9 material{};
  material.Diffuse = {0, 0, 0, 1};
  material.Ambient = {1, 0.5f, 0, 1};
  material.Emissive = {0, 0, 0.25f, 0};
  d->SetMaterial(material);
  D3DLIGHT9 light = WhiteLightAt(120);
  light.Ambient = {0.25f, 0.25f, 0.25f, 0};
  d->SetLight(0, light);
  d->LightEnable(0, TRUE);
  d->SetRenderState(D3DRS_AMBIENT, D3DCOLOR_ARGB(0, 64, 64, 64));
  d->SetRenderState(D3DRS_LIGHTING, TRUE);
  const auto quad = LitQuad(5, 10);
  d->SetFVF(kLitFvf);
  d->DrawPrimitiveUP(D3DPT_TRIANGLEFAN, 2, quad.data(), sizeof(LitVertex));
  // (0.25 + 64/255) × (1, 0.5, 0) + (0, 0, 0.25)
  ExpectNear(At(d->ReadBackBuffer(), 400, 300), {128, 64, 64}, 1, "ambient");
}

// With diffuse black, any colour at the centre has to come from the specular term.
TEST_F(DrawTest, SpecularHighlightAppearsOnlyWithSpecularEnabled) {
  UseEyeCamera();
  D3DMATERIAL9 material{};
  material.Diffuse = {0, 0, 0, 1};
  material.Specular = {1, 1, 1, 1};
  material.Power = 1;
  d->SetMaterial(material);
  d->SetLight(0, WhiteLightAt(60));
  d->LightEnable(0, TRUE);
  d->SetRenderState(D3DRS_LIGHTING, TRUE);
  d->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
  // A half size of 0.2 at depth 10 is about 6 pixels, so the direction to the eye barely changes
  // between vertices.
  const auto quad = LitQuad(0.2f, 10);
  d->SetFVF(kLitFvf);

  d->SetRenderState(D3DRS_SPECULARENABLE, FALSE);
  d->DrawPrimitiveUP(D3DPT_TRIANGLEFAN, 2, quad.data(), sizeof(LitVertex));
  ExpectNear(At(d->ReadBackBuffer(), 400, 300), {0, 0, 0}, 0, "specular off");

  // Towards the light (0, sin 60°, −cos 60°) and towards the eye (0, 0, −1): the half vector
  // makes 30° with the normal.
  d->SetRenderState(D3DRS_SPECULARENABLE, TRUE);
  d->DrawPrimitiveUP(D3DPT_TRIANGLEFAN, 2, quad.data(), sizeof(LitVertex));
  // The half vector (0, sin 60°, −cos 60°) + (0, 0, −1), normalised, is (0, 0.5, −0.866), so N·H =
  // cos 30° ≈ 0.866. With Power 1 that is 0.866 × 255 ≈ 221.
  ExpectNear(At(d->ReadBackBuffer(), 400, 300), {221, 221, 221}, 2, "specular on");
}

// ---- texture transform -------------------------------------------------------------------------

struct ScrollCase {
  const char* name;
  // du and dv are put into the matrix's third row, which adds them to (u, v) when COUNT2 treats
  // the coordinates as (u, v, 1).
  float du, dv;
  Rgb topLeft, topRight, bottomLeft;
};

TEST_F(DrawTest, TextureTransformScrollsTheTexture) {
  constexpr Rgb red{255, 0, 0}, green{0, 255, 0}, blue{0, 0, 255}, white{255, 255, 255};
  // 2 × 2 quadrants: red, green on top; blue, white below.
  auto texture = MakeTexture(2, 2, {0xFF0000FFu, 0x00FF00FFu, 0x0000FFFFu, 0xFFFFFFFFu});
  // At pixel (50, 50), u = v = 0.25. Half across gives u = 0.75, which is green; at (150, 50), u =
  // 1.25 wraps to 0.25, which is red.
  const ScrollCase cases[] = {
      {"no scroll", 0, 0, red, green, blue},
      {"half across", 0.5f, 0, green, red, white},
      {"half down", 0, 0.5f, blue, white, red},
      {"both", 0.5f, 0.5f, white, blue, green},
  };
  d->SetSamplerState(0, D3DSAMP_MAGFILTER, D3DTEXF_POINT);
  d->SetSamplerState(0, D3DSAMP_MINFILTER, D3DTEXF_POINT);
  d->SetTexture(0, texture.get());
  // COUNT2 makes the device apply the texture matrix to a two-component coordinate.
  d->SetTextureStageState(0, D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_COUNT2);
  UsePixelProjection();
  for (const ScrollCase& c : cases) {
    D3DXMATRIX scroll;
    D3DXMatrixIdentity(&scroll);
    scroll._31 = c.du;
    scroll._32 = c.dv;
    d->SetTransform(D3DTS_TEXTURE0, scroll);
    DrawFan(PixelQuad(0, 0, 200, 200, 0xFFFFFFFFu));
    const auto rgba = d->ReadBackBuffer();
    ExpectNear(At(rgba, 50, 50), c.topLeft, 0, c.name);
    ExpectNear(At(rgba, 150, 50), c.topRight, 0, c.name);
    ExpectNear(At(rgba, 50, 150), c.bottomLeft, 0, c.name);
  }
  // Without the flag the matrix is not applied.
  d->SetTextureStageState(0, D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_DISABLE);
  DrawFan(PixelQuad(0, 0, 200, 200, 0xFFFFFFFFu));
  ExpectNear(At(d->ReadBackBuffer(), 50, 50), red, 0, "transform off");
}

TEST_F(DrawTest, ClampAddressingStopsTheWrap) {
  // Two texels across, red then blue, with u scrolled by 0.5. At pixel 150 the coordinate is 0.75
  // + 0.5 = 1.25.
  auto texture = MakeTexture(2, 1, {0xFF0000FFu, 0x0000FFFFu});
  d->SetSamplerState(0, D3DSAMP_MAGFILTER, D3DTEXF_POINT);
  d->SetSamplerState(0, D3DSAMP_MINFILTER, D3DTEXF_POINT);
  d->SetTexture(0, texture.get());
  d->SetTextureStageState(0, D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_COUNT2);
  D3DXMATRIX scroll;
  D3DXMatrixIdentity(&scroll);
  scroll._31 = 0.5f;
  d->SetTransform(D3DTS_TEXTURE0, scroll);
  UsePixelProjection();
  d->SetSamplerState(0, D3DSAMP_ADDRESSU, D3DTADDRESS_CLAMP);
  DrawFan(PixelQuad(0, 0, 200, 100, 0xFFFFFFFFu));
  // u runs 0.5 … 1.5: clamped, the right half repeats the last texel instead of the first.
  ExpectNear(At(d->ReadBackBuffer(), 150, 50), {0, 0, 255}, 0, "clamped");
  d->SetSamplerState(0, D3DSAMP_ADDRESSU, D3DTADDRESS_WRAP);
  DrawFan(PixelQuad(0, 0, 200, 100, 0xFFFFFFFFu));
  // Wrapped, 1.25 becomes 0.25, which is the red texel.
  ExpectNear(At(d->ReadBackBuffer(), 150, 50), {255, 0, 0}, 0, "wrapped");
}

// ---- batching ----------------------------------------------------------------------------------

// 1000 overlapping, half-transparent quads, each placed by its own world matrix as the game
// places its billboards; every 100th switches between normal and additive blending when asked.
void DrawThousandQuads(Device& d, const DeviceTexture* a, const DeviceTexture* b, bool flushEach,
                       bool switchBlend) {
  // The quads are 60 × 40. x = (i·37) % 700 − 350 runs over −350…349 and y over −250…249, all at
  // depth 0.5. Even quads take texture a and odd quads take b. The blend switches at i = 0, 100,
  // …, 900, with INVSRCALPHA when i/100 is even and ONE when it is odd. flushEach calls FlushBatch
  // after every quad, so each one is sent on its own.
  d.SetFVF(kQuadFvf);
  for (int i = 0; i < 1000; ++i) {
    if (switchBlend && i % 100 == 0) {
      d.SetRenderState(D3DRS_DESTBLEND, (i / 100) % 2 ? D3DBLEND_ONE : D3DBLEND_INVSRCALPHA);
    }
    D3DXMATRIX world;
    D3DXMatrixTranslation(&world, float((i * 37) % 700 - 350), float((i * 53) % 500 - 250), 50);
    d.SetTransform(D3DTS_WORLD, world);
    d.SetTexture(0, i % 2 ? b : a);
    const auto quad = QuadCorners(-30, -20, 30, 20, 0,
                                D3DCOLOR_ARGB(160 + i % 96, (i * 7) % 256, (i * 13) % 256, 200));
    d.DrawPrimitiveUP(D3DPT_TRIANGLEFAN, 2, quad.data(), sizeof(QuadVertex));
    if (flushEach) d.FlushBatch();
  }
}

class BatchTest : public DrawTest {
 protected:
  // With depth writes off, the depth buffer stays at 1.0, so every quad passes the depth test and
  // the picture depends only on the order of blending.
  void SetUp() override {
    DrawTest::SetUp();
    if (HasFatalFailure()) return;
    texture = MakeTexture(2, 2, {0xFFFFFFFFu, 0xFF8080FFu, 0x80FF80FFu, 0xFFFFFFC0u});
    other = MakeTexture(1, 1, {0xC0C0FFFFu});
    UsePixelProjection();
    d->SetRenderState(D3DRS_ZWRITEENABLE, FALSE);
  }

  // The count is reset after the clear, which may itself send quads, and read after
  // ReadBackBuffer, which sends those still gathered. That way draws covers this run alone.
  std::vector<std::uint8_t> Draw(const DeviceTexture* b, bool flushEach, bool switchBlend) {
    d->Clear(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF102030u, 1.0f, 0);
    d->ResetDrawCallCount();
    DrawThousandQuads(*d, texture.get(), b, flushEach, switchBlend);
    auto rgba = d->ReadBackBuffer();
    draws = d->DrawCallCount();
    return rgba;
  }

  // texture is the 2 × 2 used for even quads; other is the 1 × 1 that Draw can take as the odd
  // quads' texture.
  std::unique_ptr<DeviceTexture> texture, other;
  unsigned draws = 0;
};

TEST_F(BatchTest, ThousandQuadsWithOneTextureBecomeOneDraw) {
  const auto rgba = Draw(texture.get(), false, false);
  // One texture and one blend state allow a single batch; a second draw is tolerated as well.
  EXPECT_LE(draws, 2u);
  EXPECT_GE(draws, 1u);
  ASSERT_TRUE(WritePng((std::filesystem::temp_directory_path() / "orvante-batch.png").string(),
                       800, 600, rgba));
  // Something was drawn over the background.
  int changed = 0;
  // Every tenth pixel each way gives 80 × 60 = 4800 samples, and more than 1500 of them must
  // differ from the clear colour.
  for (int y = 0; y < 600; y += 10) {
    for (int x = 0; x < 800; x += 10) changed += Pixel(rgba, x, y) != 0x102030FFu;
  }
  EXPECT_GT(changed, 1500);
}

TEST_F(BatchTest, ChangingTheTextureBetweenQuadsBreaksTheBatch) {
  Draw(other.get(), false, false);
  // Switching texture on every quad lets no two quads share a draw.
  EXPECT_GE(draws, 1000u);
}

TEST_F(BatchTest, ChangingABlendStateBreaksTheBatch) {
  Draw(texture.get(), false, true);
  // Ten blend switches give ten runs of quads, with one extra draw allowed.
  EXPECT_GE(draws, 10u);
  EXPECT_LE(draws, 11u);
}

struct IdentityCase {
  const char* name;
  bool alternateTexture;
  bool switchBlend;
};

TEST_F(BatchTest, BatchedAndOneByOneDrawingGiveTheSamePixels) {
  const IdentityCase cases[] = {
      {"one texture", false, false},
      {"two textures", true, false},
      {"blend switches", false, true},
  };
  for (const IdentityCase& c : cases) {
    const DeviceTexture* b = c.alternateTexture ? other.get() : texture.get();
    const auto batched = Draw(b, false, c.switchBlend);
    const unsigned batchedDraws = draws;
    // With flushEach, the count is exactly 1000, and the picture has to match the batched one byte
    // for byte.
    const auto oneByOne = Draw(b, true, c.switchBlend);
    EXPECT_EQ(draws, 1000u) << c.name;
    EXPECT_GE(draws, batchedDraws) << c.name;
    EXPECT_TRUE(batched == oneByOne) << c.name;
  }
}

TEST_F(BatchTest, ClearAndReadBackSendTheGatheredQuadsFirst) {
  d->ResetDrawCallCount();
  DrawFan(PixelQuad(0, 0, 100, 100, 0xFFFFFFFFu));
  // The quad is only gathered, so nothing has been sent yet.
  EXPECT_EQ(d->DrawCallCount(), 0u);
  // The clear must not wipe out a quad drawn before it and still waiting.
  d->SetViewport({200, 0, 100, 100, 0.0f, 1.0f});
  d->Clear(D3DCLEAR_TARGET, 0xFF00FF00u, 1.0f, 0);
  // The clear sent the waiting quad before clearing.
  EXPECT_EQ(d->DrawCallCount(), 1u);
  d->SetViewport({0, 0, 800, 600, 0.0f, 1.0f});
  DrawFan(PixelQuad(250, 50, 260, 60, 0xFFFF0000u));
  const auto rgba = d->ReadBackBuffer();
  // ReadBackBuffer sent the red quad, giving a second draw.
  EXPECT_EQ(d->DrawCallCount(), 2u);
  ExpectNear(At(rgba, 50, 50), {255, 255, 255}, 0, "drawn before the clear");
  ExpectNear(At(rgba, 220, 20), {0, 255, 0}, 0, "cleared");
  ExpectNear(At(rgba, 255, 55), {255, 0, 0}, 0, "drawn after the clear");
}

// ---- scissor -----------------------------------------------------------------------------------

TEST_F(DrawTest, ScissorKeepsDrawsAndClearsInsideItsRectangle) {
  UsePixelProjection();
  d->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
  // Left 100, top 50, right 300, bottom 250; the right and bottom edges lie outside, as the points
  // at 300 and 250 check.
  const RECT box = {100, 50, 300, 250};
  ASSERT_EQ(d->SetScissorRect(&box), D3D_OK);
  DrawFan(PixelQuad(0, 0, 800, 600, 0xFFFF0000u));
  auto rgba = d->ReadBackBuffer();
  // The scissor test is off by default, so setting the rectangle alone leaves the full-screen red
  // everywhere.
  ExpectNear(At(rgba, 50, 100), {255, 0, 0}, 0, "scissor test off: the rectangle does nothing");

  d->Clear(D3DCLEAR_TARGET, 0xFF000000u, 1.0f, 0);
  d->SetRenderState(D3DRS_SCISSORTESTENABLE, TRUE);
  DrawFan(PixelQuad(0, 0, 800, 600, 0xFFFF0000u));
  // The clear obeys the scissor too, so the green fills only the box and the outside stays black.
  d->Clear(D3DCLEAR_TARGET, 0xFF00FF00u, 1.0f, 0);
  // The left half, 0…400, covers the whole box, so blue is drawn over every scissored pixel.
  DrawFan(PixelQuad(0, 0, 400, 600, 0xFF0000FFu));
  rgba = d->ReadBackBuffer();
  const struct {
    const char* name;
    int x, y;
    Rgb want;
  } points[] = {
      {"inside, cleared then drawn over", 150, 100, {0, 0, 255}},
      {"inside, right of the second quad", 299, 249, {0, 0, 255}},
      {"left of it", 99, 100, {0, 0, 0}},
      {"right of it", 300, 100, {0, 0, 0}},
      {"above it", 150, 49, {0, 0, 0}},
      {"below it", 150, 250, {0, 0, 0}},
  };
  for (const auto& p : points) ExpectNear(At(rgba, p.x, p.y), p.want, 0, p.name);

  d->SetRenderState(D3DRS_SCISSORTESTENABLE, FALSE);
  DrawFan(PixelQuad(0, 0, 800, 600, 0xFFFFFFFFu));
  ExpectNear(At(d->ReadBackBuffer(), 50, 400), {255, 255, 255}, 0, "off again: everywhere");
}

TEST_F(DrawTest, ScissorRectangleCoversTheTargetUntilSetAndAgainAfterANewTarget) {
  RECT r{};
  // Before any SetScissorRect, the rectangle is the full 800 × 600 target.
  ASSERT_EQ(d->GetScissorRect(&r), D3D_OK);
  EXPECT_EQ(r.right - r.left, 800);
  EXPECT_EQ(r.bottom - r.top, 600);
  const RECT box = {10, 20, 30, 40};
  ASSERT_EQ(d->SetScissorRect(&box), D3D_OK);
  d->GetScissorRect(&r);
  EXPECT_EQ(r.left, 10);
  EXPECT_EQ(r.bottom, 40);
  const RECT backwards = {30, 20, 10, 40};
  // A rectangle with left greater than right is refused, as is a null pointer.
  EXPECT_EQ(d->SetScissorRect(&backwards), D3DERR_INVALIDCALL);
  EXPECT_EQ(d->SetScissorRect(nullptr), D3DERR_INVALIDCALL);

  // A null data pointer gives a 256 × 128 texture whose surface becomes the render target;
  // switching targets resets the scissor to that target's size.
  auto target = d->CreateTexture(256, 128, nullptr);
  ASSERT_EQ(d->SetRenderTarget(0, target->GetSurfaceLevel0()), D3D_OK);
  d->GetScissorRect(&r);
  EXPECT_EQ(r.left, 0);
  EXPECT_EQ(r.top, 0);
  EXPECT_EQ(r.right, 256);
  EXPECT_EQ(r.bottom, 128);
  // Puts back the back buffer kept by the GlTest base, so the fixture ends up drawing to the 800 ×
  // 600 picture again.
  d->SetRenderTarget(0, graphics.SavedBackBuffer);
}

// ---- what a texture knows of its alpha ---------------------------------------------------------

TEST_F(DrawTest, TextureKnowsWhereItIsOpaque) {
  // 4 × 2: opaque but for alpha 254 in the third texel of the second row and 0 in the last column.
  auto texture = MakeTexture(4, 2, {0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFF00u,
                                    0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFEu, 0xFFFFFF00u});
  // The rectangles are half-open. {0,0,3,2} takes in the alpha-254 texel, so only 255 counts as
  // opaque. Rectangles that reach past the texture or start at −1 count as not opaque.
  const struct {
    RECT rect;
    bool opaque;
  } cases[] = {{{0, 0, 2, 2}, true},  {{0, 0, 3, 1}, true},  {{0, 0, 3, 2}, false},
               {{1, 1, 2, 2}, true},  {{3, 0, 4, 1}, false}, {{0, 0, 5, 2}, false},
               {{0, 0, 4, 3}, false}, {{-1, 0, 1, 1}, false}};
  EXPECT_FALSE(texture->Opaque());
  for (const auto& c : cases) {
    EXPECT_EQ(texture->OpaqueIn(c.rect), c.opaque)
        << c.rect.left << "," << c.rect.top << " " << c.rect.right << "," << c.rect.bottom;
  }
  const std::uint8_t clear[4] = {255, 255, 255, 0};
  // Writes RGBA bytes to texel (0, 0), so OpaqueIn also follows updates made after creation.
  texture->Update(0, 0, 1, 1, clear);
  EXPECT_FALSE(texture->OpaqueIn({0, 0, 2, 2})) << "after a texel turned clear";

  auto solid = MakeTexture(2, 2, {0x102030FFu, 0x102030FFu, 0x102030FFu, 0x102030FFu});
  EXPECT_TRUE(solid->Opaque());
  // Asking for the surface lets it become a render target whose contents can change without
  // Update. From then on the texture reports no opacity, even over a region that was solid.
  solid->GetSurfaceLevel0();
  EXPECT_FALSE(solid->Opaque()) << "once it can be drawn into";
  EXPECT_FALSE(solid->OpaqueIn({0, 0, 1, 1}));
}

// ---- primitive kinds and formats ---------------------------------------------------------------

TEST_F(DrawTest, ListsStripsAndFansCoverTheSameQuad) {
  const auto q = PixelQuad(100, 100, 200, 200, 0xFFFFFFFFu);
  // The list repeats the fan's triangles (0,1,2) and (0,2,3). The strip order 0, 1, 3, 2 yields
  // the triangles (0,1,3) and (1,3,2), which share the other diagonal.
  const std::array<QuadVertex, 6> list = {q[0], q[1], q[2], q[0], q[2], q[3]};
  const std::array<QuadVertex, 4> strip = {q[0], q[1], q[3], q[2]};
  struct {
    const char* name;
    D3DPRIMITIVETYPE type;
    const QuadVertex* vertices;
  } cases[] = {
      {"fan", D3DPT_TRIANGLEFAN, q.data()},
      {"list", D3DPT_TRIANGLELIST, list.data()},
      {"strip", D3DPT_TRIANGLESTRIP, strip.data()},
  };
  UsePixelProjection();
  d->SetFVF(kQuadFvf);
  for (const auto& c : cases) {
    d->Clear(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000u, 1.0f, 0);
    ASSERT_EQ(d->DrawPrimitiveUP(c.type, 2, c.vertices, sizeof(QuadVertex)), D3D_OK) << c.name;
    const auto rgba = d->ReadBackBuffer();
    // Both triangles, each facing the camera under the default culling.
    ExpectNear(At(rgba, 110, 190), {255, 255, 255}, 0, c.name);
    ExpectNear(At(rgba, 190, 110), {255, 255, 255}, 0, c.name);
    // Just right of the quad's 100…200 columns, so it must stay black.
    ExpectNear(At(rgba, 210, 150), {0, 0, 0}, 0, c.name);
  }
}

TEST_F(DrawTest, VertexWithoutNormalTakesItsColourUnlit) {
  struct ColourVertex {
    float x, y, z;
    D3DCOLOR colour;
    float u, v;
  };
  // Format 0x142 is XYZ | DIFFUSE | TEX1. The square runs over x −400…−300 and y 200…300, which is
  // pixels and rows 0…100.
  const ColourVertex quad[] = {{-400, 200, 50, 0xFF3366CCu, 0, 1},
                               {-400, 300, 50, 0xFF3366CCu, 0, 0},
                               {-300, 300, 50, 0xFF3366CCu, 1, 0},
                               {-300, 200, 50, 0xFF3366CCu, 1, 1}};
  UsePixelProjection();
  ASSERT_EQ(d->SetFVF(D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_TEX1), D3D_OK);
  ASSERT_EQ(d->DrawPrimitiveUP(D3DPT_TRIANGLEFAN, 2, quad, sizeof(ColourVertex)), D3D_OK);
  ExpectNear(At(d->ReadBackBuffer(), 50, 50), {0x33, 0x66, 0xCC}, 0, "0x142");
}

TEST_F(DrawTest, FormatsAndKindsItCannotDrawAreRefused) {
  const QuadVertex quad[4] = {};
  // 0x004 with DIFFUSE is refused by SetFVF before any draw.
  EXPECT_EQ(d->SetFVF(0x004 | D3DFVF_DIFFUSE), D3DERR_INVALIDCALL);  // pre-transformed
  ASSERT_EQ(d->SetFVF(kQuadFvf), D3D_OK);
  // Type 1 is a point list.
  EXPECT_EQ(d->DrawPrimitiveUP(D3DPRIMITIVETYPE(1), 4, quad, sizeof(QuadVertex)),
            D3DERR_INVALIDCALL);  // points
  EXPECT_EQ(d->DrawPrimitiveUP(D3DPT_TRIANGLEFAN, 2, nullptr, sizeof(QuadVertex)),
            D3DERR_INVALIDCALL);
}

// ---- clients' own vertex arrays ----------------------------------------------------------------

TEST_F(DrawTest, IndexedTrianglesFromAClientArrayShadeLikeTheDevicesOwn) {
  // Position, normal and texture coordinates, as a mesh without vertex colours.
  const float vertices[] = {-1, -1, 0, 0, 0, -1, 0, 1,  //
                            -1, 1,  0, 0, 0, -1, 0, 0,  //
                            1,  1,  0, 0, 0, -1, 1, 0,  //
                            1,  -1, 0, 0, 0, -1, 1, 1};
  // Two triangles over the same corners as a fan: (0,1,2) and (0,2,3).
  const std::uint16_t indices[] = {0, 1, 2, 0, 2, 3};
  constexpr GLsizei stride = 8 * sizeof(float);
  GLuint vao = 0, buffers[2] = {};
  glGenVertexArrays(1, &vao);
  glGenBuffers(2, buffers);
  glBindVertexArray(vao);
  glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
  glBufferData(GL_ARRAY_BUFFER, sizeof vertices, vertices, GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof indices, indices, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  // Attribute slots 0, 1 and 3 carry position, normal and texture coordinates. No colour attribute
  // is enabled, matching a format without D3DFVF_DIFFUSE.
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(3 * sizeof(float)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(6 * sizeof(float)));
  // The element buffer bound while the VAO was bound stays recorded in it. Unbinding keeps later
  // GL calls from changing the VAO.
  glBindVertexArray(0);
  constexpr DWORD fvf = D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_TEX1;

  UsePixelProjection();
  d->ResetDrawCallCount();
  // A quad waiting in the batch must end up underneath.
  DrawFan(PixelQuad(0, 0, 800, 600, 0xFF0000FFu, 60));
  auto texture = MakeTexture(1, 2, {0xFF0000FFu, 0x00FF00FFu});
  d->SetSamplerState(0, D3DSAMP_MAGFILTER, D3DTEXF_POINT);
  d->SetTexture(0, texture.get());
  // The world matrix is the client's placement: a 100-pixel square in the top-left corner.
  D3DXMATRIX world, scale, move;
  D3DXMatrixScaling(&scale, 50, 50, 1);
  D3DXMatrixTranslation(&move, -350, 250, 50);
  // In row-vector order the scale comes first: ±1 becomes ±50, then the move to (−350, 250) gives
  // x −400…−300 and y 200…300, which is pixels 0…100.
  world = scale * move;
  d->SetTransform(D3DTS_WORLD, world);
  d->DrawIndexedTriangles(vao, fvf, GL_UNSIGNED_SHORT, 6, nullptr);
  EXPECT_EQ(d->DrawCallCount(), 2u);
  auto rgba = d->ReadBackBuffer();
  ExpectNear(At(rgba, 50, 25), {255, 0, 0}, 0, "texture top");
  ExpectNear(At(rgba, 50, 75), {0, 255, 0}, 0, "texture bottom");
  // Pixel 150 is outside the mesh, where the earlier blue quad shows through.
  ExpectNear(At(rgba, 150, 50), {0, 0, 255}, 0, "the earlier quad");

  // Lit, the material's diffuse stands in for the missing colour; the world's scale of 50 must
  // not brighten them once NORMALIZENORMALS has brought the normals back to unit length.
  D3DMATERIAL9 material{};
  material.Diffuse = {0.5f, 0.5f, 1, 1};
  d->SetMaterial(material);
  d->SetLight(0, WhiteLightAt(60));
  d->LightEnable(0, TRUE);
  d->SetRenderState(D3DRS_LIGHTING, TRUE);
  d->SetTexture(0, nullptr);
  d->DrawIndexedTriangles(vao, fvf, GL_UNSIGNED_SHORT, 6, nullptr);
  rgba = d->ReadBackBuffer();
  // cos 60° = 0.5 times the diffuse (0.5, 0.5, 1) gives (0.25, 0.25, 0.5), which is (64, 64, 128).
  ExpectNear(At(rgba, 50, 50), {64, 64, 128}, 1, "lit by the material");

  // The VAO and buffers were made by the test, not by the device, so the test frees them.
  glDeleteBuffers(2, buffers);
  glDeleteVertexArrays(1, &vao);
}

}  // namespace
