#include "platform/text/Utf8.h"

#include <cstddef>

namespace {

struct SequenceShape {
  int continuationBytes;
  unsigned char firstMin;  // the first continuation byte's range excludes overlongs,
  unsigned char firstMax;  // surrogates and values past U+10FFFF
  char32_t leadBits;
};

constexpr bool IsContinuation(unsigned char byte, unsigned char min = 0x80,
                              unsigned char max = 0xBF) {
  return byte >= min && byte <= max;
}

// The shape of the sequence a lead byte opens; zero continuation bytes and no lead bits for a
// byte that cannot start one.
constexpr SequenceShape ShapeOf(unsigned char lead) {
  if (lead >= 0xC2 && lead <= 0xDF) return {1, 0x80, 0xBF, lead & 0x1Fu};
  if (lead == 0xE0) return {2, 0xA0, 0xBF, lead & 0x0Fu};
  if (lead == 0xED) return {2, 0x80, 0x9F, lead & 0x0Fu};
  if (lead >= 0xE1 && lead <= 0xEF) return {2, 0x80, 0xBF, lead & 0x0Fu};
  if (lead == 0xF0) return {3, 0x90, 0xBF, lead & 0x07u};
  if (lead >= 0xF1 && lead <= 0xF3) return {3, 0x80, 0xBF, lead & 0x07u};
  if (lead == 0xF4) return {3, 0x80, 0x8F, lead & 0x07u};
  return {0, 0, 0, 0};
}

// Decodes the code point at `pos` and moves `pos` past the bytes it used; never looks beyond
// the end of `text`.
char32_t DecodeAt(std::string_view text, std::size_t& pos) {
  const auto lead = static_cast<unsigned char>(text[pos++]);
  if (lead < 0x80) return lead;

  const SequenceShape shape = ShapeOf(lead);
  if (shape.continuationBytes == 0) return kReplacementCharacter;

  char32_t codePoint = shape.leadBits;
  for (int i = 0; i < shape.continuationBytes; ++i) {
    if (pos >= text.size()) return kReplacementCharacter;
    const auto byte = static_cast<unsigned char>(text[pos]);
    const bool valid =
        i == 0 ? IsContinuation(byte, shape.firstMin, shape.firstMax) : IsContinuation(byte);
    if (!valid) return kReplacementCharacter;
    codePoint = (codePoint << 6) | (byte & 0x3Fu);
    ++pos;
  }
  return codePoint;
}

}  // namespace

std::u32string DecodeUtf8(std::string_view text) {
  std::u32string codePoints;
  codePoints.reserve(text.size());
  std::size_t pos = 0;
  while (pos < text.size()) codePoints.push_back(DecodeAt(text, pos));
  return codePoints;
}
