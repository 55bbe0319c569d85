/*
 * Rasterizes shapes and text into antialiased coverage masks (0 to 1 per pixel), reshapes those
 * masks, and composites them onto a Canvas. Drawing calls merge with the existing value by
 * maximum, and Minus, Times and Union combine two masks pixel by pixel in row-major order. Fill
 * and Glow are the only steps that touch the Canvas: Fill blends, Glow adds. Polygon helpers build
 * and move outlines in float pixel space. Letter and DrawShip chain these stages in a fixed
 * back-to-front order, and Save ends the process if a PNG cannot be written.
 */
#include "pictures/InterfaceKit.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "Noise.h"
#include "TextPainter.h"

namespace {

// Projects the point onto the segment and clamps t to 0…1, so points beyond an end measure to that
// endpoint. A zero-length segment uses t = 0. For example, (5, 3) against (0,0)–(10,0) gives t =
// 0.5 and distance 3, while (−4, 3) clamps to t = 0 and gives 5.
float DistanceToSegment(float px, float py, float x0, float y0, float x1, float y1) {
  const float dx = x1 - x0, dy = y1 - y0;
  const float length2 = dx * dx + dy * dy;
  const float t = length2 > 0 ? Clamp01(((px - x0) * dx + (py - y0) * dy) / length2) : 0.0f;
  return std::hypot(px - (x0 + t * dx), py - (y0 + t * dy));
}

// Even-odd ray cast to the right. Each edge whose ends lie on opposite sides of y, and whose
// crossing lies right of x, flips the state. The division runs only when yi and yj straddle y, so
// yj − yi is never zero there.
bool InsidePolygon(const Points& p, float x, float y) {
  bool inside = false;
  // j trails i, so the first edge joins the last vertex to the first and closes the outline.
  for (std::size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) {
    const auto [xi, yi] = p[i];
    const auto [xj, yj] = p[j];
    if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) inside = !inside;
  }
  return inside;
}

// One box pass of half-width k along rows (horizontal) or columns.
std::vector<float> BoxPass(const std::vector<float>& in, int w, int h, int k, bool horizontal) {
  // A running-sum box filter. Each output is the mean of 2k + 1 samples along its line.
  std::vector<float> out(in.size());
  const int length = horizontal ? w : h, lines = horizontal ? h : w;
  const float scale = 1.0f / float(2 * k + 1);
  for (int line = 0; line < lines; ++line) {
    auto at = [&](int i) -> float {
      // Samples past either end of the line count as zero, so coverage fades toward the mask
      // borders.
      if (i < 0 || i >= length) return 0.0f;
      return horizontal ? in[std::size_t(line) * w + i] : in[std::size_t(i) * w + line];
    };
    float sum = 0;
    for (int i = -k; i <= k; ++i) sum += at(i);
    for (int i = 0; i < length; ++i) {
      const float v = sum * scale;
      if (horizontal) {
        out[std::size_t(line) * w + i] = v;
      } else {
        out[std::size_t(i) * w + line] = v;
      }
      // Slides the window one step by adding the sample that enters and dropping the one that
      // leaves. With k = 1, moving from i = 0 to i = 1 adds at(2) and drops at(−1).
      sum += at(i + k + 1) - at(i - k);
    }
  }
  return out;
}

}  // namespace

Mask::Mask(int width, int height)
    : width_(width), height_(height), values_(std::size_t(width) * height, 0.0f) {}

void Mask::Put(int x, int y, float coverage) {
  // Writes outside the mask are dropped, so shapes may run past its edges.
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  float& v = values_[std::size_t(y) * width_ + x];
  // Clamps, then keeps the larger value, so overlapping shapes never sum past full coverage.
  v = std::max(v, Clamp01(coverage));
}

