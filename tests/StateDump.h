// Reading the headless runner's state dumps in tests: a small JSON reader for the one shape the
// runner writes (objects, arrays, numbers, strings, null), with lookups by name and index.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

class JsonValue {
 public:
  enum class Kind { Null, Number, String, Array, Object };

  // Throws std::runtime_error on text that is not JSON.
  static JsonValue Parse(const std::string& text);
  static JsonValue ReadFile(const std::string& path);

  Kind kind() const { return kind_; }
  double Number() const;
  int Int() const { return static_cast<int>(Number()); }
  const std::string& String() const;
  std::size_t Size() const;  // elements of an array, members of an object
  const JsonValue& operator[](std::size_t index) const;
  const JsonValue& operator[](int index) const { return (*this)[static_cast<std::size_t>(index)]; }
  const JsonValue& operator[](const std::string& name) const;
  const JsonValue& operator[](const char* name) const { return (*this)[std::string(name)]; }
  bool Has(const std::string& name) const;

 private:
  friend class JsonParser;
  Kind kind_ = Kind::Null;
  double number_ = 0;
  std::string string_;
  std::vector<JsonValue> elements_;
  std::map<std::string, JsonValue> members_;
};
