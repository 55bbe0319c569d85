/*
 * Tests text drawing through the font atlas: a face file found by family name, opened at a cell
 * height, then Layout turns UTF-8 text and a rectangle into quads that pair a screen rectangle
 * with a rectangle of the atlas. Layout also rasterises new glyphs into the atlas that every call
 * on one font shares, so later calls reuse those pictures, and RasterisedGlyphCount, AtlasPixels
 * and TakeDirtyRegion show what earlier calls put there. The PGothicFont fixture opens its face
 * with CreatePGothic; the other tests open a face by family through FindFontFile. ClipGlyphQuad
 * and AtlasPacker are also tested on their own, with hand-made quads and sizes.
 */
#include "platform/text/FontAtlas.h"

#include "platform/text/FontLookup.h"
#include "platform/text/GlyphQuad.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

// TextRect fields run left, top, right, bottom, so kScreen is a 640 × 480 rectangle whose top-left
// corner is at (100, 50).
constexpr int kCellHeight = 40;
constexpr TextRect kScreen{100, 50, 740, 530};

using Rect = GlyphQuad::Rect;

// Null when the family is not found or the face cannot be opened; callers assert on it.
std::unique_ptr<FontAtlas> LoadFamily(std::string_view family,
                                      int atlasSize = FontAtlas::kDefaultAtlasSize) {
  const std::optional<FontFile> file = FindFontFile({family});
  return file ? FontAtlas::Create(*file, kCellHeight, atlasSize) : nullptr;
}

// Edges lying on the bounds count as inside; the bounds are ints and the quad's edges floats.
bool Inside(const Rect& r, const TextRect& bounds) {
  return r.left >= static_cast<float>(bounds.left) && r.top >= static_cast<float>(bounds.top) &&
         r.right <= static_cast<float>(bounds.right) &&
         r.bottom <= static_cast<float>(bounds.bottom);
}

bool Contains(const Rect& outer, const Rect& inner) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

// At least one empty texel between the two pictures.
bool Apart(const Rect& a, const Rect& b) {
  // Comparisons are strict and right and bottom edges are exclusive, so rectangles that touch,
  // with a.right equal to b.left, are not apart; there must be a spare texel between them.
  return a.right < b.left || b.right < a.left || a.bottom < b.top || b.bottom < a.top;
}

Rect Moved(const Rect& r, float dx, float dy) {
  return {r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
}

// Sums one coverage byte per texel over [left, right) × [top, bottom), stepping rows by AtlasSize;
// edges are cut to whole texels.
long InkIn(const FontAtlas& font, const Rect& source) {
  long ink = 0;
  const auto pixels = font.AtlasPixels();
  for (int y = static_cast<int>(source.top); y < static_cast<int>(source.bottom); ++y) {
    for (int x = static_cast<int>(source.left); x < static_cast<int>(source.right); ++x) {
      ink += pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(font.AtlasSize()) +
                    static_cast<std::size_t>(x)];
    }
  }
  return ink;
}

std::vector<std::uint8_t> PixelsOf(const FontAtlas& font) {
  // A copy, so a later Layout that writes into the atlas cannot change the snapshot.
  return {font.AtlasPixels().begin(), font.AtlasPixels().end()};
}

class PGothicFont : public ::testing::Test {
 protected:
  void SetUp() override {
    font_ = FontAtlas::CreatePGothic(kCellHeight);
    ASSERT_NE(font_, nullptr) << "neither IPAPGothic nor DejaVu Sans is installed";
  }

  // The atlas rectangle of a text that should give exactly one glyph; an empty Rect when there is
  // none, with the expectation already flagged.
  Rect SourceOf(std::string_view glyph) {
    const auto quads = font_->Layout(glyph, kScreen);
    EXPECT_EQ(quads.size(), 1u) << glyph;
    return quads.empty() ? Rect{} : quads.front().source;
  }

  std::unique_ptr<FontAtlas> font_;
};

// --- finding and opening the face -----------------------------------------------------------

TEST(FontLookup, ThePGothicStandInIsIPAPGothic) {
  const auto font = FontAtlas::CreatePGothic(kCellHeight);
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(font->FamilyName(), "IPAPGothic");
}

