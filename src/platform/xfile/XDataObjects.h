// The generic shape of a text .x file: a header, then data objects, each with a type, an optional
// name, the values it holds in order, and its child objects and references to named objects.
// Nothing here knows what a mesh is; that keeps the brace and token handling in one place and lets
// unknown objects (animations, skin weights, vertex colours) pass through untouched.
#pragma once

#include <stdexcept>
#include <string_view>
#include <vector>

// Thrown while reading a malformed file; the loader turns it into "no mesh".
struct XFormatError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct XValue {
  bool isString = false;
  double number = 0.0;
  std::string_view text;  // the string's contents when isString
};

struct XDataObject {
  std::string_view type;  // empty for a reference
  std::string_view name;  // the object's own name, or the name a reference points to
  bool isReference = false;
  std::vector<XValue> values;
  std::vector<XDataObject> children;
};

// Deeper nesting than this is taken as a malformed (or hostile) file rather than followed.
constexpr int kMaxXObjectDepth = 64;

// Checks the "xof 0302txt 0032" header and reads every top-level data object, skipping template
// declarations. The result points into `text`. Throws XFormatError when the file is not a
// well-formed text .x file.
std::vector<XDataObject> ParseXDataObjects(std::string_view text);

// Object types are compared without regard to case: exporters write "TextureFileName" as often as
// "TextureFilename".
bool IsXType(const XDataObject& object, std::string_view type);
