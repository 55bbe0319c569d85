/*
 * Reads the data objects of a text .x file into a tree of XDataObject. CheckHeader validates the
 * 16-byte header first. ObjectParser then pulls tokens from the rest through an XTokenizer and
 * builds each object from its type word, optional name, optional GUID and braced body. Numbers and
 * strings in a body become values in file order. Nested objects become children, and braced names
 * become reference children. Templates are skipped wherever they appear. Malformed input ends the
 * parse with XFormatError, never with a partial result.
 */
#include "platform/xfile/XDataObjects.h"

#include <cstddef>

#include "platform/xfile/XTokenizer.h"

namespace {

constexpr std::size_t kHeaderSize = 16;

// ASCII-only lowercasing, so comparisons do not depend on the locale.
char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
  }
  return true;
}

// "xof ", version 3.2 or 3.3, "txt " and 32- or 64-bit floats. Binary and compressed files are
// not read: every model the game ships is text.
void CheckHeader(std::string_view text) {
  // Checking the size first keeps the fixed-offset substr calls below inside the header; "xof
  // 0303txt 0032" passes.
  if (text.size() < kHeaderSize || text.substr(0, 4) != "xof ") {
    throw XFormatError("not an .x file");
  }
  const std::string_view version = text.substr(4, 4);
  const std::string_view format = text.substr(8, 4);
  const std::string_view floatSize = text.substr(12, 4);
  if (version != "0302" && version != "0303") throw XFormatError("unknown .x version");
  if (format != "txt ") throw XFormatError("not a text .x file");
  if (floatSize != "0032" && floatSize != "0064") throw XFormatError("unknown float size");
}

bool IsTemplateKeyword(const XToken& token) {
  return token.kind == XTokenKind::Word && EqualsIgnoringCase(token.text, "template");
}

bool IsName(const XToken& token) {
  return token.kind == XTokenKind::Word || token.kind == XTokenKind::Number;
}

class ObjectParser {
 public:
  explicit ObjectParser(std::string_view body) : tokens_(body) {}

  std::vector<XDataObject> ParseTopLevel() {
    std::vector<XDataObject> objects;
    for (;;) {
      const XToken token = tokens_.Next();
      // Reaching the end of input at top level is the only normal way out.
      if (token.kind == XTokenKind::End) return objects;
      if (IsTemplateKeyword(token)) {
        SkipTemplate();
      } else if (token.kind == XTokenKind::Word) {
        // Top-level objects start at depth 1, so kMaxXObjectDepth counts the outermost object too.
        objects.push_back(ParseObject(token.text, 1));
      } else {
        throw XFormatError("expected a data object");
      }
    }
  }

 private:
  // Type [name] [<guid>] { values, child objects and references }
  XDataObject ParseObject(std::string_view type, int depth) {
    // The depth limit bounds recursion, so deeply nested braces end in an error rather than
    // running out of stack.
    if (depth > kMaxXObjectDepth) throw XFormatError("data objects nested too deeply");
    XDataObject object;
    object.type = type;
    // A name is taken only when the next token can be one; a GUID, if present, is read and
    // dropped.
    if (IsName(tokens_.Peek())) object.name = tokens_.Next().text;
    if (tokens_.Peek().kind == XTokenKind::Guid) tokens_.Next();
    Expect(XTokenKind::OpenBrace);
    ParseBody(object, depth);
    return object;
  }

  void ParseBody(XDataObject& object, int depth) {
    for (;;) {
      const XToken token = tokens_.Next();
      switch (token.kind) {
        case XTokenKind::CloseBrace:
          return;
        case XTokenKind::Number:
          // Values keep their file order; the first field tells a string (true) from a number
          // (false).
          object.values.push_back({false, token.number, {}});
          break;
        case XTokenKind::String:
          object.values.push_back({true, 0.0, token.text});
          break;
        case XTokenKind::OpenBrace:
          // A brace inside a body opens a reference to another object, not an unnamed object.
          object.children.push_back(ParseReference());
          break;
        case XTokenKind::Word:
          if (IsTemplateKeyword(token)) {
            SkipTemplate();
          } else {
            object.children.push_back(ParseObject(token.text, depth + 1));
          }
          break;
        default:
          // Reaching the end of input inside a body lands here, so an unclosed object is an error.
          throw XFormatError("unexpected token inside a data object");
      }
    }
  }

  // { name } or { <guid> } or { name <guid> }, the opening brace already read.
  XDataObject ParseReference() {
    XDataObject reference;
    reference.isReference = true;
    bool named = false;
    if (IsName(tokens_.Peek())) {
      reference.name = tokens_.Next().text;
      named = true;
    }
    if (tokens_.Peek().kind == XTokenKind::Guid) {
      tokens_.Next();
      named = true;
    }
    // "{ }" names nothing and is rejected.
    if (!named) throw XFormatError("empty reference");
    Expect(XTokenKind::CloseBrace);
    return reference;
  }

  // Templates only describe layouts that the readers already know, so their bodies are passed
  // over by counting braces.
  void SkipTemplate() {
    if (!IsName(tokens_.Next())) throw XFormatError("template without a name");
    Expect(XTokenKind::OpenBrace);
    // open counts the braces still to close: '{ a { b } }' goes 1, 2, 1, 0, and the template ends
    // at zero.
    for (int open = 1; open > 0;) {
      const XToken token = tokens_.Next();
      if (token.kind == XTokenKind::End || token.kind == XTokenKind::Error) {
        throw XFormatError("unterminated template");
      }
      if (token.kind == XTokenKind::OpenBrace) {
        if (++open > kMaxXObjectDepth) throw XFormatError("template nested too deeply");
      } else if (token.kind == XTokenKind::CloseBrace) {
        --open;
      }
    }
  }

  void Expect(XTokenKind kind) {
    if (tokens_.Next().kind != kind) throw XFormatError("unexpected token");
  }

  XTokenizer tokens_;
};

}  // namespace

std::vector<XDataObject> ParseXDataObjects(std::string_view text) {
  CheckHeader(text);
  // The tokenizer sees only what follows the 16 header bytes.
  return ObjectParser(text.substr(kHeaderSize)).ParseTopLevel();
}

bool IsXType(const XDataObject& object, std::string_view type) {
  // References carry no type of their own and never match any type.
  return !object.isReference && EqualsIgnoringCase(object.type, type);
}
