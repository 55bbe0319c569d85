/*
 * A recursive-descent JSON reader for the test state dumps. JsonParser moves one cursor through a
 * borrowed string. Value looks at the next non-space character and hands off to Object, Array,
 * String, the literal null or Number, and each of these fills the JsonValue's private fields
 * through friend access. Document succeeds only when the whole text is consumed. The JsonValue
 * accessors throw std::runtime_error whenever the kind is wrong or the index or name is missing.
 */
#include "StateDump.h"

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

class JsonParser {
 public:
  // Only a reference is kept, so the text must outlive the parser; Parse meets this because the
  // parser lives only within its own expression.
  explicit JsonParser(const std::string& text) : text_(text) {}

  JsonValue Document() {
    JsonValue value = Value();
    SkipSpace();
    // Rejects input such as "1 2", where a complete value is followed by more text.
    if (at_ != text_.size()) Fail("text after the value");
    return value;
  }

 private:
  // The message includes the cursor offset, for example "JSON: unexpected end at 12".
  [[noreturn]] void Fail(const char* what) const {
    throw std::runtime_error(std::string("JSON: ") + what + " at " + std::to_string(at_));
  }
  void SkipSpace() {
    while (at_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[at_]))) ++at_;
  }
  // Skips whitespace first, so every token check tolerates surrounding spaces; it throws instead
  // of reading past the end.
  char Peek() {
    SkipSpace();
    if (at_ >= text_.size()) Fail("unexpected end");
    return text_[at_];
  }
  void Expect(char c) {
    if (Peek() != c) Fail("unexpected character");
    ++at_;
  }

  JsonValue Value() {
    const char c = Peek();
    if (c == '{') return Object();
    if (c == '[') return Array();
    if (c == '"') {
      JsonValue v;
      v.kind_ = JsonValue::Kind::String;
      v.string_ = String();
      return v;
    }
    // Anything that is not an object, array, string or null is passed to Number, so true and false
    // fail there with "not a value".
    if (text_.compare(at_, 4, "null") == 0) {
      at_ += 4;
      return JsonValue{};
    }
    return Number();
  }

  JsonValue Object() {
    JsonValue v;
    v.kind_ = JsonValue::Kind::Object;
    Expect('{');
    // Handles {} separately, because the loop below expects at least one member.
    if (Peek() == '}') {
      ++at_;
      return v;
    }
    for (;;) {
      const std::string name = String();
      Expect(':');
      // A repeated name overwrites the earlier member, because this assigns into the map.
      v.members_[name] = Value();
      // After each member only '}' or ',' may follow. A trailing comma therefore fails, because
      // String then sees '}' instead of '"'.
      if (Peek() == '}') {
        ++at_;
        return v;
      }
      Expect(',');
    }
  }

  JsonValue Array() {
    JsonValue v;
    v.kind_ = JsonValue::Kind::Array;
    Expect('[');
    if (Peek() == ']') {
      ++at_;
      return v;
    }
    for (;;) {
      v.elements_.push_back(Value());
      if (Peek() == ']') {
        ++at_;
        return v;
      }
      Expect(',');
    }
  }

  // The runner escapes only quotes, backslashes and bytes as \u00XX.
  std::string String() {
    Expect('"');
    std::string out;
    // Characters are read straight from text_ with no whitespace skipping, so spaces inside the
    // string are kept. An unterminated string ends the loop, and Expect then fails at the end of
    // the text.
    while (at_ < text_.size() && text_[at_] != '"') {
      char c = text_[at_++];
      if (c == '\\') {
        if (at_ >= text_.size()) Fail("unfinished escape");
        c = text_[at_++];
        if (c == 'u') {
          c = static_cast<char>(std::strtol(text_.substr(at_, 4).c_str(), nullptr, 16));
          at_ += 4;
        }
      }
      out += c;
    }
    Expect('"');
    return out;
  }

  JsonValue Number() {
    const char* start = text_.c_str() + at_;
    char* end = nullptr;
    // strtod reports how far it read; that length moves the cursor past the number.
    const double number = std::strtod(start, &end);
    if (end == start) Fail("not a value");
    at_ += static_cast<std::size_t>(end - start);
    JsonValue v;
    v.kind_ = JsonValue::Kind::Number;
    v.number_ = number;
    return v;
  }

  const std::string& text_;
  std::size_t at_ = 0;
};

JsonValue JsonValue::Parse(const std::string& text) { return JsonParser(text).Document(); }

// Reads the whole file into memory and parses it as one document, so trailing data in the file is
// also an error.
JsonValue JsonValue::ReadFile(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error("cannot read " + path);
  std::stringstream text;
  text << in.rdbuf();
  return Parse(text.str());
}

double JsonValue::Number() const {
  if (kind_ != Kind::Number) throw std::runtime_error("JSON: not a number");
  return number_;
}

const std::string& JsonValue::String() const {
  if (kind_ != Kind::String) throw std::runtime_error("JSON: not a string");
  return string_;
}

// Null, number and string values have no size and throw.
std::size_t JsonValue::Size() const {
  if (kind_ == Kind::Array) return elements_.size();
  if (kind_ == Kind::Object) return members_.size();
  throw std::runtime_error("JSON: neither array nor object");
}

const JsonValue& JsonValue::operator[](std::size_t index) const {
  if (kind_ != Kind::Array || index >= elements_.size()) {
    throw std::runtime_error("JSON: no element " + std::to_string(index));
  }
  return elements_[index];
}

const JsonValue& JsonValue::operator[](const std::string& name) const {
  // Looking up before checking the kind is harmless, because members_ is empty for any value that
  // is not an object.
  const auto found = members_.find(name);
  if (kind_ != Kind::Object || found == members_.end()) {
    throw std::runtime_error("JSON: no member " + name);
  }
  return found->second;
}

// Unlike operator[], this returns false instead of throwing.
bool JsonValue::Has(const std::string& name) const {
  return kind_ == Kind::Object && members_.count(name) != 0;
}
