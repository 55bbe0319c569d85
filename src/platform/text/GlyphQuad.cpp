/*
 * Clips glyph quads to a layout rectangle, moving each source edge by exactly what the destination
 * loses on that side.
 */
#include "platform/text/GlyphQuad.h"

#include <algorithm>

std::optional<GlyphQuad> ClipGlyphQuad(const GlyphQuad& quad, const TextRect& clip) {
  const GlyphQuad::Rect& dst = quad.destination;
  const GlyphQuad::Rect kept{std::max(dst.left, static_cast<float>(clip.left)),
                             std::max(dst.top, static_cast<float>(clip.top)),
                             std::min(dst.right, static_cast<float>(clip.right)),
                             std::min(dst.bottom, static_cast<float>(clip.bottom))};
  if (kept.left >= kept.right || kept.top >= kept.bottom) return std::nullopt;

  const GlyphQuad::Rect& src = quad.source;
  // A destination 95..105 clipped at left 100 keeps 100..105, and a source of 10..20 becomes
  // 15..20.
  return GlyphQuad{kept,
                   {src.left + (kept.left - dst.left), src.top + (kept.top - dst.top),
                    src.right - (dst.right - kept.right), src.bottom - (dst.bottom - kept.bottom)}};
}