// Partial edge pixels get the product of their x and y overlaps. With x0 = 2.25 and x1 = 4, pixel
// 2 gets 0.75 and pixel 3 gets 1.
void Mask::FillRect(float x0, float y0, float x1, float y1, float value) {
  for (int y = std::max(0, int(std::floor(y0))); y < std::min(height_, int(std::ceil(y1))); ++y) {
    const float cy = Clamp01(std::min(y + 1.0f, y1) - std::max(float(y), y0));
    for (int x = std::max(0, int(std::floor(x0))); x < std::min(width_, int(std::ceil(x1))); ++x) {
      const float cx = Clamp01(std::min(x + 1.0f, x1) - std::max(float(x), x0));
      Put(x, y, cx * cy * value);
    }
  }
}

void Mask::FillPolygon(const Points& points, float value) {
  // Fewer than three points enclose no area.
  if (points.size() < 3) return;
  float minX = points[0].first, maxX = minX, minY = points[0].second, maxY = minY;
  for (const auto& [x, y] : points) {
    minX = std::min(minX, x), maxX = std::max(maxX, x);
    minY = std::min(minY, y), maxY = std::max(maxY, y);
  }
  // int(maxY) + 1 includes the row that holds the bottom-most vertex.
  for (int y = std::max(0, int(std::floor(minY))); y < std::min(height_, int(maxY) + 1); ++y) {
    for (int x = std::max(0, int(std::floor(minX))); x < std::min(width_, int(maxX) + 1); ++x) {
      int hits = 0;
      for (int s = 0; s < 16; ++s) {
        // Samples at the centres of a 4 × 4 grid inside the pixel, at offsets 0.125, 0.375, 0.625
        // and 0.875.
        hits += InsidePolygon(points, x + 0.125f + 0.25f * (s % 4), y + 0.125f + 0.25f * (s / 4));
      }
      // Coverage is the inside fraction, so 8 hits give half the value. Pixels with no hits are
      // left untouched.
      if (hits) Put(x, y, value * hits / 16.0f);
    }
  }
}

void Mask::FillCircle(float cx, float cy, float radius, float value) {
  for (int y = std::max(0, int(cy - radius - 2)); y < std::min(height_, int(cy + radius + 3)); ++y) {
    for (int x = std::max(0, int(cx - radius - 2)); x < std::min(width_, int(cx + radius + 3)); ++x) {
      const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
      // Coverage ramps over one pixel across the rim. A pixel centre at d = radius gets 0.5, d =
      // radius − 0.5 gets 1, and d = radius + 0.5 gets 0.
      Put(x, y, value * Clamp01(radius - d + 0.5f));
    }
  }
}

void Mask::Ring(float cx, float cy, float radius, float width, float value) {
  const float reach = radius + width + 2;
  for (int y = std::max(0, int(cy - reach)); y < std::min(height_, int(cy + reach) + 1); ++y) {
    for (int x = std::max(0, int(cx - reach)); x < std::min(width_, int(cx + reach) + 1); ++x) {
      // d is the distance from the circle's line. With width 2.5, coverage is full within 0.75 of
      // it and falls to zero at 1.75.
      const float d = std::abs(std::hypot(x + 0.5f - cx, y + 0.5f - cy) - radius);
      Put(x, y, value * Clamp01(width / 2 - d + 0.5f));
    }
  }
}

void Mask::Line(float x0, float y0, float x1, float y1, float width, float value) {
  const float r = width / 2;
  for (int y = std::max(0, int(std::min(y0, y1) - r - 2)); y < std::min(height_, int(std::max(y0, y1) + r + 2)); ++y) {
    for (int x = std::max(0, int(std::min(x0, x1) - r - 2)); x < std::min(width_, int(std::max(x0, x1) + r + 2)); ++x) {
      // Distance to the segment rather than the infinite line, so the stroke ends in round caps.
      const float d = DistanceToSegment(x + 0.5f, y + 0.5f, x0, y0, x1, y1);
      Put(x, y, value * Clamp01(r - d + 0.5f));
    }
  }
}

