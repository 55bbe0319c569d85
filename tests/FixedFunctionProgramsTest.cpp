// The device's programs for each combination of states: which states make a program of their
// own, when the alpha test can be left out, and that every program draws what the one general
// program draws.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "GlTestSupport.h"
#include "PictureDifference.h"
#include "gfx/Quad.h"
#include "platform/gl/DeviceTexture.h"
#include "platform/gl/FixedFunctionKey.h"
#include "platform/gl/FixedFunctionSource.h"

namespace {

// The block of the game's baseline: alpha test "≥ 102", texture × diffuse, unlit.
FixedFunctionBlock BaselineBlock() {
  // Zero-initialised, so every field not set below is 0; the cases elsewhere in this file change
  // one or two fields from here.
  FixedFunctionBlock b{};
  b.vertexFlags[2] = 1;  // the game's quads carry colours
  b.colourStage[0] = D3DTOP_MODULATE;
  b.colourStage[1] = D3DTA_TEXTURE;
  b.colourStage[2] = D3DTA_DIFFUSE;
  // The "untextured" cases set this to 0, so 1 is the textured baseline.
  b.colourStage[3] = 1;
  b.alphaStage[0] = D3DTOP_MODULATE;
  b.alphaStage[1] = D3DTA_TEXTURE;
  b.alphaStage[2] = D3DTA_DIFFUSE;
  b.pixelFlags[1] = D3DCMP_GREATEREQUAL;
  // With "≥", a pixel passes when its alpha is at least 102 of 255, about 0.4.
  b.pixelFlags[2] = 102;
  return b;
}

// floors gives the lowest texel alpha and the lowest vertex alpha the draw can produce, as
// fractions of 1, as the case names read them; wantFunc is the comparison the key keeps.
struct AlphaTestCase {
  const char* name;
  std::function<void(FixedFunctionBlock&)> change;
  AlphaFloors floors;
  DWORD wantFunc;  // D3DCMP_ALWAYS: the program has no alpha test
};

// The test is dropped when even the lowest alpha passes it: vertex alpha 102 against "≥ 102"
// passes, so ALWAYS; 101 fails, so the test stays; "> 102" with 102 fails too. A floor only counts
// when the states use it: untextured or diffuse-only alpha ignores the texel floor of 0, and a lit
// draw without colours uses the material's alpha, where 0.5 · 255 = 127.5 passes and 0.3 · 255 =
// 76.5 fails.
TEST(FixedFunctionKey, TheAlphaTestIsLeftOutOnlyWhenItCanRejectNothing) {
  const auto nothing = [](FixedFunctionBlock&) {};
  const AlphaTestCase cases[] = {
      {"test off", [](FixedFunctionBlock& b) { b.pixelFlags[1] = D3DCMP_ALWAYS; }, {0, 0},
       D3DCMP_ALWAYS},
      {"opaque texels, opaque vertices", nothing, {1, 1}, D3DCMP_ALWAYS},
      {"some texels transparent", nothing, {0, 1}, D3DCMP_GREATEREQUAL},
      {"vertex alpha 150", nothing, {1, 150 / 255.0f}, D3DCMP_ALWAYS},
      {"vertex alpha 102 is on the reference", nothing, {1, 102 / 255.0f}, D3DCMP_ALWAYS},
      {"vertex alpha 101", nothing, {1, 101 / 255.0f}, D3DCMP_GREATEREQUAL},
      {"greater than 102 with alpha 102",
       [](FixedFunctionBlock& b) { b.pixelFlags[1] = D3DCMP_GREATER; }, {1, 102 / 255.0f},
       D3DCMP_GREATER},
      {"greater than 0 over transparent texels",
       [](FixedFunctionBlock& b) {
         b.pixelFlags[1] = D3DCMP_GREATER;
         b.pixelFlags[2] = 0;
       },
       {0, 1}, D3DCMP_GREATER},
      {"less than never leaves", [](FixedFunctionBlock& b) { b.pixelFlags[1] = D3DCMP_LESS; },
       {1, 1}, D3DCMP_LESS},
      {"untextured: the texels do not count", [](FixedFunctionBlock& b) { b.colourStage[3] = 0; },
       {0, 1}, D3DCMP_ALWAYS},
      {"alpha from the diffuse colour alone",
       [](FixedFunctionBlock& b) { b.alphaStage[0] = D3DTOP_SELECTARG2; }, {0, 1},
       D3DCMP_ALWAYS},
      {"lit without colours: the material's alpha 0.5",
       [](FixedFunctionBlock& b) {
         b.vertexFlags[0] = 1;
         b.vertexFlags[2] = 0;
         b.materialDiffuse[3] = 0.5f;
       },
       {1, 0}, D3DCMP_ALWAYS},
      {"lit without colours: the material's alpha 0.3",
       [](FixedFunctionBlock& b) {
         b.vertexFlags[0] = 1;
         b.vertexFlags[2] = 0;
         b.materialDiffuse[3] = 0.3f;
       },
       {1, 1}, D3DCMP_GREATEREQUAL},
      {"unlit without colours is white", [](FixedFunctionBlock& b) { b.vertexFlags[2] = 0; },
       {1, 0}, D3DCMP_ALWAYS},
  };
  // Each case starts from a fresh baseline, so one case's change never carries into the next.
  for (const AlphaTestCase& c : cases) {
    FixedFunctionBlock block = BaselineBlock();
    c.change(block);
    // The case's name is streamed so a failure names the row that broke.
    EXPECT_EQ(KeyOf(block, c.floors).alphaFunc, c.wantFunc) << c.name;
  }
}

// Equal keys mean one program: fields that cannot change the picture must not split the key, while
// fields that can must.
TEST(FixedFunctionKey, StatesThatDoNotShowShareAProgram) {
  FixedFunctionBlock unlit = BaselineBlock();
  // Light flags set on a draw that is not lit, so they cannot show.
  unlit.lightFlags[0] = 1;
  unlit.lightFlags[1] = 3;
  FixedFunctionBlock unlitOtherLights = unlit;
  unlitOtherLights.lightFlags[0] = 0;
  unlitOtherLights.lightFlags[1] = 1;
  // Empty floors leave the alpha test as the block sets it, so only the lights differ between the
  // two keys.
  EXPECT_EQ(KeyOf(unlit, {}), KeyOf(unlitOtherLights, {})) << "lights of an unlit draw";

  FixedFunctionBlock untextured = BaselineBlock();
  untextured.colourStage[3] = 0;
  FixedFunctionBlock untexturedScrolled = untextured;
  // A texture transform set while no texture is bound.
  untexturedScrolled.alphaStage[3] = 1;
  EXPECT_EQ(KeyOf(untextured, {}), KeyOf(untexturedScrolled, {})) << "transform of no texture";

  FixedFunctionBlock disabled = BaselineBlock();
  disabled.colourStage[0] = D3DTOP_DISABLE;
  FixedFunctionBlock unknownOp = BaselineBlock();
  unknownOp.colourStage[0] = 7;
  // The test expects an unrecognised operation value to key the same as a disabled stage.
  EXPECT_EQ(KeyOf(disabled, {}), KeyOf(unknownOp, {})) << "operations that pass the diffuse on";

  // Turning lighting on (vertexFlags[0]) makes the same two light settings give different keys,
  // and the lit key differs from the unlit one.
  FixedFunctionBlock lit = unlit;
  lit.vertexFlags[0] = 1;
  FixedFunctionBlock litOtherLights = unlitOtherLights;
  litOtherLights.vertexFlags[0] = 1;
  EXPECT_NE(KeyOf(lit, {}), KeyOf(litOtherLights, {})) << "lights of a lit draw";
  EXPECT_NE(KeyOf(lit, {}), KeyOf(unlit, {}));
}

// A program discards fragments only when its key keeps an alpha test; a null key asks for the
// general program, which must keep the discard because it serves every state.
TEST(FixedFunctionSource, OnlyProgramsWithAnAlphaTestDiscard) {
  FixedFunctionKey withTest;
  withTest.alphaFunc = D3DCMP_GREATEREQUAL;
  FixedFunctionKey withoutTest;
  withoutTest.alphaFunc = D3DCMP_ALWAYS;
  EXPECT_NE(FixedFunctionSourceFor(&withTest).fragment.find("discard"), std::string::npos);
  EXPECT_EQ(FixedFunctionSourceFor(&withoutTest).fragment.find("discard"), std::string::npos);
  EXPECT_NE(FixedFunctionSourceFor(nullptr).fragment.find("discard"), std::string::npos)
      << "the general program draws every state, the alpha test included";
}

// ---- the programs draw what the general program draws ----------------------------------------

struct LitVertex {
  // Field order and sizes follow the D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_TEX1 layout that Draw
  // declares, and sizeof(LitVertex) is passed as the stride, so reordering fields breaks the draw.
  float x, y, z;
  float nx, ny, nz;
  float u, v;
};

class ProgramsTest : public GlTest {
 protected:
  void SetUp() override {
    GlTest::SetUp();
    // If the base fixture failed to make a device, d stays null and the textures are not made.
    if (HasFatalFailure()) return;
    d = &Gl();
    // A 4 × 4 picture with every alpha from 0 to 255 and colours that differ across it.
    std::vector<std::uint8_t> rgba;
    // Texel i gets alpha i · 17, so 0 to 255 in steps of 17; texel 15, for example, is (255, 120,
    // 27, 255), with blue 795 mod 256.
    for (int i = 0; i < 16; ++i) {
      for (int v : {i * 17, 255 - i * 9, (i * 53) % 256, i * 17}) rgba.push_back(std::uint8_t(v));
    }
    graded = d->CreateTexture(4, 4, rgba.data());
    std::vector<std::uint8_t> solid(16 * 16 * 4);
    // Every fourth byte is alpha and set to 255; colour bytes are i · 7 cut to 8 bits, so byte 40
    // is 280 − 256 = 24.
    for (std::size_t i = 0; i < solid.size(); ++i) solid[i] = i % 4 == 3 ? 255 : std::uint8_t(i * 7);
    opaque = d->CreateTexture(16, 16, solid.data());
  }

