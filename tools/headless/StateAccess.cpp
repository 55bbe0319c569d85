#include "StateAccess.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "game/SharedState.h"
#include "gfx/GraphicsDevice.h"

namespace {

template <typename Visit>
void VisitState(const GameStateView& view, Visit&& visit) {
  VisitSharedState(view.shared, visit);
  visit("DeviceLost", view.graphics.DeviceLost);
}

void WriteNumber(std::ostream& out, float value) {
  if (!std::isfinite(value)) {
    out << "null";
    return;
  }
  char text[32];
  std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
  out << text;
}

template <typename T>
void WriteList(std::ostream& out, const T* values, int count) {
  out << '[';
  for (int i = 0; i < count; ++i) {
    if (i) out << ',';
    out << +values[i];
  }
  out << ']';
}

struct JsonWriter {
  std::ostream& out;
  bool first = true;

  void Key(const char* name) {
    out << (first ? "\n  \"" : ",\n  \"") << name << "\": ";
    first = false;
  }
  void operator()(const char* name, int& value) {
    Key(name);
    out << value;
  }
  void operator()(const char* name, float& value) {
    Key(name);
    WriteNumber(out, value);
  }
  void operator()(const char* name, std::uint8_t (&values)[256]) {
    Key(name);
    WriteList(out, values, 256);
  }
  void operator()(const char* name, std::int32_t (&values)[256]) {
    Key(name);
    WriteList(out, values, 256);
  }
  void operator()(const char* name, D3DXMATRIX& m) {
    Key(name);
    out << '[';
    for (int i = 0; i < 16; ++i) {
      if (i) out << ',';
      WriteNumber(out, m.m[i / 4][i % 4]);
    }
    out << ']';
  }
};

struct VariableSetter {
  const std::string& name;
  const std::string& value;
  bool found = false;
  bool ok = false;

  void operator()(const char* n, int& target) {
    if (name != n) return;
    found = true;
    char* end = nullptr;
    const long v = std::strtol(value.c_str(), &end, 10);
    ok = !value.empty() && *end == '\0';
    if (ok) target = static_cast<int>(v);
  }
  void operator()(const char* n, float& target) {
    if (name != n) return;
    found = true;
    char* end = nullptr;
    const float v = std::strtof(value.c_str(), &end);
    ok = !value.empty() && *end == '\0';
    if (ok) target = v;
  }
  // Arrays and matrices are not set from the command line.
  template <typename T>
  void operator()(const char* n, T&) {
    if (name == n) found = true;
  }
};

}  // namespace

void WriteStateJson(std::ostream& out, const GameStateView& view) {
  out << '{';
  JsonWriter writer{out};
  VisitState(view, writer);
  out << "\n}\n";
}

bool HasStateVariable(const GameStateView& view, const std::string& name) {
  bool found = false;
  VisitState(view, [&](const char* n, auto&) { found = found || name == n; });
  return found;
}

bool SetStateVariable(const GameStateView& view, const std::string& name, const std::string& value,
                      std::string& error) {
  VariableSetter setter{name, value};
  VisitState(view, setter);
  if (!setter.found) {
    error = "no state variable named " + name;
  } else if (!setter.ok) {
    error = "cannot set " + name + " to " + value;
  }
  return setter.found && setter.ok;
}