void Mask::Outline(const Points& points, float width, float value) {
  for (std::size_t i = 0; i < points.size(); ++i) {
    const auto [x0, y0] = points[i];
    // The modulo wraps the last point back to the first. Neighbouring strokes merge by maximum at
    // the corners.
    const auto [x1, y1] = points[(i + 1) % points.size()];
    Line(x0, y0, x1, y1, width, value);
  }
}

void Mask::Text(TextPainter& text, std::string_view ascii, float x, float y, int cellHeight,
                float tracking) {
  // Text is painted onto a full-size scratch canvas, and only its alpha is copied into the mask.
  Canvas scratch(width_, height_);
  const Colour white = Colour::Rgb(1, 1, 1);
  if (tracking == 0) {
    text.Paint(scratch, ascii, int(std::lround(x)), int(std::lround(y)), cellHeight, white);
  } else {
    for (std::size_t i = 0; i < ascii.size(); ++i) {
      // A skipped space still advances i, so it still counts in the measured prefix and in
      // tracking × i.
      if (ascii[i] == ' ') continue;
      // Where the letter starts in the untracked line: the right edge of the line up to it less
      // its own width.
      const int right = text.Measure(ascii.substr(0, i + 1), cellHeight);
      const int own = text.Measure(ascii.substr(i, 1), cellHeight);
      text.Paint(scratch, ascii.substr(i, 1), int(std::lround(x + right - own + tracking * i)),
                 int(std::lround(y)), cellHeight, white);
    }
  }
  for (int py = 0; py < height_; ++py) {
    for (int px = 0; px < width_; ++px) Put(px, py, scratch.At(px, py).a);
  }
}

void Mask::TextCentred(TextPainter& text, std::string_view ascii, float cx, float cy,
                       int cellHeight, float tracking) {
  // One cell of padding on every side keeps overhanging ink inside the temporary mask, which is
  // sized to the tracked width.
  const int pad = cellHeight;
  const int w = text.Measure(ascii, cellHeight) + int(std::ceil(tracking * ascii.size())) + 2 * pad;
  Mask line(w, cellHeight + 2 * pad);
  line.Text(text, ascii, float(pad), float(pad), cellHeight, tracking);
  const Box ink = line.Ink(0.0f);
  // An empty or all-space string leaves no ink, and Ink then returns an all-zero box.
  if (ink.x1 <= ink.x0) return;
  // Whole-pixel placement keeps the glyphs as FreeType hinted them.
  const int dx = int(std::lround(cx - (ink.x0 + ink.x1) / 2.0f));
  const int dy = int(std::lround(cy - (ink.y0 + ink.y1) / 2.0f));
  for (int y = 0; y < line.Height(); ++y) {
    for (int x = 0; x < line.Width(); ++x) {
      // Copies only inked pixels, merging by maximum with what the mask already holds.
      if (const float v = line.At(x, y); v > 0) Put(x + dx, y + dy, v);
    }
  }
}

Mask Mask::Blurred(float radius) const {
  Mask out(width_, height_);
  // Half-width is half the radius, rounded, and at least 1. Radius 6 gives k = 3, a 7-pixel box
  // applied three times on each axis.
  const int k = std::max(1, int(std::lround(radius / 2)));
  std::vector<float> v = values_;
  for (int pass = 0; pass < 3; ++pass) {
    v = BoxPass(v, width_, height_, k, true);
    v = BoxPass(v, width_, height_, k, false);
  }
  out.values_ = std::move(v);
  return out;
}

