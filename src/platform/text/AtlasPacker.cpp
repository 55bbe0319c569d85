/*
 * Shelf packing: the cursor shelfX_/shelfY_ starts one padding in from the top-left corner, each
 * placement moves it right, and shelfHeight_ keeps the tallest picture of the current shelf so the
 * next shelf starts below it.
 */
#include "platform/text/AtlasPacker.h"

#include <algorithm>

AtlasPacker::AtlasPacker(int width, int height, int padding)
    : width_(width), height_(height), padding_(padding), shelfX_(padding), shelfY_(padding) {}

bool AtlasPacker::Fits(int x, int y, int width, int height) const {
  // In a 16-wide atlas with padding 1, a 5-wide picture at x 10 needs 10 + 5 + 1 = 16 <= 16, so it
  // fits.
  return x + width + padding_ <= width_ && y + height + padding_ <= height_;
}

std::optional<AtlasPacker::Position> AtlasPacker::Place(int width, int height) {
  if (width <= 0 || height <= 0) return std::nullopt;

  if (Fits(shelfX_, shelfY_, width, height)) {
    const Position placed{shelfX_, shelfY_};
    shelfX_ += width + padding_;
    shelfHeight_ = std::max(shelfHeight_, height);
    return placed;
  }

  const int nextShelfY = shelfY_ + shelfHeight_ + padding_;
  // A height of 0 means nothing is on the first shelf yet, so a new shelf at the same left edge
  // would fail the same way.
  if (shelfHeight_ == 0 || !Fits(padding_, nextShelfY, width, height)) return std::nullopt;
  shelfY_ = nextShelfY;
  // The new shelf opens with this picture, so the cursor lands just past it.
  shelfX_ = padding_ + width + padding_;
  shelfHeight_ = height;
  return Position{padding_, nextShelfY};
}
