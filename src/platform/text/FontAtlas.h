// The font text is drawn with, in place of ID3DXFont: glyphs rasterised by FreeType on first use
// into a one-channel atlas, and the layout of a text into quads that the sprite batch draws from
// that atlas. The device owns the texture; it uploads what TakeDirtyRegion reports.
#pragma once

#include "platform/text/AtlasPacker.h"
#include "platform/text/FontLookup.h"
#include "platform/text/GlyphQuad.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// A part of the atlas, in texels.
struct AtlasRegion {
  int x = 0, y = 0, width = 0, height = 0;
  bool operator==(const AtlasRegion&) const = default;
};

// DrawText's DT_LEFT | DT_TOP: both flags are zero. It is the only format the game draws with.
constexpr std::uint32_t kTextFormatLeftTop = 0;

class FontAtlas {
 public:
  static constexpr int kDefaultAtlasSize = 1024;

  // `cellHeight` is the height as DrawText's callers give it: ascent plus descent, which is also
  // the distance between lines. Null when the file is not a scalable font FreeType can read, or
  // a size is not positive.
  static std::unique_ptr<FontAtlas> Create(const FontFile& file, int cellHeight,
                                           int atlasSize = kDefaultAtlasSize);

  // The face found by FindPGothicFontFile; null when neither it nor its fall-back is installed.
  static std::unique_ptr<FontAtlas> CreatePGothic(int cellHeight);

  ~FontAtlas();
  FontAtlas(const FontAtlas&) = delete;
  FontAtlas& operator=(const FontAtlas&) = delete;

  // One quad per visible glyph of the UTF-8 `text`, placed as DrawText places it: the first line
  // at the rectangle's top-left corner, a new line only at '\n', one cell height apart, every
  // glyph cut to the rectangle. Other control characters take no room. Any format other than
  // kTextFormatLeftTop gives nothing, so a caller that needs another one finds out at once.
  // Glyphs first seen here are rasterised into the atlas.
  std::vector<GlyphQuad> Layout(std::string_view text, const TextRect& rect,
                                std::uint32_t format = kTextFormatLeftTop);

  int CellHeight() const { return cellHeight_; }
  int Ascent() const { return ascent_; }
  int Descent() const { return cellHeight_ - ascent_; }
  std::string FamilyName() const;

  // The atlas is square, AtlasSize() rows of AtlasSize() coverage bytes, top row first.
  int AtlasSize() const { return atlasSize_; }
  std::span<const std::uint8_t> AtlasPixels() const { return pixels_; }

  // The part of the atlas changed since the last call (all of it the first time), then forgets
  // it; nothing when there is nothing new to upload.
  std::optional<AtlasRegion> TakeDirtyRegion();

  std::size_t RasterisedGlyphCount() const { return glyphs_.size(); }

 private:
  struct FreeType;

  // A glyph once rasterised. Without a place in the atlas (blank, or the atlas was full) it
  // still takes its room on the line.
  struct Glyph {
    int advance = 0;
    int left = 0;  // from the pen to the picture's left edge
    int top = 0;   // from the baseline up to the picture's top edge
    int width = 0;
    int height = 0;
    std::optional<AtlasPacker::Position> place;
  };

  FontAtlas(std::unique_ptr<FreeType> freeType, int cellHeight, int ascent, int atlasSize);

  const Glyph& GlyphFor(char32_t codePoint);
  Glyph Rasterise(unsigned glyphIndex);
  std::optional<AtlasPacker::Position> Store(const std::uint8_t* rows, int pitch, int width,
                                             int height);
  void MarkDirty(const AtlasRegion& region);
  static GlyphQuad QuadAt(const Glyph& glyph, int penX, int baselineY);

  std::unique_ptr<FreeType> freeType_;
  int cellHeight_;
  int ascent_;
  int atlasSize_;
  std::vector<std::uint8_t> pixels_;
  AtlasPacker packer_;
  std::unordered_map<unsigned, Glyph>
      glyphs_;  // by glyph index: characters sharing a glyph share its picture
  std::optional<AtlasRegion> dirty_;
};