Mask Mask::Dilated(float radius) const {
  Mask out = *this;
  // Tap weight ramps from 1 to 0 across distance radius ± 0.5. With radius 1, reach is 2, tap
  // (0,0) weighs 1, (1,0) weighs 0.5, (1,1) weighs about 0.09, and (2,0) is dropped.
  const int reach = int(std::ceil(radius + 0.5f));
  struct Tap {
    int dx, dy;
    float weight;
  };
  std::vector<Tap> taps;
  for (int dy = -reach; dy <= reach; ++dy) {
    for (int dx = -reach; dx <= reach; ++dx) {
      const float w = Clamp01(radius - std::hypot(float(dx), float(dy)) + 0.5f);
      if (w > 0) taps.push_back({dx, dy, w});
    }
  }
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      float best = 0;
      // Each output pixel takes the strongest weighted neighbour, which is grey-scale dilation.
      for (const Tap& t : taps) best = std::max(best, At(x + t.dx, y + t.dy) * t.weight);
      out.values_[std::size_t(y) * width_ + x] = best;
    }
  }
  return out;
}

Mask Mask::Sheared(float slant, float pivotY) const {
  Mask out(width_, height_);
  for (int y = 0; y < height_; ++y) {
    // Rows above pivotY shift right and rows below shift left. With slant 0.16 and pivot 64, row
    // 43 shifts by 3.28 pixels.
    const float shift = slant * (pivotY - (y + 0.5f));
    for (int x = 0; x < width_; ++x) {
      const float sx = x - shift;
      const int x0 = int(std::floor(sx));
      const float f = sx - x0;
      // Linear interpolation between the two source pixels around sx. Source pixels outside the
      // mask read as 0.
      out.values_[std::size_t(y) * width_ + x] = At(x0, y) * (1 - f) + At(x0 + 1, y) * f;
    }
  }
  return out;
}

Mask Mask::Shifted(int dx, int dy) const {
  Mask out(width_, height_);
  for (int y = 0; y < height_; ++y) {
    // Content moves by (dx, dy). Vacated pixels read zero, and content pushed past an edge is
    // lost.
    for (int x = 0; x < width_; ++x) out.values_[std::size_t(y) * width_ + x] = At(x - dx, y - dy);
  }
  return out;
}

Mask Mask::Minus(const Mask& other) const {
  Mask out = *this;
  // Multiplicative subtraction: 0.8 minus 0.5 gives 0.4. Other is indexed by position, so both
  // masks are expected to be the same size.
  for (std::size_t i = 0; i < values_.size(); ++i) out.values_[i] *= 1 - other.values_[i];
  return out;
}

Mask Mask::Times(const Mask& other) const {
  Mask out = *this;
  for (std::size_t i = 0; i < values_.size(); ++i) out.values_[i] *= other.values_[i];
  return out;
}

void Mask::Union(const Mask& other) {
  for (std::size_t i = 0; i < values_.size(); ++i) {
    values_[i] = std::max(values_[i], other.values_[i]);
  }
}

Mask::Box Mask::Ink(float threshold) const {
  // The box starts inverted, so the first pixel above the threshold sets it.
  Box box{width_, height_, 0, 0};
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      if (At(x, y) > threshold) {
        box.x0 = std::min(box.x0, x), box.y0 = std::min(box.y0, y);
        box.x1 = std::max(box.x1, x + 1), box.y1 = std::max(box.y1, y + 1);
      }
    }
  }
  // If no pixel passed the threshold, the box becomes all zeros. Callers detect this as x1 ≤ x0.
  if (box.x1 == 0) box = {};
  return box;
}

void Fill(Canvas& canvas, const Mask& mask, const Colour& colour, int dx, int dy) {
  Fill(canvas, mask, [&](int, int) { return colour; }, dx, dy);
}

void Glow(Canvas& canvas, const Mask& mask, const Colour& colour, int dx, int dy) {
  for (int y = 0; y < mask.Height(); ++y) {
    for (int x = 0; x < mask.Width(); ++x) {
      const float m = mask.At(x, y);
      // Coverage is the weight for Canvas::Add instead of an alpha blend.
      if (m > 0) canvas.Add(x + dx, y + dy, colour, m);
    }
  }
}

