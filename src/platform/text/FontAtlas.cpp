/*
 * Owns a FreeType face sized to a cell height and a square atlas of one coverage byte per texel.
 * Layout walks the decoded text with a pen and asks GlyphFor for each character. A glyph index
 * seen for the first time is rendered by Rasterise. Store copies it into the atlas at the place
 * AtlasPacker gives and merges its rectangle into the dirty region. Each placed glyph becomes a
 * quad at the pen and baseline, clipped to the layout rectangle. The caller collects the changes
 * through TakeDirtyRegion.
 */
#include "platform/text/FontAtlas.h"

#include "platform/text/Utf8.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <utility>

namespace {

// One texel of empty space around every glyph keeps bilinear filtering at a glyph's border
// from picking up its neighbour.
constexpr int kGlyphPadding = 1;

// Light hinting snaps only vertically, which keeps the proportional shapes and advances of the
// face; outlines only, never the face's embedded bitmaps, so every glyph is anti-aliased.
constexpr FT_Int32 kLoadFlags = FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT | FT_LOAD_NO_BITMAP;

// Rounds a 26.6 fixed-point value to the nearest pixel: 1.5 px is 96, and (96 + 32) >> 6 = 2.
constexpr int PixelsFrom26Dot6(FT_Pos value) { return static_cast<int>((value + 32) >> 6); }

// C0 controls and DEL; Layout handles '\n' before asking this.
bool TakesNoRoom(char32_t codePoint) { return codePoint < 0x20 || codePoint == 0x7F; }

// Sizes the face so that ascender plus descender span `cellHeight` pixels, as a positive
// LOGFONT height does, and returns the ascent in whole pixels.
std::optional<int> RequestCellHeight(FT_Face face, int cellHeight) {
  FT_Size_RequestRec request{};
  request.type = FT_SIZE_REQUEST_TYPE_CELL;
  // FreeType sizes are in 26.6 fixed point, hence the factor of 64.
  request.height = static_cast<FT_Long>(cellHeight) * 64;
  if (FT_Request_Size(face, &request) != 0) return std::nullopt;
  // The ascender is in font units, and scaling by y_scale gives 26.6 pixels. The clamp keeps the
  // ascent inside the cell, so Descent() is never negative.
  const int ascent = PixelsFrom26Dot6(FT_MulFix(face->ascender, face->size->metrics.y_scale));
  return std::clamp(ascent, 0, cellHeight);
}

}  // namespace

struct FontAtlas::FreeType {
  FT_Library library = nullptr;
  FT_Face face = nullptr;

  FreeType() = default;
  FreeType(const FreeType&) = delete;
  FreeType& operator=(const FreeType&) = delete;
  // The face is released before the library that made it.
  ~FreeType() {
    if (face) FT_Done_Face(face);
    if (library) FT_Done_FreeType(library);
  }
};

std::unique_ptr<FontAtlas> FontAtlas::Create(const FontFile& file, int cellHeight, int atlasSize) {
  if (cellHeight <= 0 || atlasSize <= 0) return nullptr;

  // Held in a unique_ptr from the start, so each early return below releases whatever FreeType has
  // opened so far.
  auto freeType = std::make_unique<FreeType>();
  if (FT_Init_FreeType(&freeType->library) != 0) return nullptr;
  if (FT_New_Face(freeType->library, file.path.c_str(), file.faceIndex, &freeType->face) != 0)
    return nullptr;
  if (!FT_IS_SCALABLE(freeType->face)) return nullptr;

  const std::optional<int> ascent = RequestCellHeight(freeType->face, cellHeight);
  if (!ascent) return nullptr;
  return std::unique_ptr<FontAtlas>(
      new FontAtlas(std::move(freeType), cellHeight, *ascent, atlasSize));
}

std::unique_ptr<FontAtlas> FontAtlas::CreatePGothic(int cellHeight) {
  const std::optional<FontFile> file = FindPGothicFontFile();
  return file ? Create(*file, cellHeight) : nullptr;
}

FontAtlas::FontAtlas(std::unique_ptr<FreeType> freeType, int cellHeight, int ascent, int atlasSize)
    : freeType_(std::move(freeType)),
      cellHeight_(cellHeight),
      ascent_(ascent),
      atlasSize_(atlasSize),
      pixels_(static_cast<std::size_t>(atlasSize) * static_cast<std::size_t>(atlasSize), 0),
      packer_(atlasSize, atlasSize, kGlyphPadding),
      dirty_(AtlasRegion{0, 0, atlasSize, atlasSize}) {}

FontAtlas::~FontAtlas() = default;

std::string FontAtlas::FamilyName() const {
  const char* name = freeType_->face->family_name;
  return name ? name : "";
}

