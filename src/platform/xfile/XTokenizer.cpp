/*
 * Scans the .x text from left to right, one token at a time on demand. Peek scans one token ahead
 * and caches it; Next hands out the cached token and clears the cache. Separators and comments are
 * skipped before every token. A failure is sticky: Fail moves the position to the end, and every
 * later scan returns Error.
 */
#include "platform/xfile/XTokenizer.h"

#include <charconv>
#include <cmath>

namespace {

bool IsSpaceOrSeparator(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v' || c == ',' ||
         c == ';';
}

// Names written by modelling tools carry dots, dashes and bytes of local code pages, so a word
// takes everything that cannot start another token.
bool IsWordChar(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return (byte >= '0' && byte <= '9') || (byte >= 'A' && byte <= 'Z') ||
         (byte >= 'a' && byte <= 'z') || byte == '_' || byte == '-' || byte == '+' || byte == '.' ||
         byte >= 0x80;
}

bool MayStartNumber(char c) { return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.'; }

// The whole word must be one finite number; "1.#QNAN" and friends are not numbers.
bool ParseNumber(std::string_view word, double& out) {
  // from_chars does not accept a leading '+', so it is removed here, and a bare "+" or "+-1" is
  // refused.
  if (word.front() == '+') {
    word.remove_prefix(1);
    if (word.empty() || word.front() == '-') return false;
  }
  const char* end = word.data() + word.size();
  const auto [ptr, ec] = std::from_chars(word.data(), end, out);
  // ptr == end demands that the whole word be the number, so "1.5abc" stays a word.
  return ec == std::errc() && ptr == end && std::isfinite(out);
}

}  // namespace

const XToken& XTokenizer::Peek() {
  if (!hasPeeked_) {
    peeked_ = Scan();
    hasPeeked_ = true;
  }
  return peeked_;
}

XToken XTokenizer::Next() {
  const XToken token = Peek();
  hasPeeked_ = false;
  return token;
}

XToken XTokenizer::Scan() {
  if (failed_ || !SkipSeparatorsAndComments()) return Fail();
  // At the end of the text the default token, of kind End, is returned.
  if (pos_ >= text_.size()) return {};
  const char c = text_[pos_];
  switch (c) {
    case '{':
      return ScanPunctuation(XTokenKind::OpenBrace);
    case '}':
      return ScanPunctuation(XTokenKind::CloseBrace);
    case '[':
      return ScanPunctuation(XTokenKind::OpenBracket);
    case ']':
      return ScanPunctuation(XTokenKind::CloseBracket);
    case '"':
      return ScanDelimited(XTokenKind::String, '"');
    case '<':
      return ScanDelimited(XTokenKind::Guid, '>');
    default:
      return IsWordChar(c) ? ScanWord() : Fail();
  }
}

bool XTokenizer::SkipSeparatorsAndComments() {
  while (pos_ < text_.size()) {
    const char c = text_[pos_];
    if (IsSpaceOrSeparator(c)) {
      ++pos_;
    } else if (c == '#' || (c == '/' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '/')) {
      const std::size_t lineEnd = text_.find('\n', pos_);
      pos_ = lineEnd == std::string_view::npos ? text_.size() : lineEnd + 1;
    } else {
      // Any other character ends the skip; a '/' not followed by another '/' is the only one
      // reported as a failure.
      return c != '/';
    }
  }
  return true;
}

XToken XTokenizer::ScanPunctuation(XTokenKind kind) {
  return {kind, text_.substr(pos_++, 1)};
}

XToken XTokenizer::ScanDelimited(XTokenKind kind, char close) {
  const std::size_t start = pos_ + 1;
  // No escapes are recognised: the first closing character ends the token, and a token that is
  // never closed fails.
  const std::size_t end = text_.find(close, start);
  if (end == std::string_view::npos) return Fail();
  pos_ = end + 1;
  return {kind, text_.substr(start, end - start)};
}

XToken XTokenizer::ScanWord() {
  const std::size_t start = pos_;
  while (pos_ < text_.size() && IsWordChar(text_[pos_])) ++pos_;
  XToken token{XTokenKind::Word, text_.substr(start, pos_ - start)};
  // A word that starts like a number but does not parse, such as "-foo", stays a Word.
  if (MayStartNumber(token.text.front()) && ParseNumber(token.text, token.number)) {
    token.kind = XTokenKind::Number;
  }
  return token;
}

XToken XTokenizer::Fail() {
  failed_ = true;
  pos_ = text_.size();
  return {XTokenKind::Error, {}};
}
