/*
 * Keeps a row-major grid of float RGBA colours and draws anti-aliased shapes into it. Each shape
 * method scans a clipped bounding box, computes a coverage in [0,1] for every pixel and passes it
 * to Blend, which composites source-over. Add is the separate additive path. Writes outside the
 * canvas are dropped by the Inside check. Export rounds the channels to 8 bits: PNG keeps alpha,
 * while BMP flattens onto black.
 */
#include "Canvas.h"

#include <stb_image_write.h>

#include <algorithm>
#include <cmath>

namespace {

// Clamps, then rounds to nearest, so 0.5 becomes 127.5 and then 128.
std::uint8_t Byte(float v) { return static_cast<std::uint8_t>(std::lround(Clamp01(v) * 255.0f)); }

// Projects the point onto the segment with t clamped to [0,1], so points beyond an end measure to
// that endpoint. A zero-length segment is treated as a single point.
float DistanceToSegment(float px, float py, float x0, float y0, float x1, float y1) {
  const float dx = x1 - x0, dy = y1 - y0;
  const float length2 = dx * dx + dy * dy;
  const float t = length2 > 0 ? Clamp01(((px - x0) * dx + (py - y0) * dy) / length2) : 0.0f;
  return std::hypot(px - (x0 + t * dx), py - (y0 + t * dy));
}

// Even-odd crossing test: each edge crossed to the right of the point flips the result. The
// straddle check guarantees yj != yi before the division. The vector must be non-empty, because j
// starts at size()-1.
bool InsidePolygon(const std::vector<std::pair<float, float>>& p, float x, float y) {
  bool inside = false;
  for (std::size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) {
    const auto [xi, yi] = p[i];
    const auto [xj, yj] = p[j];
    if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) inside = !inside;
  }
  return inside;
}

}  // namespace

// Reads 0xRRGGBB and ignores the top byte, so 0xFF8000 gives (1, 0.502, 0, 1).
Colour Colour::Hex(std::uint32_t rgb) {
  return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f,
          1.0f};
}

// Per-channel linear interpolation, alpha included; t is not clamped.
Colour Mix(const Colour& a, const Colour& b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
          a.a + (b.a - a.a) * t};
}

Canvas::Canvas(int width, int height, Colour fill)
    : width_(width), height_(height), pixels_(std::size_t(width) * height, fill) {}

void Canvas::Set(int x, int y, const Colour& c) {
  if (Inside(x, y)) pixels_[std::size_t(y) * width_ + x] = c;
}

void Canvas::Blend(int x, int y, const Colour& c, float coverage) {
  if (!Inside(x, y)) return;
  Colour& d = pixels_[std::size_t(y) * width_ + x];
  // Source-over on straight (non-premultiplied) colours, with division by outA to return to
  // straight form. An opaque colour at coverage 0.5 over an opaque pixel gives sa=0.5, outA=1 and
  // an even mix. Over a transparent pixel, outA=sa and the colour stays undarkened.
  const float sa = Clamp01(c.a * coverage);
  const float outA = sa + d.a * (1 - sa);
  // Skips the divide when both alphas are zero.
  if (outA <= 0) return;
  auto channel = [&](float s, float dst) { return (s * sa + dst * d.a * (1 - sa)) / outA; };
  d = {channel(c.r, d.r), channel(c.g, d.g), channel(c.b, d.b), outA};
}

void Canvas::Add(int x, int y, const Colour& c, float coverage) {
  if (!Inside(x, y)) return;
  Colour& d = pixels_[std::size_t(y) * width_ + x];
  const float k = c.a * coverage;
  // Premultiply, add, and divide back, so that a glow over transparency keeps its colour.
  const float pr = d.r * d.a + c.r * k, pg = d.g * d.a + c.g * k, pb = d.b * d.a + c.b * k;
  // Alpha saturates at 1 but the premultiplied sums do not, so the divided channels are clamped
  // too.
  const float a = Clamp01(d.a + k);
  if (a <= 0) return;
  d = {Clamp01(pr / a), Clamp01(pg / a), Clamp01(pb / a), a};
}

void Canvas::FillRect(float x0, float y0, float x1, float y1, const Colour& c) {
  // Coverage is the pixel's overlap with the rectangle on each axis, multiplied together. With
  // x0=2.25, pixel 2 gets cx=0.75.
  for (int y = std::max(0, int(std::floor(y0))); y < std::min(height_, int(std::ceil(y1))); ++y) {
    const float cy = Clamp01(std::min(y + 1.0f, y1) - std::max(float(y), y0));
    for (int x = std::max(0, int(std::floor(x0))); x < std::min(width_, int(std::ceil(x1))); ++x) {
      const float cx = Clamp01(std::min(x + 1.0f, x1) - std::max(float(x), x0));
      Blend(x, y, c, cx * cy);
    }
  }
}

