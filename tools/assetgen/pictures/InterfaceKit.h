// The drawing kit of the interface pictures: coverage masks that shapes and text are drawn into
// first and then filled, outlined, blurred into glows and composited onto a Canvas, plus the
// palette and the few recurring pieces (bevelled plates, brushed steel, the two ships seen from
// above) that give every menu, HUD piece and screen the same look.
#pragma once

#include <concepts>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Canvas.h"

class TextPainter;

using Points = std::vector<std::pair<float, float>>;

// One coverage value (0 … 1) a pixel. Drawing into a mask takes the larger coverage, so shapes
// that overlap never add up to more than a full pixel.
class Mask {
 public:
  Mask(int width, int height);

  int Width() const { return width_; }
  int Height() const { return height_; }
  float At(int x, int y) const {
    return x >= 0 && y >= 0 && x < width_ && y < height_ ? values_[std::size_t(y) * width_ + x] : 0;
  }
  void Put(int x, int y, float coverage);  // the larger of the two

  void FillRect(float x0, float y0, float x1, float y1, float value = 1.0f);
  // Even-odd fill, 4 × 4 supersampled.
  void FillPolygon(const Points& points, float value = 1.0f);
  void FillCircle(float cx, float cy, float radius, float value = 1.0f);
  void Ring(float cx, float cy, float radius, float width, float value = 1.0f);
  void Line(float x0, float y0, float x1, float y1, float width, float value = 1.0f);
  // The closed outline through the points.
  void Outline(const Points& points, float width, float value = 1.0f);
  // Text with the top-left of its first cell at (x, y), `tracking` extra pixels between letters.
  void Text(TextPainter& text, std::string_view ascii, float x, float y, int cellHeight,
            float tracking = 0);
  // Text centred on (cx, cy) by its ink, not by its cell.
  void TextCentred(TextPainter& text, std::string_view ascii, float cx, float cy, int cellHeight,
                   float tracking = 0);

  Mask Blurred(float radius) const;   // three box passes, about a Gaussian of that radius
  Mask Dilated(float radius) const;   // grown by a disc: bold letters, outlines
  Mask Sheared(float slant, float pivotY) const;  // x += slant·(pivotY − y): italics
  Mask Shifted(int dx, int dy) const;
  Mask Minus(const Mask& other) const;  // this·(1 − other)
  Mask Times(const Mask& other) const;
  void Union(const Mask& other);
  // The bounding box of the pixels with coverage above a threshold: x0, y0, x1, y1 (exclusive).
  struct Box {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  };
  Box Ink(float threshold = 0.05f) const;

 private:
  int width_, height_;
  std::vector<float> values_;
};

// Blends shade(x, y) over the canvas where the mask covers it, the mask at (dx, dy).
template <typename Shade>
  requires std::invocable<Shade, int, int>
void Fill(Canvas& canvas, const Mask& mask, Shade&& shade, int dx = 0, int dy = 0) {
  for (int y = 0; y < mask.Height(); ++y) {
    for (int x = 0; x < mask.Width(); ++x) {
      const float m = mask.At(x, y);
      if (m > 0) canvas.Blend(x + dx, y + dy, shade(x + dx, y + dy), m);
    }
  }
}
void Fill(Canvas& canvas, const Mask& mask, const Colour& colour, int dx = 0, int dy = 0);
// Adds the colour where the mask covers: light on a picture, or a glow over nothing.
void Glow(Canvas& canvas, const Mask& mask, const Colour& colour, int dx = 0, int dy = 0);

// A rectangle with its corners cut: top-left, top-right, bottom-right, bottom-left.
Points Chamfer(float x0, float y0, float x1, float y1, float tl, float tr, float br, float bl);
// A parallelogram leaning right by `slant` pixels over its height.
Points Slanted(float x0, float y0, float x1, float y1, float slant);
Points Translated(Points points, float dx, float dy);
// Scaled about the origin and then moved.
Points Placed(const Points& points, float scale, float dx, float dy);
// Turned by `angle` radians about the origin.
Points Rotated(const Points& points, float angle);

// The picture turned a quarter to the left (text along it then reads from bottom to top).
Canvas TurnedLeft(const Canvas& picture);

// The palette of the whole interface.
namespace ink {
inline const Colour kNight = Colour::Hex(0x060b14);
inline const Colour kSteelDeep = Colour::Hex(0x0c1524);
inline const Colour kSteel = Colour::Hex(0x1b2a40);
inline const Colour kSteelLight = Colour::Hex(0x3b5272);
inline const Colour kSteelEdge = Colour::Hex(0x7c95b6);
inline const Colour kCyan = Colour::Hex(0x35dcff);
inline const Colour kCyanDeep = Colour::Hex(0x0f7fb4);
inline const Colour kCyanPale = Colour::Hex(0xb8f6ff);
inline const Colour kWhite = Colour::Rgb(1, 1, 1);
inline const Colour kOrange = Colour::Hex(0xff9a2e);
inline const Colour kGold = Colour::Hex(0xffd35a);
inline const Colour kRed = Colour::Hex(0xff3b4a);
}  // namespace ink

// Brushed, slightly mottled blue steel over the rectangle: dark at the bottom, lighter at the top.
void BrushedSteel(Canvas& canvas, int x0, int y0, int x1, int y1, const Colour& top,
                  const Colour& bottom, unsigned seed);
// Text with a vertical gradient, a dark outline and an optional glow around it, for titles,
// buttons and banners. Everything is drawn centred on (cx, cy).
struct Lettering {
  int cellHeight = 40;
  float tracking = 0;
  float weight = 0;        // extra boldness in pixels
  float slant = 0;         // italic lean, pixels of x per pixel of y
  Colour top = ink::kWhite, bottom = ink::kCyanPale;
  float outline = 0;       // dark outline width in pixels
  Colour outlineColour = ink::kNight;
  float glow = 0;          // glow radius in pixels
  Colour glowColour = ink::kCyan;
  float shine = 0;         // a light band across the upper half of the letters, 0 … 1
};
// The largest cell height up to `cell` at which the text, tracked, fits `width` pixels.
int FitCell(TextPainter& text, std::string_view ascii, int cell, float width, float tracking = 0);
// Returns the mask of the letters as drawn (before outline and glow).
Mask Letter(Canvas& canvas, TextPainter& text, std::string_view ascii, float cx, float cy,
            const Lettering& style);

// The two fighters seen from above, nose up, about 1 × 1 around the origin (x −0.5 … 0.5,
// y −0.5 nose … 0.5 tail), in the colours of their models.
struct ShipShape {
  std::vector<Points> hull;  // in the body colour
  std::vector<Points> pods;  // engine pods, dark steel
  Points canopy;
  std::vector<std::pair<float, float>> engines;  // nozzle centres
  Colour body, tips;
  float tipReach = 0.4f;  // the wing tips, in the tip colour, lie beyond this |x|
};
ShipShape FirstShip();
ShipShape SecondShip();
// The ship drawn at (cx, cy), `size` pixels long, turned by `angle` (0 = nose up), lit from the
// upper left and outlined in dark; `flames` lights its nozzles.
void DrawShip(Canvas& canvas, const ShipShape& ship, float cx, float cy, float size, float angle,
              bool flames);

// Writes the canvas as Texture/NAME under the runnable folder; aborts the generator on failure.
void Save(const Canvas& canvas, const std::filesystem::path& root, const std::string& name);
// Writes the canvas as a PNG at `path`; aborts the generator on failure.
void SavePicture(const Canvas& canvas, const std::filesystem::path& path);