Points Chamfer(float x0, float y0, float x1, float y1, float tl, float tr, float br, float bl) {
  Points p;
  auto corner = [&](float ax, float ay, float bx, float by, float cut) {
    p.push_back({ax, ay});
    // A corner with no cut emits a single point, because its two positions would coincide.
    if (cut > 0) p.push_back({bx, by});
  };
  corner(x0, y0 + tl, x0 + tl, y0, tl);
  corner(x1 - tr, y0, x1, y0 + tr, tr);
  corner(x1, y1 - br, x1 - br, y1, br);
  corner(x0 + bl, y1, x0, y1 - bl, bl);
  return p;
}

Points Slanted(float x0, float y0, float x1, float y1, float slant) {
  // The top edge starts slant pixels right of the bottom edge's start, and the bottom edge ends
  // slant pixels short of the top's end.
  return {{x0 + slant, y0}, {x1, y0}, {x1 - slant, y1}, {x0, y1}};
}

Points Translated(Points points, float dx, float dy) {
  for (auto& [x, y] : points) x += dx, y += dy;
  return points;
}

Points Placed(const Points& points, float scale, float dx, float dy) {
  Points out;
  for (const auto& [x, y] : points) out.push_back({x * scale + dx, y * scale + dy});
  return out;
}

Points Rotated(const Points& points, float angle) {
  const float c = std::cos(angle), s = std::sin(angle);
  Points out;
  // Standard rotation. With y pointing down, a positive angle turns clockwise: a nose at (0, −0.5)
  // turned by π/2 points to +x.
  for (const auto& [x, y] : points) out.push_back({x * c - y * s, x * s + y * c});
  return out;
}

Canvas TurnedLeft(const Canvas& picture) {
  Canvas out(picture.Height(), picture.Width());
  for (int y = 0; y < out.Height(); ++y) {
    // Output row y reads source column W − 1 − y, so the picture's right column becomes the top
    // row.
    for (int x = 0; x < out.Width(); ++x) out.Set(x, y, picture.At(picture.Width() - 1 - y, x));
  }
  return out;
}

void BrushedSteel(Canvas& canvas, int x0, int y0, int x1, int y1, const Colour& top,
                  const Colour& bottom, unsigned seed) {
  for (int y = std::max(0, y0); y < std::min(canvas.Height(), y1); ++y) {
    // t runs from 0 on row y0 to 1 on row y1 − 1. A one-row band stays at top.
    const float t = y1 > y0 + 1 ? float(y - y0) / float(y1 - y0 - 1) : 0.0f;
    const Colour base = Mix(top, bottom, t);
    for (int x = std::max(0, x0); x < std::min(canvas.Width(), x1); ++x) {
      // Low x and high y frequencies stretch the noise into horizontal streaks.
      const float streak = FractalNoise(x * 0.015f, y * 0.9f, 3, seed);
      const float mottle = FractalNoise(x * 0.03f, y * 0.03f, 3, seed + 17);
      const float f = 0.86f + 0.16f * streak + 0.12f * mottle;
      canvas.Blend(x, y, base.Scaled(f));
    }
  }
}

int FitCell(TextPainter& text, std::string_view ascii, int cell, float width, float tracking) {
  while (cell > 10 && text.Measure(ascii, cell) + tracking * (ascii.size() - 1) > width) --cell;
  return cell;
}

