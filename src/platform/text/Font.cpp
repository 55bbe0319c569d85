/*
 * Pairs a FontAtlas with a device texture of the same square size. DrawText lays out the text,
 * which may rasterise new glyphs into the atlas. It then copies the changed part of the atlas into
 * the texture and draws one sprite rectangle per glyph.
 */
#include "platform/text/Font.h"

#include <algorithm>
#include <vector>

#include "platform/gl/Device.h"

std::unique_ptr<Font> Font::Create(Device& device, int cellHeight) {
  auto atlas = FontAtlas::CreatePGothic(cellHeight);
  if (!atlas) return nullptr;
  const auto size = static_cast<unsigned>(atlas->AtlasSize());
  // The texture starts without data; the atlas reports its whole area as dirty until first taken,
  // so the first upload fills every texel.
  auto texture = device.CreateTexture(size, size, nullptr);
  if (!texture) return nullptr;
  return std::unique_ptr<Font>(new Font(std::move(atlas), std::move(texture)));
}

// Glyphs are white; their coverage is the alpha, so the text colour tints them.
void Font::UploadNewGlyphs() {
  const auto region = atlas_->TakeDirtyRegion();
  if (!region || region->width <= 0 || region->height <= 0) return;
  const auto pixels = atlas_->AtlasPixels();
  const int size = atlas_->AtlasSize();
  // Every byte starts at 0xFF, so only the alpha byte needs writing: a coverage of 128 becomes the
  // texel (255, 255, 255, 128).
  std::vector<std::uint8_t> rgba(std::size_t(region->width) * region->height * 4, 0xFF);
  for (int y = 0; y < region->height; ++y) {
    for (int x = 0; x < region->width; ++x) {
      // The source index adds the region's offset and uses the full atlas row length, since pixels
      // holds the whole atlas.
      rgba[(std::size_t(y) * region->width + x) * 4 + 3] =
          pixels[std::size_t(region->y + y) * size + region->x + x];
    }
  }
  texture_->Update(region->x, region->y, region->width, region->height, rgba.data());
}

int Font::DrawText(Sprite* sprite, std::string_view text, const RECT& rect, DWORD format,
                   D3DCOLOR colour) {
  if (!sprite) return 0;
  const TextRect layout = {int(rect.left), int(rect.top), int(rect.right), int(rect.bottom)};
  const std::vector<GlyphQuad> glyphs = atlas_->Layout(text, layout, format);
  // Upload comes after Layout, which is what adds glyphs, and before drawing, so no quad samples
  // texels not yet sent.
  UploadNewGlyphs();
  const float size = float(atlas_->AtlasSize());
  float bottom = float(rect.top);
  for (const GlyphQuad& g : glyphs) {
    const float pixels[4] = {g.destination.left, g.destination.top, g.destination.right,
                             g.destination.bottom};
    // Dividing atlas texels by the atlas size gives texture coordinates from 0 to 1.
    const float uv[4] = {g.source.left / size, g.source.top / size, g.source.right / size,
                         g.source.bottom / size};
    sprite->DrawRect(texture_.get(), pixels, uv, colour);
    bottom = std::max(bottom, g.destination.bottom);
  }
  // A top of 100 and a lowest glyph bottom of 138 give 38; with no glyphs, bottom stays at top and
  // the result is 0.
  return static_cast<int>(bottom) - int(rect.top);
}
