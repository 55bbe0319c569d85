// Splits the body of a text .x file into tokens. Commas and semicolons only separate values, and
// exporters disagree on how many of them they write, so they are dropped here together with white
// space and comments; the readers downstream go by the order of the values alone.
#pragma once

#include <cstddef>
#include <string_view>

enum class XTokenKind {
  End,
  Error,
  Word,    // an object type, a name or a keyword
  Number,  // a finite number, integer or not
  String,  // "..."
  Guid,    // <...>
  OpenBrace,
  CloseBrace,
  OpenBracket,
  CloseBracket,
};

struct XToken {
  XTokenKind kind = XTokenKind::End;
  // A word or number as written; a string's or GUID's contents without their delimiters.
  std::string_view text;
  double number = 0.0;
};

class XTokenizer {
 public:
  explicit XTokenizer(std::string_view text) : text_(text) {}

  const XToken& Peek();
  XToken Next();

 private:
  XToken Scan();
  // False when a lone '/' is met: it can start nothing but a comment.
  bool SkipSeparatorsAndComments();
  XToken ScanPunctuation(XTokenKind kind);
  XToken ScanDelimited(XTokenKind kind, char close);
  XToken ScanWord();
  XToken Fail();

  std::string_view text_;
  std::size_t pos_ = 0;
  XToken peeked_;
  bool hasPeeked_ = false;
  bool failed_ = false;
};
