// What laying out a text produces: one textured rectangle per visible glyph.
#pragma once

#include <optional>

// The layout rectangle DrawText receives, in whole pixels; right and bottom are exclusive.
struct TextRect {
  int left = 0, top = 0, right = 0, bottom = 0;

  constexpr bool IsEmpty() const { return right <= left || bottom <= top; }
  bool operator==(const TextRect&) const = default;
};

struct GlyphQuad {
  struct Rect {
    float left = 0, top = 0, right = 0, bottom = 0;

    constexpr float Width() const { return right - left; }
    constexpr float Height() const { return bottom - top; }
    bool operator==(const Rect&) const = default;
  };

  Rect destination;  // on screen, in the pixels of the layout rectangle
  Rect source;       // in the atlas, in texels; the same size as the destination
};

// Cuts a quad to the part of it inside `clip`, taking the same amount off the source as off the
// destination so the picture is cropped rather than squeezed. Nothing when no part is inside.
std::optional<GlyphQuad> ClipGlyphQuad(const GlyphQuad& quad, const TextRect& clip);