  // The game's camera over quads at assorted depths, angles and colours, through the states the
  // case sets.
  std::vector<std::uint8_t> Draw(const std::function<void(Device&)>& states) {
    // Runs before the case's states, so each draw changes the same starting states and the general
    // and shortcut draws of a case see the same ones.
    graphics.SetDefaultStates();
    // The read-back picture is later checked against this clear colour, as 0x203040FF, to count
    // what the case covered.
    d->Clear(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF203040u, 1.0f, 0);
    D3DXMATRIX view, projection;
    const D3DXVECTOR3 eye(0, 0, -40), at(0, 0, 0), up(0, 1, 0);
    D3DXMatrixLookAtLH(&view, &eye, &at, &up);
    D3DXMatrixPerspectiveFovLH(&projection, 1.0466667f, 1.0f, 0.01f, 2000.0f);
    d->SetTransform(D3DTS_VIEW, view);
    d->SetTransform(D3DTS_PROJECTION, projection);
    // The case's states come after the camera, so a case may set transforms of its own; the world
    // transform is set again for each quad below.
    states(*d);
    // Six pairs of quads: columns x = −15, 0, 15 from i % 3, rows y = −9 and 9 from i / 3, depth
    // 3i, turned 0.3 · (i − 3) radians, so from −0.9 to 0.6.
    for (int i = 0; i < 6; ++i) {
      D3DXMATRIX turn, place;
      D3DXMatrixRotationY(&turn, 0.3f * float(i - 3));
      D3DXMatrixTranslation(&place, float(i % 3) * 15.0f - 15.0f, float(i / 3) * 18.0f - 9.0f,
                            float(i) * 3.0f);
      d->SetTransform(D3DTS_WORLD, turn * place);
      Quad quad;
      // Vertex alpha runs 40 + 43i, from 40 up to 255 at i = 5, so the alpha test and blending see
      // a range of values.
      BuildQuad(quad, 9.0f, D3DCOLOR_ARGB(unsigned(40 + 43 * i), 255 - 30 * i, 120 + 20 * i, 200),
                0.0f, 0.0f, 1.0f + 0.25f * float(i), 1.0f);
      d->SetFVF(kQuadFvf);
      d->DrawPrimitiveUP(D3DPT_TRIANGLEFAN, 2, quad.vertices.data(), sizeof(QuadVertex));
      // A second quad without colours, with a normal that leans differently at each corner, so
      // lighting varies across it.
      const std::array<LitVertex, 4> lit = {{{-6, -6, 1, 0.3f, 0, -1, 0, 1},
                                             {-6, 6, 1, 0, 0.4f, -1, 0, 0},
                                             {6, 6, 1, -0.2f, 0, -1, 1, 0},
                                             {6, -6, 1, 0, -0.5f, -1, 1, 1}}};
      d->SetFVF(D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_TEX1);
      d->DrawPrimitiveUP(D3DPT_TRIANGLEFAN, 2, lit.data(), sizeof(LitVertex));
    }
    // The picture is returned so a case's two draws can be compared byte for byte.
    return d->ReadBackBuffer();
  }

