/*
 * Draws text by laying it out with a font atlas cached per cell height and blending each glyph
 * pixel's atlas coverage into the canvas; Measure uses the same layout to find the right-most
 * glyph edge.
 */
#include "TextPainter.h"

#include <algorithm>

#include "platform/text/FontAtlas.h"

namespace {

// Far larger than any text drawn into a picture, so layout never cuts a line short.
constexpr int kUnbounded = 1 << 14;
constexpr int kAtlasSize = 2048;

}  // namespace

TextPainter::TextPainter() = default;
TextPainter::~TextPainter() = default;

FontAtlas* TextPainter::Font(int cellHeight) {
  // operator[] adds an empty entry on first use; if no font file is found or creation yields
  // nothing, the entry stays empty and creation is tried again on the next call.
  auto& font = fonts_[cellHeight];
  if (!font) {
    if (auto file = FindPGothicFontFile()) font = FontAtlas::Create(*file, cellHeight, kAtlasSize);
  }
  return font.get();
}

int TextPainter::Measure(std::string_view utf8, int cellHeight) {
  FontAtlas* font = Font(cellHeight);
  // Without a font the text has zero width, and Paint draws nothing.
  if (!font) return 0;
  int right = 0;
  for (const GlyphQuad& g : font->Layout(utf8, {0, 0, kUnbounded, kUnbounded})) {
    right = std::max(right, int(g.destination.right));
  }
  return right;
}

void TextPainter::Paint(Canvas& canvas, std::string_view utf8, int x, int y, int cellHeight,
                        const Colour& colour) {
  FontAtlas* font = Font(cellHeight);
  if (!font) return;
  const auto glyphs = font->Layout(utf8, {x, y, x + kUnbounded, y + kUnbounded});
  const auto atlas = font->AtlasPixels();
  const int size = font->AtlasSize();
  for (const GlyphQuad& g : glyphs) {
    for (int gy = 0; gy < int(g.destination.Height()); ++gy) {
      for (int gx = 0; gx < int(g.destination.Width()); ++gx) {
        // The atlas is row-major, AtlasSize values per row, each read as coverage out of 255.
        const float coverage =
            atlas[std::size_t(int(g.source.top) + gy) * size + int(g.source.left) + gx] / 255.0f;
        if (coverage > 0) {
          canvas.Blend(int(g.destination.left) + gx, int(g.destination.top) + gy, colour,
                       coverage);
        }
      }
    }
  }
}

void TextPainter::PaintCentred(Canvas& canvas, std::string_view utf8, float cx, float cy,
                               int cellHeight, const Colour& colour) {
  const int width = Measure(utf8, cellHeight);
  // Offsets by half the measured width and half the cell height: width 100 and cell 20 centred at
  // (64, 32) start at (14, 22).
  Paint(canvas, utf8, int(cx - width / 2.0f), int(cy - cellHeight / 2.0f), cellHeight, colour);
}