std::vector<GlyphQuad> FontAtlas::Layout(std::string_view text, const TextRect& rect,
                                         std::uint32_t format) {
  std::vector<GlyphQuad> quads;
  if (format != kTextFormatLeftTop || rect.IsEmpty()) return quads;

  int penX = rect.left;
  int lineTop = rect.top;
  for (const char32_t codePoint : DecodeUtf8(text)) {
    if (codePoint == U'\n') {
      penX = rect.left;
      // Each '\n' moves the line top down by one cell height; that line's baseline is then lineTop
      // plus ascent_.
      lineTop += cellHeight_;
      continue;
    }
    if (TakesNoRoom(codePoint)) continue;

    const Glyph& glyph = GlyphFor(codePoint);
    if (glyph.place) {
      // The baseline sits ascent_ below the line top: rect.top 100 with ascent 32 puts the first
      // baseline at 132.
      if (auto quad = ClipGlyphQuad(QuadAt(glyph, penX, lineTop + ascent_), rect))
        quads.push_back(*quad);
    }
    // The pen advances even for a glyph without an atlas place, such as a space, so the glyphs
    // after it keep their positions.
    penX += glyph.advance;
  }
  return quads;
}

std::optional<AtlasRegion> FontAtlas::TakeDirtyRegion() {
  // Returns the region and empties dirty_ in one step, so each change is reported once.
  return std::exchange(dirty_, std::nullopt);
}

const FontAtlas::Glyph& FontAtlas::GlyphFor(char32_t codePoint) {
  const unsigned glyphIndex = FT_Get_Char_Index(freeType_->face, codePoint);
  auto found = glyphs_.find(glyphIndex);
  // Only a miss rasterises. A glyph that failed to load or found no place is cached as well, so it
  // is not tried again. The returned reference stays valid across later insertions, because
  // unordered_map never moves its elements.
  if (found == glyphs_.end()) found = glyphs_.emplace(glyphIndex, Rasterise(glyphIndex)).first;
  return found->second;
}

FontAtlas::Glyph FontAtlas::Rasterise(unsigned glyphIndex) {
  FT_Face face = freeType_->face;
  // A glyph that will not load takes no room: zero advance and no place.
  if (FT_Load_Glyph(face, glyphIndex, kLoadFlags) != 0) return {};

  const FT_GlyphSlot slot = face->glyph;
  const FT_Bitmap& bitmap = slot->bitmap;
  Glyph glyph;
  glyph.advance = PixelsFrom26Dot6(slot->advance.x);
  // A negative pitch or any pixel mode other than 8-bit grey fails this test, and the glyph keeps
  // only its advance.
  const bool coverage =
      bitmap.pixel_mode == FT_PIXEL_MODE_GRAY && bitmap.pitch >= static_cast<int>(bitmap.width);
  if (!coverage) return glyph;

  glyph.left = slot->bitmap_left;
  glyph.top = slot->bitmap_top;
  glyph.width = static_cast<int>(bitmap.width);
  glyph.height = static_cast<int>(bitmap.rows);
  glyph.place = Store(bitmap.buffer, bitmap.pitch, glyph.width, glyph.height);
  return glyph;
}

std::optional<AtlasPacker::Position> FontAtlas::Store(const std::uint8_t* rows, int pitch,
                                                      int width, int height) {
  // With the atlas full there is no place, and the glyph stays blank space on the line.
  const std::optional<AtlasPacker::Position> place = packer_.Place(width, height);
  if (!place) return std::nullopt;

  for (int row = 0; row < height; ++row) {
    // Rows are stepped by pitch, not width, because FreeType may pad each source row.
    const std::uint8_t* from = rows + static_cast<std::ptrdiff_t>(row) * pitch;
    const std::size_t to =
        static_cast<std::size_t>(place->y + row) * static_cast<std::size_t>(atlasSize_) +
        static_cast<std::size_t>(place->x);
    std::copy(from, from + width, pixels_.begin() + static_cast<std::ptrdiff_t>(to));
  }
  MarkDirty({place->x, place->y, width, height});
  return place;
}

void FontAtlas::MarkDirty(const AtlasRegion& region) {
  if (!dirty_) {
    dirty_ = region;
    return;
  }
  // Grows the region to the bounding box of both: {0,0,10,10} and {20,5,4,4} give {0,0,24,10}.
  const int left = std::min(dirty_->x, region.x);
  const int top = std::min(dirty_->y, region.y);
  const int right = std::max(dirty_->x + dirty_->width, region.x + region.width);
  const int bottom = std::max(dirty_->y + dirty_->height, region.y + region.height);
  dirty_ = AtlasRegion{left, top, right - left, bottom - top};
}

GlyphQuad FontAtlas::QuadAt(const Glyph& glyph, int penX, int baselineY) {
  const float left = static_cast<float>(penX + glyph.left);
  // glyph.top counts up from the baseline while screen y grows down, hence the subtraction; source
  // and destination share width and height.
  const float top = static_cast<float>(baselineY - glyph.top);
  const float sourceX = static_cast<float>(glyph.place->x);
  const float sourceY = static_cast<float>(glyph.place->y);
  const float width = static_cast<float>(glyph.width);
  const float height = static_cast<float>(glyph.height);
  return {{left, top, left + width, top + height},
          {sourceX, sourceY, sourceX + width, sourceY + height}};
}