  GlDevice* d = nullptr;

 public:
  // A picture with every alpha and one with none but opaque, for the cases to draw with.
  std::unique_ptr<DeviceTexture> graded, opaque;
};

struct StateCase {
  const char* name;
  // Takes the fixture so a case can bind its textures.
  std::function<void(ProgramsTest&, Device&)> states;
};

void Light(Device& d, bool specular) {
  D3DMATERIAL9 material{};
  // Diffuse alpha 0.7 is what a lit draw without vertex colours takes its alpha from.
  material.Diffuse = {0.9f, 0.6f, 0.3f, 0.7f};
  material.Ambient = {0.2f, 0.3f, 0.4f, 1};
  material.Specular = {1, 1, 1, 1};
  material.Emissive = {0.05f, 0, 0.1f, 0};
  material.Power = 8;
  d.SetMaterial(material);
  D3DLIGHT9 key{}, fill{};
  key.Type = fill.Type = D3DLIGHT_DIRECTIONAL;
  key.Diffuse = {1, 1, 1, 0};
  key.Specular = {1, 1, 1, 0};
  key.Direction = {0.3f, -0.5f, 0.8f};
  fill.Diffuse = {0.2f, 0.3f, 0.6f, 0};
  fill.Ambient = {0.1f, 0.1f, 0.1f, 0};
  fill.Direction = {-0.7f, 0.2f, 0.4f};
  d.SetLight(0, key);
  d.SetLight(1, fill);
  d.LightEnable(0, TRUE);
  d.LightEnable(1, TRUE);
  d.SetRenderState(D3DRS_LIGHTING, TRUE);
  // The two light cases use the same lights and differ here, with specular on or off.
  d.SetRenderState(D3DRS_SPECULARENABLE, specular ? TRUE : FALSE);
}

void Fog(Device& d) {
  const float start = 30.0f, end = 60.0f;
  DWORD startBits, endBits;
  // Fog start and end travel as float bits in a DWORD render state; memcpy copies the bits, where
  // a cast would convert the value, and it relies on both being 4 bytes.
  std::memcpy(&startBits, &start, 4);
  std::memcpy(&endBits, &end, 4);
  d.SetRenderState(D3DRS_FOGCOLOR, 0xFF80C0FFu);
  d.SetRenderState(D3DRS_FOGSTART, startBits);
  d.SetRenderState(D3DRS_FOGEND, endBits);
  // Linear fog from 30 to 60: with the eye at z = −40, a quad at z = 0 lies 40 away and keeps (60
  // − 40) / 30 = 2/3 of its own colour.
  d.SetRenderState(D3DRS_FOGTABLEMODE, D3DFOG_LINEAR);
  d.SetRenderState(D3DRS_FOGENABLE, TRUE);
}

// Each case is drawn twice, once with the one general program and once with the program for its
// own key, and the two pictures must match but for rounding.
TEST_F(ProgramsTest, EveryProgramDrawsWhatTheGeneralProgramDraws) {
  const StateCase cases[] = {
      {"baseline, graded texture",
       [](ProgramsTest& t, Device& d) { d.SetTexture(0, t.graded.get()); }},
      {"baseline, opaque texture",
       [](ProgramsTest& t, Device& d) { d.SetTexture(0, t.opaque.get()); }},
      {"untextured", [](ProgramsTest&, Device&) {}},
      {"sprite states: greater than 0, no depth",
       [](ProgramsTest& t, Device& d) {
         d.SetTexture(0, t.graded.get());
         d.SetRenderState(D3DRS_ALPHAFUNC, D3DCMP_GREATER);
         d.SetRenderState(D3DRS_ALPHAREF, 0);
         d.SetRenderState(D3DRS_ZENABLE, FALSE);
       }},
      {"additive, alpha test off",
       [](ProgramsTest& t, Device& d) {
         d.SetTexture(0, t.graded.get());
         d.SetRenderState(D3DRS_DESTBLEND, D3DBLEND_ONE);
         d.SetRenderState(D3DRS_ALPHATESTENABLE, FALSE);
       }},
      {"lit, specular, two lights",
       [](ProgramsTest& t, Device& d) {
         d.SetTexture(0, t.opaque.get());
         Light(d, true);
       }},
      {"lit, no specular, fog",
       [](ProgramsTest& t, Device& d) {
         d.SetTexture(0, t.graded.get());
         Light(d, false);
         Fog(d);
       }},
      {"unlit fog, normals normalised",
       [](ProgramsTest& t, Device& d) {
         d.SetTexture(0, t.opaque.get());
         d.SetRenderState(D3DRS_NORMALIZENORMALS, TRUE);
         Fog(d);
       }},
      {"texture transform",
       [](ProgramsTest& t, Device& d) {
         d.SetTexture(0, t.graded.get());
         D3DXMATRIX shift;
         D3DXMatrixIdentity(&shift);
         shift._31 = 0.3f;
         shift._32 = -0.6f;
         d.SetTransform(D3DTS_TEXTURE0, shift);
         d.SetTextureStageState(0, D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_COUNT2);
       }},
      {"select texture colour, diffuse alpha",
       [](ProgramsTest& t, Device& d) {
         d.SetTexture(0, t.graded.get());
         d.SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
         d.SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG2);
       }},
      {"less-or-equal test", [](ProgramsTest& t, Device& d) {
         d.SetTexture(0, t.graded.get());
         d.SetRenderState(D3DRS_ALPHAFUNC, D3DCMP_LESSEQUAL);
         d.SetRenderState(D3DRS_ALPHAREF, 180);
       }},
  };
  for (const StateCase& c : cases) {
    // Adapts the case's two-argument callback to the one-argument form Draw takes, passing this
    // fixture.
    const auto states = [&](Device& device) { c.states(*this, device); };
    d->UseShortcuts(false);
    const auto general = Draw(states);
    d->UseShortcuts(true);
    const auto own = Draw(states);
    // A size mismatch would make the comparison meaningless, so it stops the test.
    ASSERT_EQ(general.size(), own.size());
    const PictureDifference difference = Compare(general, own);
    EXPECT_TRUE(SameButForRounding(difference, own.size()))
        << c.name << ": " << difference.pixels << " pixels differ, by up to " << difference.most;
    // The case drew something over the clear colour: at least a tenth of the picture.
    int covered = 0;
    // Samples every tenth pixel of an 800 × 600 picture, 80 · 60 = 4800 points; more than 480 of
    // them must differ from the clear colour.
    for (int y = 0; y < 600; y += 10) {
      for (int x = 0; x < 800; x += 10) covered += Pixel(own, x, y) != 0x203040FFu;
    }
    EXPECT_GT(covered, 4800 / 10) << c.name;
  }
}

// Programs come into being as draws need them: none before the first draw, none new for the same
// states again, new ones once fog changes the key, and none with shortcuts off.
TEST_F(ProgramsTest, AProgramIsBuiltOnceForEachKeyAndOnlyWhenUsed) {
  EXPECT_EQ(d->ShaderVariantCount(), 0u);
  const auto baseline = [this](Device& device) { device.SetTexture(0, graded.get()); };
  Draw(baseline);
  const std::size_t afterFirst = d->ShaderVariantCount();
  EXPECT_GT(afterFirst, 0u);
  Draw(baseline);
  EXPECT_EQ(d->ShaderVariantCount(), afterFirst) << "the same states again";
  Draw([this](Device& device) {
    device.SetTexture(0, graded.get());
    Fog(device);
  });
  EXPECT_GT(d->ShaderVariantCount(), afterFirst) << "fog makes programs of its own";

  // The count is taken after turning shortcuts off, so a lit draw, with states not used before,
  // must build nothing new.
  d->UseShortcuts(false);
  const std::size_t before = d->ShaderVariantCount();
  Draw([](Device& device) { Light(device, true); });
  EXPECT_EQ(d->ShaderVariantCount(), before) << "the general program draws every state";
}

}  // namespace