Mask Letter(Canvas& canvas, TextPainter& text, std::string_view ascii, float cx, float cy,
            const Lettering& style) {
  Mask m(canvas.Width(), canvas.Height());
  m.TextCentred(text, ascii, cx, cy, style.cellHeight, style.tracking);
  if (style.weight > 0) m = m.Dilated(style.weight);
  if (style.slant != 0) m = m.Sheared(style.slant, cy);
  // The 0.3 threshold keeps faint fringe pixels from stretching the gradient.
  const Mask::Box box = m.Ink(0.3f);
  // Layers run glow, outline, then letters, so each later layer covers the earlier ones.
  if (style.glow > 0) {
    // Growing by outline + 1 starts the glow beyond the dark outline.
    Glow(canvas, m.Dilated(style.outline + 1).Blurred(style.glow), style.glowColour);
  }
  if (style.outline > 0) Fill(canvas, m.Dilated(style.outline), style.outlineColour);
  // At least 1 keeps the gradient finite when no ink passes 0.3.
  const float height = std::max(1, box.y1 - box.y0);
  Fill(canvas, m, [&](int, int y) {
    const float t = Clamp01((y + 0.5f - box.y0) / height);
    Colour c = Mix(style.top, style.bottom, t);
    if (style.shine > 0) {
      // A bright band just above the middle, as on polished metal.
      const float band = Clamp01(1.0f - std::abs(t - 0.38f) / 0.12f);
      c = Mix(c, ink::kWhite, style.shine * band);
    }
    return c;
  });
  return m;
}

namespace {

// The right half from nose to tail, mirrored into the whole outline.
Points Mirrored(const Points& rightHalf) {
  Points p = rightHalf;
  for (auto it = rightHalf.rbegin(); it != rightHalf.rend(); ++it) {
    // Points on the axis are not repeated, so nose and tail appear once. Walking in reverse
    // continues the outline down the left side. Half {0,−0.5}, {0.1,0}, {0,0.5} adds only {−0.1,
    // 0}.
    if (it->first != 0.0f) p.push_back({-it->first, it->second});
  }
  return p;
}

}  // namespace

ShipShape FirstShip() {
  // Dark blue steel: a delta with canards, orange fins at the wing tips.
  ShipShape s;
  // One closed hull from the mirrored right half.
  s.hull.push_back(Mirrored({{0.0f, -0.5f},
                             {0.05f, -0.34f},
                             {0.07f, -0.24f},
                             {0.18f, -0.17f},
                             {0.18f, -0.12f},
                             {0.08f, -0.13f},
                             {0.09f, -0.04f},
                             {0.44f, 0.24f},
                             {0.45f, 0.31f},
                             {0.12f, 0.32f},
                             {0.12f, 0.46f},
                             {0.0f, 0.46f}}));
  s.canopy = {{0.0f, -0.36f}, {0.036f, -0.26f}, {0.032f, -0.12f}, {0.0f, -0.08f},
              {-0.032f, -0.12f}, {-0.036f, -0.26f}};
  s.engines = {{-0.07f, 0.47f}, {0.07f, 0.47f}};
  s.body = Colour::Hex(0x8797b2);
  s.tips = ink::kOrange;
  s.tipReach = 0.38f;
  return s;
}

ShipShape SecondShip() {
  // White, with two dark engine pods beside the fuselage, straight wings with orange tips.
  ShipShape s;
  // The three hull parts are filled into one mask by maximum, so where they overlap they merge.
  s.hull.push_back({{-0.5f, 0.1f}, {-0.48f, 0.0f}, {-0.12f, -0.06f}, {0.12f, -0.06f},
                    {0.48f, 0.0f}, {0.5f, 0.1f}, {0.12f, 0.13f}, {-0.12f, 0.13f}});
  s.hull.push_back({{-0.25f, 0.35f}, {0.25f, 0.35f}, {0.27f, 0.44f}, {-0.27f, 0.44f}});
  s.hull.push_back(Mirrored({{0.0f, -0.5f},
                             {0.05f, -0.36f},
                             {0.075f, -0.15f},
                             {0.075f, 0.3f},
                             {0.05f, 0.36f},
                             {0.0f, 0.38f}}));
  // Each pod is the same outline with its x flipped by side.
  for (const float side : {-1.0f, 1.0f}) {
    s.pods.push_back({{0.16f * side, -0.36f}, {0.22f * side, -0.26f}, {0.22f * side, 0.44f},
                      {0.1f * side, 0.44f}, {0.1f * side, -0.26f}});
  }
  s.canopy = {{0.0f, -0.38f}, {0.032f, -0.3f}, {0.03f, -0.16f}, {0.0f, -0.12f},
              {-0.03f, -0.16f}, {-0.032f, -0.3f}};
  s.engines = {{-0.16f, 0.46f}, {0.16f, 0.46f}};
  s.body = Colour::Hex(0xe4e8ee);
  s.tips = ink::kOrange;
  s.tipReach = 0.4f;
  return s;
}

