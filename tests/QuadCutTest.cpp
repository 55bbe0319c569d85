// Where a textured quad can change the picture: the clear parts of its texture, which states
// make a texel invisible, and the part of the quad that is left; then the device drawing only
// that part, with the same picture as drawing all of it.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <vector>

#include "GlTestSupport.h"
#include "gfx/Quad.h"
#include "platform/gl/AlphaBlocks.h"
#include "platform/gl/DeviceTexture.h"
#include "platform/gl/QuadCut.h"
#include "platform/gl/Sprite.h"

namespace {

bool Same(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

bool Empty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

// RGBA texels, all clear black, with the alpha of some set.
struct TexelPicture {
  unsigned width, height;
  std::vector<std::uint8_t> rgba;

  TexelPicture(unsigned w, unsigned h) : width(w), height(h), rgba(std::size_t{w} * h * 4, 0) {}
  TexelPicture& Set(unsigned x, unsigned y, std::uint8_t alpha) {
    std::uint8_t* p = &rgba[(std::size_t{y} * width + x) * 4];
    p[0] = p[1] = p[2] = 255;
    p[3] = alpha;
    return *this;
  }
  TexelPicture& Fill(const RECT& r, std::uint8_t alpha) {
    for (long y = r.top; y < r.bottom; ++y) {
      for (long x = r.left; x < r.right; ++x) Set(unsigned(x), unsigned(y), alpha);
    }
    return *this;
  }
};

// ---- where a texture is clear ------------------------------------------------------------------

TEST(AlphaBlocks, TellWhereTexelsRiseAboveAnAlphaAtTheBlocksPrecision) {
  TexelPicture picture(32, 16);
  picture.Set(3, 2, 5).Set(17, 9, 200);
  const AlphaBlocks blocks(32, 16, picture.rgba.data());
  const RECT whole = {0, 0, 32, 16};

  EXPECT_EQ(blocks.Most(whole), 200);
  EXPECT_EQ(blocks.Most({0, 0, 8, 8}), 5);
  EXPECT_EQ(blocks.Most({24, 0, 32, 16}), 0);
  EXPECT_EQ(blocks.Most({-10, -10, 2, 2}), 5) << "clipped to the texture, whole blocks";

  const struct {
    const char* name;
    RECT region;
    std::uint8_t cutoff;
    RECT above;
  } cases[] = {
      {"both texels", whole, 0, {0, 0, 24, 16}},
      {"only the brighter", whole, 5, {16, 8, 24, 16}},
      {"within the region asked", {18, 0, 32, 16}, 0, {18, 8, 24, 16}},
      {"beyond the texture", {-5, -5, 40, 40}, 100, {16, 8, 24, 16}},
      {"nothing that bright", whole, 200, {0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    const RECT above = blocks.Above(c.region, c.cutoff);
    if (Empty(c.above)) {
      EXPECT_TRUE(Empty(above)) << c.name;
    } else {
      EXPECT_TRUE(Same(above, c.above))
          << c.name << ": " << above.left << "," << above.top << " " << above.right << ","
          << above.bottom;
    }
  }
}

TEST(AlphaBlocks, NewTexelsRaiseTheirBlocksAndDrawnIntoTexturesHideNothing) {
  TexelPicture picture(32, 16);
  AlphaBlocks blocks(32, 16, picture.rgba.data());
  EXPECT_TRUE(Empty(blocks.Above({0, 0, 32, 16}, 0)));

  const std::uint8_t patch[4] = {1, 2, 3, 255};
  blocks.Raise(30, 1, 1, 1, patch);
  EXPECT_TRUE(Same(blocks.Above({0, 0, 32, 16}, 200), {24, 0, 32, 8}));
  // Clearing the texel again cannot lower what the block may hold: the answer errs on the side
  // of drawing.
  const std::uint8_t clear[4] = {0, 0, 0, 0};
  blocks.Raise(30, 1, 1, 1, clear);
  EXPECT_EQ(blocks.Most({24, 0, 32, 8}), 255);

  blocks.Forget();
  EXPECT_EQ(blocks.Most({0, 8, 8, 16}), 255);
  EXPECT_TRUE(Same(blocks.Above({-4, 2, 10, 40}, 254), {0, 2, 10, 16}));
}

// ---- which texels the states make invisible ----------------------------------------------------

TEST(InvisibleTexelAlpha, FromTheAlphaTestOrABlendThatLeavesTheTargetAsItWas) {
  struct Change {
    D3DRENDERSTATETYPE state;
    DWORD value;
  };
  const struct {
    const char* name;
    std::vector<Change> changes;
    std::vector<std::pair<D3DTEXTURESTAGESTATETYPE, DWORD>> stage;
    int invisible;
  } cases[] = {
      {"the game's baseline: alpha test ≥ 102", {}, {}, 101},
      {"alpha test > 0, as sprites draw", {{D3DRS_ALPHAFUNC, D3DCMP_GREATER}, {D3DRS_ALPHAREF, 0}},
       {}, 0},
      {"no test, blending, depth written", {{D3DRS_ALPHATESTENABLE, FALSE}}, {}, -1},
      {"no test, normal blending, no depth written",
       {{D3DRS_ALPHATESTENABLE, FALSE}, {D3DRS_ZWRITEENABLE, FALSE}}, {}, 0},
      {"no test, additive blending, no depth test",
       {{D3DRS_ALPHATESTENABLE, FALSE}, {D3DRS_ZENABLE, D3DZB_FALSE},
        {D3DRS_DESTBLEND, D3DBLEND_ONE}},
       {}, 0},
      {"no test, a blend that darkens the target",
       {{D3DRS_ALPHATESTENABLE, FALSE}, {D3DRS_ZWRITEENABLE, FALSE},
        {D3DRS_DESTBLEND, D3DBLEND_ZERO}},
       {}, -1},
      {"no test, no blending", {{D3DRS_ALPHATESTENABLE, FALSE}, {D3DRS_ALPHABLENDENABLE, FALSE},
                                {D3DRS_ZWRITEENABLE, FALSE}},
       {}, -1},
      {"a test that keeps the low alphas", {{D3DRS_ALPHAFUNC, D3DCMP_LESS}}, {}, -1},
      {"the test and the blend together: the higher", {{D3DRS_ZWRITEENABLE, FALSE}}, {}, 101},
      {"alpha from the diffuse colour alone", {}, {{D3DTSS_ALPHAOP, D3DTOP_SELECTARG2}}, -1},
      {"alpha from the texture alone", {}, {{D3DTSS_ALPHAOP, D3DTOP_SELECTARG1}}, 101},
      {"moved texture coordinates", {}, {{D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_COUNT2}}, -1},
  };
  for (const auto& c : cases) {
    DeviceState state;
    state.ResetToDefaults(true, 800, 600);
    auto& rs = state.renderStates;
    rs[D3DRS_ALPHATESTENABLE] = TRUE;
    rs[D3DRS_ALPHAFUNC] = D3DCMP_GREATEREQUAL;
    rs[D3DRS_ALPHAREF] = 102;
    rs[D3DRS_ALPHABLENDENABLE] = TRUE;
    rs[D3DRS_SRCBLEND] = D3DBLEND_SRCALPHA;
    rs[D3DRS_DESTBLEND] = D3DBLEND_INVSRCALPHA;
    auto& stage = state.stageStates[0];
    stage[D3DTSS_ALPHAOP] = D3DTOP_MODULATE;
    stage[D3DTSS_ALPHAARG1] = D3DTA_TEXTURE;
    stage[D3DTSS_ALPHAARG2] = D3DTA_DIFFUSE;
    for (const Change& change : c.changes) rs[change.state] = change.value;
    for (const auto& [type, value] : c.stage) stage[type] = value;
    EXPECT_EQ(InvisibleTexelAlpha(state), c.invisible) << c.name;
  }
}

// ---- the part of a quad that can show ----------------------------------------------------------

// Corners as BuildQuad winds them, half size 1, texture v down.
std::array<QuadVertex, 4> UnitQuad(D3DCOLOR colour = 0xFFFFFFFFu, float u0 = 0, float v0 = 0,
                                   float u1 = 1, float v1 = 1) {
  return {{{-1, -1, 0, 0, 0, -1, colour, u0, v1},
           {-1, 1, 0, 0, 0, -1, colour, u0, v0},
           {1, 1, 0, 0, 0, -1, colour, u1, v0},
           {1, -1, 0, 0, 0, -1, colour, u1, v1}}};
}

std::array<const std::uint8_t*, 4> CornersOf(const std::array<QuadVertex, 4>& quad) {
  std::array<const std::uint8_t*, 4> corners;
  for (int i = 0; i < 4; ++i) corners[i] = reinterpret_cast<const std::uint8_t*>(&quad[i]);
  return corners;
}

VertexFormat QuadFormat() {
  VertexFormat format;
  ReadVertexFormat(kQuadFvf, &format);
  return format;
}

struct PartBounds {
  float left, bottom, right, top;
};

PartBounds BoundsOf(const D3DXVECTOR3 (&part)[4]) {
  PartBounds b{part[0].x, part[0].y, part[0].x, part[0].y};
  for (const D3DXVECTOR3& p : part) {
    b.left = std::min(b.left, p.x);
    b.right = std::max(b.right, p.x);
    b.bottom = std::min(b.bottom, p.y);
    b.top = std::max(b.top, p.y);
  }
  return b;
}

TEST(QuadCorners, FansOfTwoAndListsSharingTheDiagonalAreQuads) {
  const auto fan = UnitQuad();
  std::array<const std::uint8_t*, 4> corners{};
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(fan.data());
  ASSERT_TRUE(ReadQuadCorners(D3DPT_TRIANGLEFAN, 2, fan.data(), sizeof(QuadVertex), corners));
  EXPECT_EQ(corners[3], bytes + 3 * sizeof(QuadVertex));

  const std::array<QuadVertex, 6> list = {fan[0], fan[1], fan[2], fan[0], fan[2], fan[3]};
  const auto* listBytes = reinterpret_cast<const std::uint8_t*>(list.data());
  ASSERT_TRUE(ReadQuadCorners(D3DPT_TRIANGLELIST, 2, list.data(), sizeof(QuadVertex), corners));
  EXPECT_EQ(corners[2], listBytes + 2 * sizeof(QuadVertex));
  EXPECT_EQ(corners[3], listBytes + 5 * sizeof(QuadVertex));

  const std::array<QuadVertex, 6> apart = {fan[0], fan[1], fan[2], fan[1], fan[2], fan[3]};
  EXPECT_FALSE(ReadQuadCorners(D3DPT_TRIANGLELIST, 2, apart.data(), sizeof(QuadVertex), corners));
  EXPECT_FALSE(ReadQuadCorners(D3DPT_TRIANGLESTRIP, 2, fan.data(), sizeof(QuadVertex), corners));
  EXPECT_FALSE(ReadQuadCorners(D3DPT_TRIANGLEFAN, 3, fan.data(), sizeof(QuadVertex), corners));
}

class VisiblePart : public ::testing::Test {
 protected:
  QuadCut Cut(const std::array<QuadVertex, 4>& quad, bool clamp = false, int invisible = 0) {
    blocks = AlphaBlocks(picture.width, picture.height, picture.rgba.data());
    QuadTexture texture{picture.width, picture.height, clamp, clamp, &blocks};
    return VisiblePartOfQuad(CornersOf(quad), QuadFormat(), texture, invisible, part);
  }

  TexelPicture picture{64, 64};
  AlphaBlocks blocks;
  D3DXVECTOR3 part[4];
};

// One opaque block of 8 × 8 texels; the part reaches two texels round it, where a filtered
// sample can still pick up some of it.
TEST_F(VisiblePart, ReachesTwoTexelsRoundTheTexelsThatCanShow) {
  picture.Fill({32, 8, 40, 16}, 255);
  ASSERT_EQ(Cut(UnitQuad()), QuadCut::Part);
  const PartBounds b = BoundsOf(part);
  EXPECT_FLOAT_EQ(b.left, -1 + 2 * 30 / 64.0f);
  EXPECT_FLOAT_EQ(b.right, -1 + 2 * 42 / 64.0f);
  // Texture rows run down the quad: rows 6 … 18 lie near its top.
  EXPECT_FLOAT_EQ(b.top, 1 - 2 * 6 / 64.0f);
  EXPECT_FLOAT_EQ(b.bottom, 1 - 2 * 18 / 64.0f);
  // The corners keep the quad's order round it, so its winding.
  EXPECT_LT(part[0].x, part[2].x);
  EXPECT_LT(part[0].y, part[1].y);
}

TEST_F(VisiblePart, TexelsBelowTheInvisibleAlphaShowNothing) {
  picture.Fill({32, 8, 40, 16}, 101);
  EXPECT_EQ(Cut(UnitQuad(), false, 101), QuadCut::Nothing);
  EXPECT_EQ(Cut(UnitQuad(), false, 100), QuadCut::Part);
  picture = TexelPicture(64, 64);
  EXPECT_EQ(Cut(UnitQuad()), QuadCut::Nothing);
}

// The quad shows the left half of the texture; the only texels that can show are in the middle
// rows of its right column, which a wrapping sample at the left edge reaches and a clamped one
// does not.
TEST_F(VisiblePart, WrappingSamplesReachTheFarSide) {
  picture.Fill({63, 24, 64, 40}, 255);
  const auto leftHalf = UnitQuad(0xFFFFFFFFu, 0, 0, 0.5f, 1);
  EXPECT_EQ(Cut(leftHalf, true), QuadCut::Nothing);
  ASSERT_EQ(Cut(leftHalf, false), QuadCut::Part);
  const PartBounds b = BoundsOf(part);
  EXPECT_FLOAT_EQ(b.left, -1);
  EXPECT_LT(b.right, 0);
}

TEST_F(VisiblePart, QuadsItCannotTellAboutStayWhole) {
  picture.Fill({32, 8, 40, 16}, 255);
  auto twoColours = UnitQuad();
  twoColours[2].colour = 0xFF00FF00u;
  auto bent = UnitQuad();
  bent[2].x = 1.5f;
  auto turnedTexture = UnitQuad();
  std::swap(turnedTexture[1].u, turnedTexture[3].u);
  const struct {
    const char* name;
    std::array<QuadVertex, 4> quad;
  } cases[] = {
      {"corners of two colours", twoColours},
      {"not a parallelogram", bent},
      {"texture coordinates across its sides", turnedTexture},
      {"texture coordinates past the texture", UnitQuad(0xFFFFFFFFu, 0, 0, 2, 1)},
  };
  for (const auto& c : cases) EXPECT_EQ(Cut(c.quad), QuadCut::Whole) << c.name;
  // Where everything may show, all of the quad is needed.
  picture.Fill({0, 0, 64, 64}, 255);
  EXPECT_EQ(Cut(UnitQuad()), QuadCut::Whole);
}

// ---- the device drawing only that part ---------------------------------------------------------

class DrawnPart : public GlTest {
 protected:
  void SetUp() override {
    GlTest::SetUp();
    if (HasFatalFailure()) return;
    d = graphics.Device.get();
    // The game camera looking at a billboard 20 units wide: about 400 pixels across.
    D3DXMATRIX view, projection, world;
    const D3DXVECTOR3 eye(0, 0, -40), at(0, 0, 0), up(0, 1, 0);
    D3DXMatrixLookAtLH(&view, &eye, &at, &up);
    D3DXMatrixPerspectiveFovLH(&projection, 1.0466667f, 1.0f, 0.01f, 2000.0f);
    D3DXMatrixScaling(&world, 10, 10, 10);
    d->SetTransform(D3DTS_VIEW, view);
    d->SetTransform(D3DTS_PROJECTION, projection);
    d->SetTransform(D3DTS_WORLD, world);
    counting = epoxy_has_gl_extension("GL_ARB_pipeline_statistics_query");
  }

  // A frame: a striped background drawn with depth, then the quad as the glow quads draw
  // (additive, depth read only, no alpha test), or with the game's baseline (alpha test ≥ 102,
  // depth written). Gives the picture; fragments shaded by the quad's draw go to `shaded`.
  std::vector<std::uint8_t> Frame(const DeviceTexture* texture, bool shortcuts, bool glow) {
    graphics.UseDrawShortcuts(shortcuts);
    graphics.SetDefaultStates();
    d->Clear(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF203040u, 1.0f, 0);
    d->SetFVF(kQuadFvf);
    d->SetTexture(0, nullptr);
    for (int i = 0; i < 8; ++i) {
      const float x = -1 + i * 0.25f;
      auto stripe = UnitQuad(D3DCOLOR_ARGB(255, 40 * i, 255 - 30 * i, 90));
      for (QuadVertex& v : stripe) {
        v.x = v.x < 0 ? x : x + 0.25f;
        v.z = 0.5f;
      }
      d->DrawPrimitiveUP(D3DPT_TRIANGLEFAN, 2, stripe.data(), sizeof(QuadVertex));
    }
    if (glow) {
      graphics.BeginGlowQuads();
      graphics.SetAdditiveBlend();
    }
    d->SetTexture(0, texture);
    d->FlushBatch();
    d->ResetDrawCallCount();
    GLuint query = 0;
    if (counting) {
      glGenQueries(1, &query);
      glBeginQuery(GL_FRAGMENT_SHADER_INVOCATIONS_ARB, query);
    }
    const auto quad = UnitQuad(0xC0FFFFFFu);
    d->DrawPrimitiveUP(D3DPT_TRIANGLEFAN, 2, quad.data(), sizeof(QuadVertex));
    d->FlushBatch();
    draws = d->DrawCallCount();
    if (counting) {
      glEndQuery(GL_FRAGMENT_SHADER_INVOCATIONS_ARB);
      GLuint64 count = 0;
      glGetQueryObjectui64v(query, GL_QUERY_RESULT, &count);
      glDeleteQueries(1, &query);
      shaded = count;
    }
    if (glow) graphics.EndGlowQuads();
    return d->ReadBackBuffer();
  }

  std::unique_ptr<DeviceTexture> Texture(const TexelPicture& picture) {
    return d->CreateTexture(picture.width, picture.height, picture.rgba.data());
  }

  Device* d = nullptr;
  bool counting = false;
  unsigned draws = 0;
  GLuint64 shaded = 0;
};

// A soft blob in a clear texture, as the effect sheets are: drawn within the part round the blob
// only, and the picture the same to the last bit.
TEST_F(DrawnPart, AQuadClearOverMostOfItsTextureShadesLessForTheSamePicture) {
  TexelPicture picture(64, 64);
  for (unsigned y = 36; y < 56; ++y) {
    for (unsigned x = 12; x < 32; ++x) picture.Set(x, y, std::uint8_t(60 + 9 * ((x + y) % 22)));
  }
  const auto texture = Texture(picture);
  for (bool glow : {true, false}) {
    const auto straight = Frame(texture.get(), false, glow);
    const GLuint64 shadedStraight = shaded;
    const auto cut = Frame(texture.get(), true, glow);
    EXPECT_TRUE(straight == cut) << (glow ? "glow" : "baseline");
    EXPECT_EQ(draws, 1u);
    if (counting) {
      EXPECT_LT(shaded * 3, shadedStraight) << (glow ? "glow" : "baseline");
    }
    // Something of the blob shows over the stripes.
    int changed = 0;
    const auto background = Frame(nullptr, true, glow);
    for (std::size_t i = 0; i < cut.size(); i += 4) changed += cut[i] != background[i];
    EXPECT_GT(changed, 1000) << (glow ? "glow" : "baseline");
  }
}

TEST_F(DrawnPart, AQuadWhoseTextureCannotShowIsNotDrawn) {
  TexelPicture picture(64, 64);
  picture.Fill({10, 10, 30, 30}, 90);  // below the baseline's alpha test
  const auto texture = Texture(picture);
  const auto straight = Frame(texture.get(), false, false);
  const auto cut = Frame(texture.get(), true, false);
  EXPECT_TRUE(straight == cut);
  EXPECT_EQ(draws, 0u);
}

// ---- sprites -----------------------------------------------------------------------------------

// A sprite moved by whole pixels and unscaled is sampled texel for texel; a hard-edged picture
// comes out the same as through the linear filter, and a sprite off the picture costs nothing.
TEST_F(DrawnPart, SpritesTexelForTexelAndOffThePicture) {
  TexelPicture picture(64, 32);
  for (unsigned y = 0; y < 32; ++y) {
    for (unsigned x = 0; x < 64; ++x) {
      picture.Set(x, y, (x / 3 + y / 5) % 2 ? 255 : 140);
      picture.rgba[(std::size_t{y} * 64 + x) * 4] = std::uint8_t(x * 4);
    }
  }
  const auto texture = Texture(picture);
  Sprite& sprite = *graphics.Sprite;
  auto drawSprites = [&](bool shortcuts, float x, float y, float scale) {
    graphics.UseDrawShortcuts(shortcuts);
    d->Clear(D3DCLEAR_TARGET, 0xFF000000u, 1.0f, 0);
    sprite.Begin(D3DXSPRITE_ALPHABLEND);
    D3DXMATRIX place, size;
    D3DXMatrixScaling(&size, scale, scale, 1);
    D3DXMatrixTranslation(&place, x, y, 0);
    sprite.SetTransform(size * place);
    const RECT source = {5, 3, 60, 29};
    sprite.Draw(texture.get(), &source, nullptr, nullptr, 0xE0FFFFFFu);
    d->ResetDrawCallCount();
    sprite.End();
    draws = d->DrawCallCount();
    return d->ReadBackBuffer();
  };
  const struct {
    const char* name;
    float x, y, scale;
  } cases[] = {{"texel for texel", 120, 45, 1}, {"scaled", 120, 45, 1.5f},
               {"between pixels", 120.5f, 45, 1}};
  for (const auto& c : cases) {
    const auto linear = drawSprites(false, c.x, c.y, c.scale);
    const auto shortcut = drawSprites(true, c.x, c.y, c.scale);
    EXPECT_TRUE(linear == shortcut) << c.name;
    EXPECT_NE(Pixel(shortcut, 150, 55) >> 8, 0u) << c.name;
  }
  drawSprites(true, 820, 45, 1);
  EXPECT_EQ(draws, 0u) << "right of the picture";
  drawSprites(true, 120, -30, 1);
  EXPECT_EQ(draws, 0u) << "above the picture";
}

}  // namespace
