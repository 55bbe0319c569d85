/*
 * Composes the gallery's contact sheet. Add collects tiles in order, and Compose lays them out
 * kColumns to a row: each tile is a kTileSize square for the picture with a kLabelHeight strip
 * below it, on an opaque grey background. Each picture is scaled down by nearest texel and blended
 * over a checkerboard, so its transparent parts stay visible. Two label lines, the title and then
 * the file, are shaded from the font atlas. The font is made once, in the constructor; when font_
 * is null the labels are skipped and the pictures are still drawn.
 */
#include "ContactSheet.h"

#include <algorithm>

#include "platform/text/FontAtlas.h"

namespace {

// Pixel height of one label line. Two lines fit the 34-pixel strip: the second starts 14 pixels
// down, and its layout rectangle ends at 14 + 15 = 29.
constexpr int kLabelCellHeight = 13;
// Grey level written to every colour byte of the background, and the shade that zero glyph
// coverage maps to.
constexpr std::uint8_t kSheetGrey = 0x20;

// Writes one opaque pixel from rgb packed as 0xRRGGBB, row-major at four bytes a pixel. There is
// no bounds check, so x and y must lie inside the image.
void SetPixel(RgbaImage& image, unsigned x, unsigned y, std::uint32_t rgb) {
  std::uint8_t* p = &image.rgba[(std::size_t{y} * image.width + x) * 4];
  p[0] = static_cast<std::uint8_t>(rgb >> 16);
  p[1] = static_cast<std::uint8_t>(rgb >> 8);
  p[2] = static_cast<std::uint8_t>(rgb);
  p[3] = 0xFF;
}

}  // namespace

// Blends straight alpha over the checker square with rounding and packs the result red first,
// because each channel shifts the earlier ones up by 8. For example, a channel of 200 at alpha 128
// over 0x66 gives (25600 + 12954 + 127) / 255 = 151.
std::uint32_t OverCheckerboard(const std::uint8_t* rgba, unsigned x, unsigned y) {
  // The square is light when x / 8 + y / 8 is odd. Compose passes picture-local coordinates, so
  // the checker starts fresh at each picture's corner.
  const unsigned back = ((x / 8 + y / 8) % 2) ? 0x99 : 0x66;
  const unsigned a = rgba[3];
  std::uint32_t out = 0;
  for (int c = 0; c < 3; ++c) {
    const unsigned mixed = (rgba[c] * a + back * (255 - a) + 127) / 255;
    out = (out << 8) | mixed;
  }
  return out;
}

// The atlas is built once per sheet and shared by every label that DrawLabel draws.
ContactSheet::ContactSheet() : font_(FontAtlas::CreatePGothic(kLabelCellHeight)) {}
ContactSheet::~ContactSheet() = default;

void ContactSheet::Add(const RgbaImage& picture, const std::string& title,
                       const std::string& file) {
  tiles_.push_back({picture, title, file});
}

// Lays the text out in a box 4 pixels narrower than the tile and one line plus 2 pixels tall. Each
// glyph pixel is written, not blended: its coverage maps the background grey linearly to 0xF0. For
// example, coverage 128 gives 0x20 + 208 × 128 / 255 = 136.
void ContactSheet::DrawLabel(RgbaImage& sheet, const std::string& text, int left, int top) const {
  if (!font_) return;
  const TextRect rect = {left, top, left + int(kTileSize) - 4, top + kLabelCellHeight + 2};
  const auto glyphs = font_->Layout(text, rect);
  const auto atlas = font_->AtlasPixels();
  const int size = font_->AtlasSize();
  for (const GlyphQuad& g : glyphs) {
    for (int y = 0; y < int(g.destination.Height()); ++y) {
      for (int x = 0; x < int(g.destination.Width()); ++x) {
        // The atlas is read as size-wide rows of one coverage byte each, offset by the glyph's
        // source corner.
        const std::uint8_t coverage =
            atlas[std::size_t(int(g.source.top) + y) * size + int(g.source.left) + x];
        const unsigned shade = kSheetGrey + (0xF0 - kSheetGrey) * coverage / 255;
        SetPixel(sheet, unsigned(g.destination.left) + x, unsigned(g.destination.top) + y,
                 shade << 16 | shade << 8 | shade);
      }
    }
  }
}

// The row count rounds up: 9 tiles make 2 rows of 8 columns, so the sheet is 1280 by 388. With no
// tiles the sheet is still one row tall, so the image never has zero size.
RgbaImage ContactSheet::Compose() const {
  const unsigned rows = static_cast<unsigned>((tiles_.size() + kColumns - 1) / kColumns);
  RgbaImage sheet;
  sheet.width = kColumns * kTileSize;
  sheet.height = std::max(1u, rows) * (kTileSize + kLabelHeight);
  // Every byte, alpha included, starts as the background grey; the next loop then sets each fourth
  // byte to opaque.
  sheet.rgba.assign(std::size_t{sheet.width} * sheet.height * 4, kSheetGrey);
  for (std::size_t i = 3; i < sheet.rgba.size(); i += 4) sheet.rgba[i] = 0xFF;

  for (std::size_t t = 0; t < tiles_.size(); ++t) {
    const Tile& tile = tiles_[t];
    // Tile t sits at column t % 8 and row t / 8. For example, t = 9 gives left 160 and top 194.
    const unsigned left = static_cast<unsigned>(t % kColumns) * kTileSize;
    const unsigned top = static_cast<unsigned>(t / kColumns) * (kTileSize + kLabelHeight);
    const RgbaImage& p = tile.picture;
    if (p.width && p.height) {
      // Nearest-texel scaling to fit 152 pixels, centred in the tile.
      const float scale = std::min(1.0f, std::min(152.0f / p.width, 152.0f / p.height));
      const unsigned w = std::max(1u, unsigned(p.width * scale));
      const unsigned h = std::max(1u, unsigned(p.height * scale));
      const unsigned x0 = left + (kTileSize - w) / 2, y0 = top + (kTileSize - h) / 2;
      for (unsigned y = 0; y < h; ++y) {
        for (unsigned x = 0; x < w; ++x) {
          // Each target pixel is mapped back by dividing by the scale and clamped to the last
          // texel, so float rounding cannot step past the source edge.
          const unsigned sx = std::min(p.width - 1, unsigned(x / scale));
          const unsigned sy = std::min(p.height - 1, unsigned(y / scale));
          SetPixel(sheet, x0 + x, y0 + y,
                   OverCheckerboard(&p.rgba[(std::size_t{sy} * p.width + sx) * 4], x, y));
        }
      }
    }
    // Both labels start 3 pixels in: the title at the top of the label strip, and the file one
    // line plus one pixel below it.
    DrawLabel(sheet, tile.title, int(left) + 3, int(top + kTileSize));
    DrawLabel(sheet, tile.file, int(left) + 3, int(top + kTileSize) + kLabelCellHeight + 1);
  }
  return sheet;
}
