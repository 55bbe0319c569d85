/*
 * Keeps the largest alpha seen in each 8 × 8 block of a texture, row by row in most_, so questions
 * about a region are answered from that table instead of the texels. Raise folds new texels in and
 * Forget empties the table. An empty table means nothing is known: Most then answers 255 and Above
 * answers the whole clipped region. Both queries clip the region and scan only the blocks BlocksOf
 * finds.
 */
#include "platform/gl/AlphaBlocks.h"

#include <algorithm>

// Block counts round up so a partial edge block still gets an entry: a 20-texel width gives (20 +
// 7) / 8 = 3 columns. Every block starts at 0, so the texture counts as clear until raised.
AlphaBlocks::AlphaBlocks(unsigned width, unsigned height)
    : width_(width),
      height_(height),
      columns_((width + kBlock - 1) / kBlock),
      rows_((height + kBlock - 1) / kBlock),
      most_(std::size_t{columns_} * rows_, 0) {}

AlphaBlocks::AlphaBlocks(unsigned width, unsigned height, const std::uint8_t* rgba)
    : AlphaBlocks(width, height) {
  Raise(0, 0, width, height, rgba);
}

void AlphaBlocks::Raise(unsigned x, unsigned y, unsigned width, unsigned height,
                        const std::uint8_t* rgba) {
  // With no table there is nothing to raise, since every block already counts as 255. An origin
  // off the texture changes nothing, and the next two lines clip any overhang.
  if (!Known() || x >= width_ || y >= height_) return;
  const unsigned columns = std::min(width, width_ - x);
  const unsigned rows = std::min(height, height_ - y);
  for (unsigned row = 0; row < rows; ++row) {
    // Source rows are the rectangle's own width apart, not the texture's; the + 3 reaches each
    // texel's alpha byte.
    const std::uint8_t* alpha = rgba + std::size_t{row} * width * 4 + 3;
    std::uint8_t* blocks = most_.data() + std::size_t{(y + row) / kBlock} * columns_;
    // Texel by texel up to the next block's edge, then the block's most at once.
    for (unsigned column = 0; column < columns;) {
      const unsigned block = (x + column) / kBlock;
      // The run stops at this block's right edge or the rectangle's: with x = 5, column 0 falls in
      // block 0 and the run ends at 8 − 5 = 3.
      const unsigned end = std::min(columns, (block + 1) * kBlock - x);
      std::uint8_t most = blocks[block];
      for (; column < end; ++column) most = std::max(most, alpha[std::size_t{column} * 4]);
      blocks[block] = most;
    }
  }
}

void AlphaBlocks::Forget() {
  most_.clear();
  columns_ = rows_ = 0;
}

RECT AlphaBlocks::BlocksOf(const RECT& region) const {
  const long left = std::max(region.left, 0L);
  const long top = std::max(region.top, 0L);
  const long right = std::min(region.right, long(width_));
  const long bottom = std::min(region.bottom, long(height_));
  if (right <= left || bottom <= top) return RECT{0, 0, 0, 0};
  return RECT{left / long(kBlock), top / long(kBlock), (right + long(kBlock) - 1) / long(kBlock),
              (bottom + long(kBlock) - 1) / long(kBlock)};
}

std::uint8_t AlphaBlocks::Most(const RECT& region) const {
  if (!Known()) return 0xFF;
  const RECT blocks = BlocksOf(region);
  std::uint8_t most = 0;
  for (long row = blocks.top; row < blocks.bottom; ++row) {
    for (long column = blocks.left; column < blocks.right; ++column) {
      most = std::max(most, most_[std::size_t(row) * columns_ + std::size_t(column)]);
    }
  }
  return most;
}

RECT AlphaBlocks::Above(const RECT& region, std::uint8_t cutoff) const {
  const RECT clipped = {std::max(region.left, 0L), std::max(region.top, 0L),
                        std::min(region.right, long(width_)), std::min(region.bottom, long(height_))};
  if (clipped.right <= clipped.left || clipped.bottom <= clipped.top) return RECT{0, 0, 0, 0};
  if (!Known()) return clipped;
  const RECT blocks = BlocksOf(clipped);
  // Starts inverted (left past right) so the first block above the cutoff sets every edge. If no
  // block passes, it stays inverted and the test below returns empty.
  RECT found = {blocks.right, blocks.bottom, blocks.left, blocks.top};
  for (long row = blocks.top; row < blocks.bottom; ++row) {
    for (long column = blocks.left; column < blocks.right; ++column) {
      if (most_[std::size_t(row) * columns_ + std::size_t(column)] <= cutoff) continue;
      found = {std::min(found.left, column), std::min(found.top, row),
               std::max(found.right, column + 1), std::max(found.bottom, row + 1)};
    }
  }
  if (found.right <= found.left) return RECT{0, 0, 0, 0};
  const long b = long(kBlock);
  // Converts blocks back to texels, then clips again to the region so the answer never reaches
  // outside it even where a block does.
  return RECT{std::max(found.left * b, clipped.left), std::max(found.top * b, clipped.top),
              std::min(found.right * b, clipped.right), std::min(found.bottom * b, clipped.bottom)};
}