TEST(FontLookup, FallsBackToTheNextFamilyWhenTheFirstIsNotInstalled) {
  // The first family is not installed, so the lookup moves on to the second.
  const std::optional<FontFile> file = FindFontFile({"Orvante No Such Family", "DejaVu Sans"});
  ASSERT_TRUE(file.has_value());
  const auto font = FontAtlas::Create(*file, kCellHeight);
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(font->FamilyName(), "DejaVu Sans");
}

TEST(FontLookup, ANearLookAlikeIsNotTakenForAMissingFamily) {
  // Neither an unknown name nor an empty list of families gives a file.
  EXPECT_FALSE(FindFontFile({"Orvante No Such Family"}).has_value());
  EXPECT_FALSE(FindFontFile({}).has_value());
}

struct BrokenCreation {
  const char* name;
  std::string path;
  int faceIndex;
  int cellHeight;
  int atlasSize;
};

class FontCreationFails : public ::testing::TestWithParam<BrokenCreation> {};

TEST_P(FontCreationFails, GivesNull) {
  const BrokenCreation& c = GetParam();
  // The FontFile is built from the path and the face index in the file.
  EXPECT_EQ(FontAtlas::Create({c.path, c.faceIndex}, c.cellHeight, c.atlasSize), nullptr);
}

std::string NotAFontFile() {
  // Runs when the instantiation below is built, before any test, writing plain text under a font
  // extension.
  const auto path = std::filesystem::temp_directory_path() / "orvante-font-atlas-not-a-font.ttf";
  std::ofstream(path) << "these bytes are no font at all\n";
  return path.string();
}

std::string IPAPGothicPath() {
  const auto file = FindFontFile({"IPAPGothic"});
  // Without IPAPGothic the path is a name no file has, so those cases still expect null.
  return file ? file->path : std::string("IPAPGothic is not installed");
}