void DrawShip(Canvas& canvas, const ShipShape& ship, float cx, float cy, float size, float angle,
              bool flames) {
  const int w = canvas.Width(), h = canvas.Height();
  // Rotates in ship space, then scales and moves into pixels.
  auto place = [&](const Points& p) { return Placed(Rotated(p, angle), size, cx, cy); };
  Mask hull(w, h), pods(w, h), canopy(w, h);
  for (const Points& part : ship.hull) hull.FillPolygon(place(part));
  for (const Points& part : ship.pods) pods.FillPolygon(place(part));
  canopy.FillPolygon(place(ship.canopy));
  const float c = std::cos(-angle), s = std::sin(-angle);
  // Inverts place for a pixel centre, so shading follows the ship's own axes at any angle.
  auto local = [&](int x, int y) {
    const float dx = (x + 0.5f - cx) / size, dy = (y + 0.5f - cy) / size;
    return std::pair{dx * c - dy * s, dx * s + dy * c};
  };
  if (flames) {
    for (const auto& e : ship.engines) {
      // Moves each nozzle 0.08 toward the tail before placing it.
      const auto [ex, ey] = place({{e.first, e.second + 0.08f}})[0];
      Mask flame(w, h);
      flame.FillCircle(ex, ey, size * 0.06f);
      Glow(canvas, flame.Blurred(size * 0.12f), ink::kCyan.WithAlpha(0.9f));
      Glow(canvas, flame, ink::kCyanPale.WithAlpha(0.8f));
    }
  }
  Mask all = hull;
  all.Union(pods);
  // Drawn before the hull, so the hull covers all but a dark rim of max(1, size/40) pixels. Size
  // 58 gives 1.45 pixels.
  Fill(canvas, all.Dilated(std::max(1.0f, size / 40)), ink::kNight.WithAlpha(0.9f));
  // Lit from the upper left: the left half lighter, a crease of light along the spine.
  auto shade = [&](const Colour& base, int x, int y) {
    const auto [lx, ly] = local(x, y);
    Colour col = std::abs(lx) > ship.tipReach ? ship.tips : base;
    // The ship's own left half keeps full brightness, and its right half is dimmed to 0.78.
    col = col.Scaled(lx < 0 ? 1.0f : 0.78f);
    // A strip of |lx| < 0.012 along the spine is brightened by 1.2.
    if (std::abs(lx) < 0.012f) col = col.Scaled(1.2f);
    return col.WithAlpha(1);
  };
  Fill(canvas, hull, [&](int x, int y) { return shade(ship.body, x, y); });
  Fill(canvas, pods, [&](int x, int y) { return shade(Colour::Hex(0x3a4252), x, y); });
  Fill(canvas, canopy, [&](int x, int y) {
    const auto [lx, ly] = local(x, y);
    // The canopy blends from pale to dark cyan as local y and x grow, clamped to 0…1.
    return Mix(ink::kCyanPale, ink::kCyanDeep.Scaled(0.6f),
               std::clamp((ly + 0.34f) / 0.22f + lx * 3, 0.0f, 1.0f));
  });
}

void Save(const Canvas& canvas, const std::filesystem::path& root, const std::string& name) {
  SavePicture(canvas, root / "Texture" / name);
}

void SavePicture(const Canvas& canvas, const std::filesystem::path& path) {
  if (!canvas.WritePng(path.string())) {
    // Reports the path and ends the process with status 1, so callers never see a failed write.
    std::fprintf(stderr, "orvante-assetgen: cannot write %s\n", path.string().c_str());
    std::exit(1);
  }
}