void Canvas::FillCircle(float cx, float cy, float radius, const Colour& c, float softness) {
  // Softness has a floor of half a pixel. Coverage falls from 1 to 0 across soft pixels, and is
  // 0.5 exactly at the radius.
  const float soft = std::max(softness, 0.5f);
  for (int y = std::max(0, int(cy - radius - soft)); y < std::min(height_, int(cy + radius + soft) + 1); ++y) {
    for (int x = std::max(0, int(cx - radius - soft)); x < std::min(width_, int(cx + radius + soft) + 1); ++x) {
      const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
      Blend(x, y, c, Clamp01((radius - d) / soft + 0.5f));
    }
  }
}

void Canvas::Ring(float cx, float cy, float radius, float width, const Colour& c) {
  for (int y = std::max(0, int(cy - radius - width)); y < std::min(height_, int(cy + radius + width) + 1); ++y) {
    for (int x = std::max(0, int(cx - radius - width)); x < std::min(width_, int(cx + radius + width) + 1); ++x) {
      // Distance from the ring's centre line; coverage is full within width/2 of it, with a
      // half-pixel ramp.
      const float d = std::abs(std::hypot(x + 0.5f - cx, y + 0.5f - cy) - radius);
      Blend(x, y, c, Clamp01(width / 2 - d + 0.5f));
    }
  }
}

void Canvas::Line(float x0, float y0, float x1, float y1, float width, const Colour& c) {
  const float r = width / 2;
  // The box is padded by r plus a pixel, so the ramp's edge pixels are included.
  for (int y = std::max(0, int(std::min(y0, y1) - r - 1)); y < std::min(height_, int(std::max(y0, y1) + r + 2)); ++y) {
    for (int x = std::max(0, int(std::min(x0, x1) - r - 1)); x < std::min(width_, int(std::max(x0, x1) + r + 2)); ++x) {
      const float d = DistanceToSegment(x + 0.5f, y + 0.5f, x0, y0, x1, y1);
      Blend(x, y, c, Clamp01(r - d + 0.5f));
    }
  }
}

void Canvas::FillPolygon(const std::vector<std::pair<float, float>>& points, const Colour& c) {
  // Fewer than three points draw nothing, which also keeps InsidePolygon off an empty vector.
  if (points.size() < 3) return;
  float minX = points[0].first, maxX = minX, minY = points[0].second, maxY = minY;
  for (const auto& [x, y] : points) {
    minX = std::min(minX, x), maxX = std::max(maxX, x);
    minY = std::min(minY, y), maxY = std::max(maxY, y);
  }
  for (int y = std::max(0, int(minY)); y < std::min(height_, int(maxY) + 1); ++y) {
    for (int x = std::max(0, int(minX)); x < std::min(width_, int(maxX) + 1); ++x) {
      int hits = 0;
      // Tests four samples on a 2x2 grid at quarter offsets, giving coverage in steps of 0.25.
      for (int s = 0; s < 4; ++s) {
        hits += InsidePolygon(points, x + 0.25f + 0.5f * (s % 2), y + 0.25f + 0.5f * (s / 2));
      }
      if (hits) Blend(x, y, c, hits / 4.0f);
    }
  }
}

void Canvas::VerticalGradient(float x0, float y0, float x1, float y1, const Colour& top,
                              const Colour& bottom) {
  for (int y = std::max(0, int(y0)); y < std::min(height_, int(std::ceil(y1))); ++y) {
    // Each row samples the gradient at its centre; a zero or inverted height uses top. FillRect
    // gives the edge rows fractional coverage.
    const Colour c = Mix(top, bottom, y1 > y0 ? (y + 0.5f - y0) / (y1 - y0) : 0.0f);
    FillRect(x0, float(y), x1, float(y + 1), c);
  }
}

void Canvas::Draw(const Canvas& picture, int x, int y) {
  for (int py = 0; py < picture.height_; ++py) {
    // Pixels that land off this canvas are dropped by Blend.
    for (int px = 0; px < picture.width_; ++px) Blend(x + px, y + py, picture.At(px, py));
  }
}

std::vector<std::uint8_t> Canvas::ToRgba8() const {
  std::vector<std::uint8_t> rgba;
  rgba.reserve(pixels_.size() * 4);
  for (const Colour& c : pixels_) {
    // Emits RGBA in row-major order, top row first.
    rgba.insert(rgba.end(), {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)});
  }
  return rgba;
}

bool Canvas::WritePng(const std::string& path) const {
  const auto rgba = ToRgba8();
  // The stride is one row of four bytes per pixel.
  return stbi_write_png(path.c_str(), width_, height_, 4, rgba.data(), width_ * 4) != 0;
}

bool Canvas::WriteBmp(const std::string& path) const {
  std::vector<std::uint8_t> rgb;
  rgb.reserve(pixels_.size() * 3);
  for (const Colour& c : pixels_) {
    // Transparency becomes black, which is what additive drawing leaves unchanged.
    rgb.insert(rgb.end(), {Byte(c.r * c.a), Byte(c.g * c.a), Byte(c.b * c.a)});
  }
  return stbi_write_bmp(path.c_str(), width_, height_, 3, rgb.data()) != 0;
}