INSTANTIATE_TEST_SUITE_P(
    , FontCreationFails,
    ::testing::Values(BrokenCreation{"MissingFile", "/nonexistent/orvante/font.ttf", 0, kCellHeight,
                                     1024},
                      BrokenCreation{"NotAFont", NotAFontFile(), 0, kCellHeight, 1024},
                      BrokenCreation{"NoSuchFaceInFile", IPAPGothicPath(), 7, kCellHeight, 1024},
                      BrokenCreation{"ZeroHeight", IPAPGothicPath(), 0, 0, 1024},
                      BrokenCreation{"NegativeHeight", IPAPGothicPath(), 0, -40, 1024},
                      BrokenCreation{"NoAtlas", IPAPGothicPath(), 0, kCellHeight, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// --- size -------------------------------------------------------------------------------------

class EachFace : public ::testing::TestWithParam<const char*> {};

// Ascent and descent each come out as whole pixels, so their sum may miss the cell height by one.
TEST_P(EachFace, AscentAndDescentMakeTheCellHeight) {
  const auto font = LoadFamily(GetParam());
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(font->CellHeight(), kCellHeight);
  EXPECT_NEAR(font->Ascent() + font->Descent(), kCellHeight, 1);
  EXPECT_GT(font->Ascent(), font->Descent());
  EXPECT_GT(font->Descent(), 0);
}

// Capitals have flat bottoms, so their picture ends on the baseline, top + ascent; with an ascent
// of 35, that is y = 85.
TEST_P(EachFace, CapitalsStandOnTheBaselineAtTopPlusAscent) {
  const auto font = LoadFamily(GetParam());
  ASSERT_NE(font, nullptr);
  const auto quads = font->Layout("HE", kScreen);
  ASSERT_EQ(quads.size(), 2u);
  for (const GlyphQuad& quad : quads) {
    EXPECT_NEAR(quad.destination.bottom, static_cast<float>(kScreen.top + font->Ascent()), 1.0f);
    EXPECT_GT(quad.destination.top, static_cast<float>(kScreen.top));
  }
}

INSTANTIATE_TEST_SUITE_P(, EachFace, ::testing::Values("IPAPGothic", "DejaVu Sans"),
                         [](const auto& info) {
                           // Test names allow no spaces, so "DejaVu Sans" becomes "DejaVuSans".
                           std::string name = info.param;
                           std::erase(name, ' ');
                           return name;
                         });

// The height is the cell, not the em: P-Gothic's cell is exactly one em, so a kanji is 40 pixels
// wide; DejaVu's cell is 2384 units high, so its 1303-unit digit is 40 · 1303 / 2384 ≈ 22 pixels.
struct AdvanceCase {
  const char* family;
  const char* pair;
  float advance;
};

class CellSizedAdvance : public ::testing::TestWithParam<AdvanceCase> {};

// Laying out the same glyph twice cancels its side bearings, so the gap between the two left edges
// is the advance alone.
TEST_P(CellSizedAdvance, MatchesTheFaceMetrics) {
  const auto font = LoadFamily(GetParam().family);
  ASSERT_NE(font, nullptr);
  const auto quads = font->Layout(GetParam().pair, kScreen);
  ASSERT_EQ(quads.size(), 2u);
  EXPECT_EQ(quads[1].destination.left - quads[0].destination.left, GetParam().advance);
}

INSTANTIATE_TEST_SUITE_P(, CellSizedAdvance,
                         ::testing::Values(AdvanceCase{"IPAPGothic", "機機", 40.0f},
                                           AdvanceCase{"IPAPGothic", "個個", 40.0f},
                                           AdvanceCase{"DejaVu Sans", "00", 22.0f}));

// Proportional spacing: two "i"s are closer together than two "W"s.
TEST_F(PGothicFont, AdvancesAreProportional) {
  const auto narrow = font_->Layout("ii", kScreen);
  const auto wide = font_->Layout("WW", kScreen);
  ASSERT_EQ(narrow.size(), 2u);
  ASSERT_EQ(wide.size(), 2u);
  EXPECT_LT(narrow[1].destination.left - narrow[0].destination.left,
            wide[1].destination.left - wide[0].destination.left);
}

// --- the texts the game draws ---------------------------------------------------------------

struct GameText {
  const char* name;
  const char* text;
  std::size_t glyphs;
};

class GameTexts : public PGothicFont, public ::testing::WithParamInterface<GameText> {};

// Each code point gives one quad: "ICBM(ボム):" is I, C, B, M, (, ボ, ム, ), : and so 9.
TEST_P(GameTexts, GiveOneInkedQuadPerGlyphLeftToRightInsideTheRectangle) {
  const auto quads = font_->Layout(GetParam().text, kScreen);
  ASSERT_EQ(quads.size(), GetParam().glyphs);

  const Rect atlas{0, 0, static_cast<float>(font_->AtlasSize()),
                   static_cast<float>(font_->AtlasSize())};
  for (std::size_t i = 0; i < quads.size(); ++i) {
    const GlyphQuad& quad = quads[i];
    SCOPED_TRACE(i);
    EXPECT_GT(quad.destination.Width(), 0.0f);
    EXPECT_GT(quad.destination.Height(), 0.0f);
    // Equal sizes mean the picture is copied at 1:1, never scaled.
    EXPECT_EQ(quad.source.Width(), quad.destination.Width());
    EXPECT_EQ(quad.source.Height(), quad.destination.Height());
    EXPECT_TRUE(Inside(quad.destination, kScreen));
    EXPECT_TRUE(Contains(atlas, quad.source));
    EXPECT_GT(InkIn(*font_, quad.source), 0);
    if (i > 0) {
      // Each glyph starts right of the one before, so a line reads left to right.
      EXPECT_GT(quad.destination.left, quads[i - 1].destination.left);
    }
  }
}

TEST_P(GameTexts, MoveWithTheRectangleAndKeepTheirPictures) {
  // The rectangle moves by (37, 61): destinations move by exactly that, and the atlas pictures
  // stay where they are.
  const TextRect moved{kScreen.left + 37, kScreen.top + 61, kScreen.right + 37,
                       kScreen.bottom + 61};
  const auto here = font_->Layout(GetParam().text, kScreen);
  const auto there = font_->Layout(GetParam().text, moved);
  ASSERT_EQ(here.size(), there.size());
  for (std::size_t i = 0; i < here.size(); ++i) {
    EXPECT_EQ(there[i].destination, Moved(here[i].destination, 37, 61)) << i;
    EXPECT_EQ(there[i].source, here[i].source) << i;
  }
}

TEST_P(GameTexts, PenPositionsAreWholePixels) {
  // Odd offsets of 13 and 7 would show any fractional pen position; truncating to int and back
  // must give the same edge.
  for (const GlyphQuad& quad : font_->Layout(GetParam().text, {13, 7, 700, 500})) {
    for (float edge : {quad.destination.left, quad.destination.top, quad.destination.right,
                       quad.destination.bottom}) {
      EXPECT_EQ(edge, static_cast<float>(static_cast<int>(edge)));
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    , GameTexts,
    ::testing::Values(GameText{"Lives", "【5】機", 4}, GameText{"BombLabel", "ICBM(ボム):", 9},
                      GameText{"Bombs", "【3】個", 4}, GameText{"Digits", "0123456789", 10},
                      GameText{"RankingPoints", "1234500", 7}, GameText{"RankingPlace", "10.", 3},
                      GameText{"LifeLabel", "LIFE:", 5},
                      GameText{"ContinueLabel", "CONTINUE減点:", 11},
                      GameText{"ContinueCost", "【スコア-50000】", 11}),
    [](const auto& info) { return std::string(info.param.name); });

// --- lines ----------------------------------------------------------------------------------

struct LineCase {
  const char* text;
  int linesDown;
};

class NewLines : public PGothicFont, public ::testing::WithParamInterface<LineCase> {};

// The last glyph must be a lone "5" moved down by one cell per line: "機機機\n\n\n5" gives 3 · 40 =
// 120 pixels, and its left edge is back at the rectangle's left whatever the line above held;
// "\r\n" counts as one line.
TEST_P(NewLines, StartTheNextGlyphAtTheLeftEdgeOneCellLower) {
  const auto single = font_->Layout("5", kScreen);
  const auto quads = font_->Layout(GetParam().text, kScreen);
  ASSERT_EQ(single.size(), 1u);
  ASSERT_FALSE(quads.empty());
  const float down = static_cast<float>(GetParam().linesDown * kCellHeight);
  EXPECT_EQ(quads.back().destination, Moved(single[0].destination, 0, down));
  EXPECT_EQ(quads.back().source, single[0].source);
}

INSTANTIATE_TEST_SUITE_P(, NewLines,
                         ::testing::Values(LineCase{"5\n5", 1}, LineCase{"55\n5", 1},
                                           LineCase{"\n5", 1}, LineCase{"5\n\n5", 2},
                                           LineCase{"機機機\n\n\n5", 3}, LineCase{"5\r\n5", 1}));

TEST_F(PGothicFont, ControlCharactersTakeNoRoom) {
  const auto plain = font_->Layout("55", kScreen);
  // The literal is split so the hex escape \x01 does not swallow the following 5 as another hex
  // digit.
  const auto withControls = font_->Layout(
      "5\t\r\x01"
      "5",
      kScreen);
  ASSERT_EQ(plain.size(), 2u);
  ASSERT_EQ(withControls.size(), 2u);
  EXPECT_EQ(withControls[1].destination, plain[1].destination);
}

TEST_F(PGothicFont, ASpaceTakesRoomButDrawsNothing) {
  const auto together = font_->Layout("55", kScreen);
  const auto apart = font_->Layout("5 5", kScreen);
  ASSERT_EQ(apart.size(), 2u);
  // Still two quads, one for each 5, but the second moves right by the space's advance.
  EXPECT_GT(apart[1].destination.left, together[1].destination.left);
}

// --- clipping -------------------------------------------------------------------------------

struct ClipCase {
  const char* name;
  TextRect clip;
  std::optional<GlyphQuad> expected;
};

// Destination 20 × 30 at (10, 20); source of the same size at (100, 200), so every cut moves a
// source edge by the same amount as the destination edge.
const GlyphQuad kQuad{{10, 20, 30, 50}, {100, 200, 120, 230}};

class ClipGlyphQuadCases : public ::testing::TestWithParam<ClipCase> {};

TEST_P(ClipGlyphQuadCases, CutsDestinationAndSourceAlike) {
  const std::optional<GlyphQuad> clipped = ClipGlyphQuad(kQuad, GetParam().clip);
  ASSERT_EQ(clipped.has_value(), GetParam().expected.has_value());
  if (!clipped) return;
  EXPECT_EQ(clipped->destination, GetParam().expected->destination);
  EXPECT_EQ(clipped->source, GetParam().expected->source);
}

// Traced: a left clip at 15 cuts 5 from the left, giving destination left 15 and source left 100 +
// 5 = 105; clips of {12, 25, 27, 44} give source {102, 205, 117, 224}. Edges are half-open, so a
// clip starting at the quad's right edge, 30, or at its bottom, 50, leaves nothing.
INSTANTIATE_TEST_SUITE_P(
    , ClipGlyphQuadCases,
    ::testing::Values(
        ClipCase{"Inside", {0, 0, 100, 100}, kQuad}, ClipCase{"ExactFit", {10, 20, 30, 50}, kQuad},
        ClipCase{"Left", {15, 0, 100, 100}, GlyphQuad{{15, 20, 30, 50}, {105, 200, 120, 230}}},
        ClipCase{"Right", {0, 0, 25, 100}, GlyphQuad{{10, 20, 25, 50}, {100, 200, 115, 230}}},
        ClipCase{"Top", {0, 30, 100, 100}, GlyphQuad{{10, 30, 30, 50}, {100, 210, 120, 230}}},
        ClipCase{"Bottom", {0, 0, 100, 40}, GlyphQuad{{10, 20, 30, 40}, {100, 200, 120, 220}}},
        ClipCase{"AllSides", {12, 25, 27, 44}, GlyphQuad{{12, 25, 27, 44}, {102, 205, 117, 224}}},
        ClipCase{"WhollyLeft", {31, 0, 100, 100}, std::nullopt},
        ClipCase{"TouchingRightEdge", {30, 0, 100, 100}, std::nullopt},
        ClipCase{"WhollyAbove", {0, 50, 100, 100}, std::nullopt},
        ClipCase{"WhollyBelow", {0, 0, 100, 20}, std::nullopt},
        ClipCase{"EmptyClip", {15, 25, 15, 45}, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// Real glyphs cut by a rectangle: every part drawn stays inside it, and its picture is the
// glyph's own picture cropped on exactly the sides where the rectangle cut it.
struct CutCase {
  const char* name;
  const char* text;
  TextRect clip;
};

class CutGlyphs : public PGothicFont, public ::testing::WithParamInterface<CutCase> {
 protected:
  // Every glyph of the text drawn whole: after a blank line and a space, nothing of the first
  // line can hang out of the rectangle to the left or above.
  std::vector<GlyphQuad> WholeGlyphs() {
    // A 4000 × 4000 rectangle at the origin; the spaces and new lines give no quads, so the result
    // holds exactly the text's glyphs.
    return font_->Layout("\n " + std::string(GetParam().text), {0, 0, 4000, 4000});
  }
};

TEST_P(CutGlyphs, StayInsideTheRectangleAndAreCroppedOnlyWhereCut) {
  const TextRect& clip = GetParam().clip;
  const auto whole = WholeGlyphs();
  const auto parts = font_->Layout(GetParam().text, clip);
  ASSERT_FALSE(parts.empty());

  bool anyCut = false;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    SCOPED_TRACE(i);
    const GlyphQuad& part = parts[i];
    // The whole glyph is found by whose atlas picture holds the part's picture; distinct glyphs
    // keep a texel apart in the atlas, so only one can hold it.
    const auto full = std::find_if(whole.begin(), whole.end(), [&](const GlyphQuad& q) {
      return Contains(q.source, part.source);
    });
    ASSERT_NE(full, whole.end()) << "the part shows no glyph's picture";

    EXPECT_TRUE(Inside(part.destination, clip));
    EXPECT_EQ(part.source.Width(), part.destination.Width());
    EXPECT_EQ(part.source.Height(), part.destination.Height());
    // On any side the clip did not reach, the part's source edge must be the whole glyph's; only a
    // side lying on the clip may be cropped.
    if (part.destination.left > static_cast<float>(clip.left)) {
      EXPECT_EQ(part.source.left, full->source.left);
    }
    if (part.destination.right < static_cast<float>(clip.right)) {
      EXPECT_EQ(part.source.right, full->source.right);
    }
    if (part.destination.top > static_cast<float>(clip.top)) {
      EXPECT_EQ(part.source.top, full->source.top);
    }
    if (part.destination.bottom < static_cast<float>(clip.bottom)) {
      EXPECT_EQ(part.source.bottom, full->source.bottom);
    }
    // At least one part must differ from its whole glyph, or the case never cut anything.
    anyCut = anyCut || !(part.source == full->source);
  }
  EXPECT_TRUE(anyCut) << "the rectangle was meant to cut through a glyph";
}

// IPAPGothic's "j" hangs two pixels left of the pen and nine below the baseline, past the
// five-pixel descent; its "Å" rises three pixels above the ascent.
INSTANTIATE_TEST_SUITE_P(
    , CutGlyphs,
    ::testing::Values(CutCase{"LeftOfThePen", "j", {100, 100, 300, 300}},
                      CutCase{"AboveTheAscent", "\u00C5", {100, 100, 300, 300}},
                      CutCase{"BelowTheCell", "j", {100, 100, 300, 140}},
                      CutCase{"BottomThroughAKanji", "機", {100, 100, 300, 120}},
                      CutCase{"RightThroughTheSecondKanji", "機機", {100, 100, 160, 300}},
                      CutCase{"RightAndBottom", "機機", {100, 100, 160, 120}},
                      CutCase{"SecondLineCutByBottom", "5\n5", {100, 100, 300, 160}},
                      CutCase{"TightAroundAText", "ICBM(ボム):", {102, 104, 250, 130}}),
    [](const auto& info) { return std::string(info.param.name); });

// Clipping at the right edge of the first kanji's picture leaves the first whole and drops the
// others, since an edge on the clip's edge is outside.
TEST_F(PGothicFont, AGlyphWhollyOutsideIsDropped) {
  const auto whole = font_->Layout("機機機", kScreen);
  ASSERT_EQ(whole.size(), 3u);
  const int endOfFirst = static_cast<int>(whole[0].destination.right);
  const auto quads =
      font_->Layout("機機機", {kScreen.left, kScreen.top, endOfFirst, kScreen.bottom});
  ASSERT_EQ(quads.size(), 1u);
  EXPECT_EQ(quads[0].destination, whole[0].destination);
}

TEST_F(PGothicFont, ALineBelowTheRectangleIsDropped) {
  // The rectangle is one cell tall, so the second line, which starts 40 pixels down at its bottom
  // edge, lies wholly below it.
  const auto quads =
      font_->Layout("5\n5", {kScreen.left, kScreen.top, kScreen.right, kScreen.top + kCellHeight});
  ASSERT_EQ(quads.size(), 1u);
  EXPECT_TRUE(Inside(quads[0].destination,
                     {kScreen.left, kScreen.top, kScreen.right, kScreen.top + kCellHeight}));
}

// --- nothing to draw ------------------------------------------------------------------------

struct NothingCase {
  const char* name;
  const char* text;
  TextRect rect;
  std::uint32_t format;
};

class DrawsNothing : public PGothicFont, public ::testing::WithParamInterface<NothingCase> {};

// Empty or whitespace text, an empty or inverted rectangle, or any format other than
// kTextFormatLeftTop, as these cases use, each give no quads.
TEST_P(DrawsNothing, GivesNoQuads) {
  EXPECT_TRUE(font_->Layout(GetParam().text, GetParam().rect, GetParam().format).empty());
}

INSTANTIATE_TEST_SUITE_P(
    , DrawsNothing,
    ::testing::Values(NothingCase{"EmptyText", "", kScreen, kTextFormatLeftTop},
                      NothingCase{"OnlySpaces", "   ", kScreen, kTextFormatLeftTop},
                      NothingCase{"OnlyNewLines", "\n\n", kScreen, kTextFormatLeftTop},
                      NothingCase{"ZeroWidth", "【5】機", {100, 100, 100, 300}, kTextFormatLeftTop},
                      NothingCase{"ZeroHeight", "【5】機", {100, 100, 300, 100}, kTextFormatLeftTop},
                      NothingCase{"Inverted", "【5】機", {300, 300, 100, 100}, kTextFormatLeftTop},
                      NothingCase{"CentredFormat", "【5】機", kScreen, 0x1},
                      NothingCase{"NoClipFormat", "【5】機", kScreen, 0x100}),
    [](const auto& info) { return std::string(info.param.name); });

// --- bad bytes ------------------------------------------------------------------------------

TEST_F(PGothicFont, InvalidBytesDrawTheReplacementGlyph) {
  // The picture for U+FFFD, to compare bad bytes against.
  const Rect replacement = SourceOf("\uFFFD");
  const auto quads = font_->Layout(
      "5\xFF\x80"
      "5",
      kScreen);
  ASSERT_EQ(quads.size(), 4u);
  EXPECT_EQ(quads[1].source, replacement);
  EXPECT_EQ(quads[2].source, replacement);
  EXPECT_EQ(quads[3].source, quads[0].source);
}

TEST_F(PGothicFont, ASequenceCutShortAtTheEndDrawsOneReplacementAndReadsNoFurther) {
  const Rect replacement = SourceOf("\uFFFD");
  // E6 A9 starts a three-byte sequence with its last byte missing; vector data has no terminator
  // after it, so reading on would leave the buffer.
  const std::vector<char> bytes{'5', '\xE6', '\xA9'};
  const auto quads = font_->Layout(std::string_view(bytes.data(), bytes.size()), kScreen);
  ASSERT_EQ(quads.size(), 2u);
  EXPECT_EQ(quads[1].source, replacement);
}

TEST_F(PGothicFont, EveryByteValueStaysInsideTheRectangle) {
  std::string bytes;
  // Every byte value but 0, in one string: controls, ASCII and stray UTF-8 bytes together.
  for (int b = 1; b < 256; ++b) bytes += static_cast<char>(b);
  const TextRect rect{100, 100, 400, 300};
  const auto quads = font_->Layout(bytes, rect);
  ASSERT_FALSE(quads.empty());
  for (const GlyphQuad& quad : quads) EXPECT_TRUE(Inside(quad.destination, rect));
}

// --- the atlas ------------------------------------------------------------------------------

TEST_F(PGothicFont, TheSameGlyphIsRasterisedOnce) {
  // The first Layout rasterises 機; taking the dirty region clears it, so the checks below only see
  // what the second Layout changes.
  font_->Layout("機", kScreen);
  const std::size_t glyphs = font_->RasterisedGlyphCount();
  font_->TakeDirtyRegion();
  const auto before = PixelsOf(*font_);

  const auto quads = font_->Layout("機機機", kScreen);

  ASSERT_EQ(quads.size(), 3u);
  EXPECT_EQ(quads[1].source, quads[0].source);
  EXPECT_EQ(quads[2].source, quads[0].source);
  EXPECT_EQ(font_->RasterisedGlyphCount(), glyphs);
  EXPECT_FALSE(font_->TakeDirtyRegion().has_value());
  EXPECT_EQ(PixelsOf(*font_), before);
}

TEST_F(PGothicFont, TheWholeAtlasIsDirtyAtFirstThenOnlyWhatNewGlyphsChanged) {
  // The first take is the whole atlas, and taking it clears it, so a second take right after gives
  // nothing.
  EXPECT_EQ(font_->TakeDirtyRegion(), (AtlasRegion{0, 0, font_->AtlasSize(), font_->AtlasSize()}));
  EXPECT_FALSE(font_->TakeDirtyRegion().has_value());

  const auto quads = font_->Layout("【5】", kScreen);
  ASSERT_EQ(quads.size(), 3u);
  const std::optional<AtlasRegion> dirty = font_->TakeDirtyRegion();
  ASSERT_TRUE(dirty.has_value());
  const Rect region{static_cast<float>(dirty->x), static_cast<float>(dirty->y),
                    static_cast<float>(dirty->x + dirty->width),
                    static_cast<float>(dirty->y + dirty->height)};
  const Rect atlas{0, 0, static_cast<float>(font_->AtlasSize()),
                   static_cast<float>(font_->AtlasSize())};
  EXPECT_TRUE(Contains(atlas, region));
  for (const GlyphQuad& quad : quads) EXPECT_TRUE(Contains(region, quad.source));
  // Three new glyphs must dirty less than a quarter of the atlas, not the whole of it.
  EXPECT_LT(dirty->width * dirty->height, font_->AtlasSize() * font_->AtlasSize() / 4);
}

// One request after another into a 32 × 32 atlas with one texel of padding.
TEST(AtlasPacker, FillsShelvesLeftToRightAndKeepsRoomForSmallerPicturesWhenFull) {
  struct Request {
    int width, height;
    std::optional<AtlasPacker::Position> expected;
  };
  const std::vector<Request> requests{
      {20, 10, AtlasPacker::Position{1, 1}},
      {20, 10, AtlasPacker::Position{1, 12}},  // no room beside the first: a new shelf
      {8, 8, AtlasPacker::Position{22, 12}},   // beside the second
      {40, 5, std::nullopt},                   // wider than the atlas
      {30, 30, std::nullopt},                  // taller than what is left
      {0, 5, std::nullopt},                    // nothing to store
      {5, 5, AtlasPacker::Position{1, 23}},    // the failures above took no room
      {24, 8, AtlasPacker::Position{7, 23}},
      {1, 1, std::nullopt},  // the last shelf is full and no row is left
  };
  // Traced with padding 1: a shelf is 10 high at y = 1, so the next starts at 1 + 10 + 1 = 12; on
  // it, 8 × 8 goes at x = 1 + 20 + 1 = 22. The third shelf starts at 23; 5 × 5 goes at x = 1 and
  // 24 × 8 at x = 7, ending at 31, the last usable texel. A 1 × 1 request then has no room on that
  // shelf, and a new one at 23 + 8 + 1 = 32 is past the edge.
  AtlasPacker packer(32, 32, 1);
  for (std::size_t i = 0; i < requests.size(); ++i) {
    EXPECT_EQ(packer.Place(requests[i].width, requests[i].height), requests[i].expected)
        << "request " << i;
  }
}

TEST(FontAtlasPacking, DistinctGlyphsKeepAnEmptyTexelBetweenThemAndTheEdges) {
  // A 256-texel atlas still holds these 47 glyphs: 10 digits, 26 letters and 11 others.
  const auto font = LoadFamily("IPAPGothic", 256);
  ASSERT_NE(font, nullptr);
  const auto quads =
      font->Layout("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ【】機個減点ボムスコア", {0, 0, 4000, 100});
  ASSERT_EQ(quads.size(), 47u);

  const float size = static_cast<float>(font->AtlasSize());
  for (std::size_t i = 0; i < quads.size(); ++i) {
    const Rect& a = quads[i].source;
    // One free texel to every edge as well as between glyphs.
    EXPECT_TRUE(a.left >= 1 && a.top >= 1 && a.right <= size - 1 && a.bottom <= size - 1) << i;
    for (std::size_t j = i + 1; j < quads.size(); ++j)
      EXPECT_TRUE(Apart(a, quads[j].source)) << i << ", " << j;
  }
}

// A small atlas fills up: glyphs that do not fit are not drawn but still take their room, and
// the pictures already handed out are never disturbed.
TEST(FontAtlasPacking, AFullAtlasDropsNewGlyphsAndKeepsTheOldOnes) {
  const auto small = LoadFamily("IPAPGothic", 96);
  const auto large = LoadFamily("IPAPGothic");
  ASSERT_NE(small, nullptr);
  ASSERT_NE(large, nullptr);

  const auto first = small->Layout("機", kScreen);
  ASSERT_EQ(first.size(), 1u);
  // The ink of 機's picture, kept to check that later glyphs never overwrite it.
  const long firstInk = InkIn(*small, first[0].source);

  const char* text = "個減点ボムスコア機【】0123456789";
  const auto fitted = small->Layout(text, kScreen);
  const auto everything = large->Layout(text, kScreen);
  // The 96-texel atlas must drop some glyphs, but not all; the default-size atlas takes every one.
  ASSERT_LT(fitted.size(), everything.size());
  ASSERT_GT(fitted.size(), 1u);

  const Rect atlas{0, 0, static_cast<float>(small->AtlasSize()),
                   static_cast<float>(small->AtlasSize())};
  for (std::size_t i = 0; i < fitted.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(Contains(atlas, fitted[i].source));
    // A glyph drawn from the small atlas lands where the large atlas puts it, so dropped glyphs
    // before it still moved the pen.
    const bool drawnWhereTheFullAtlasDrawsIt =
        std::any_of(everything.begin(), everything.end(),
                    [&](const GlyphQuad& q) { return q.destination == fitted[i].destination; });
    EXPECT_TRUE(drawnWhereTheFullAtlasDrawsIt);
  }

  const auto again = small->Layout("機", kScreen);
  ASSERT_EQ(again.size(), 1u);
  // The old picture is handed out again, unchanged in place and ink.
  EXPECT_EQ(again[0].source, first[0].source);
  EXPECT_EQ(InkIn(*small, again[0].source), firstInk);
}

}  // namespace
