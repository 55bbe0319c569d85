// Text painted into pictures with the game's own fonts (IPAPGothic, DejaVu Sans as fall-back).
#pragma once

#include <memory>
#include <string_view>
#include <unordered_map>

#include "Canvas.h"

class FontAtlas;

class TextPainter {
 public:
  TextPainter();
  ~TextPainter();

  // Width in pixels of the text at a cell height.
  int Measure(std::string_view utf8, int cellHeight);
  // The text with the top-left of its first cell at (x, y), blended in the colour.
  void Paint(Canvas& canvas, std::string_view utf8, int x, int y, int cellHeight,
             const Colour& colour);
  // Centred on (cx, cy).
  void PaintCentred(Canvas& canvas, std::string_view utf8, float cx, float cy, int cellHeight,
                    const Colour& colour);

 private:
  FontAtlas* Font(int cellHeight);
  std::unordered_map<int, std::unique_ptr<FontAtlas>> fonts_;
};
