// Where a texture is clear, without reading it back: the largest alpha of each 8 × 8 block of
// its texels. Answers are at block precision and err only one way: a region said to hold
// nothing above an alpha holds nothing above it, a region said to hold something may hold less.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/gl/D3DTypes.h"

class AlphaBlocks {
 public:
  static constexpr unsigned kBlock = 8;

  // Knows nothing of the texels: every block may hold alpha 255.
  AlphaBlocks() = default;
  // Width × height texels, all clear.
  AlphaBlocks(unsigned width, unsigned height);
  // From width × height RGBA texels, rows top first.
  AlphaBlocks(unsigned width, unsigned height, const std::uint8_t* rgba);

  // A width × height block of texels at (x, y) has been replaced: each block it touches keeps the
  // larger of what it held and what came in.
  void Raise(unsigned x, unsigned y, unsigned width, unsigned height, const std::uint8_t* rgba);
  // What is in the texture is no longer known (something was drawn into it).
  void Forget();

  // The largest alpha any texel of the region may have; the region is clipped to the texture.
  std::uint8_t Most(const RECT& region) const;
  // The smallest rectangle, at block precision, inside the region (clipped to the texture) that
  // holds every texel of the region with alpha above cutoff; empty (right ≤ left) when none has.
  RECT Above(const RECT& region, std::uint8_t cutoff) const;

 private:
  bool Known() const { return !most_.empty(); }
  // The blocks a region of texels touches, clipped to the texture; empty when it misses it.
  RECT BlocksOf(const RECT& region) const;

  unsigned width_ = 0, height_ = 0;
  unsigned columns_ = 0, rows_ = 0;
  std::vector<std::uint8_t> most_;  // by block, row by row
};
