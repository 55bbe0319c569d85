#include "platform/system/VirtualKeys.h"

#include <charconv>
#include <string_view>

int VirtualKeyFromName(const char* name) {
  static constexpr struct {
    std::string_view name;
    int code;
  } kNamed[] = {
      {"UP", VK_UP},         {"DOWN", VK_DOWN},   {"LEFT", VK_LEFT},   {"RIGHT", VK_RIGHT},
      {"RETURN", VK_RETURN}, {"ENTER", VK_RETURN}, {"ESCAPE", VK_ESCAPE}, {"SHIFT", VK_SHIFT},
      {"CONTROL", VK_CONTROL}, {"SPACE", VK_SPACE},
  };
  const std::string_view key(name);
  for (const auto& entry : kNamed) {
    if (entry.name == key) return entry.code;
  }
  if (key.size() == 1 && key[0] >= 'A' && key[0] <= 'Z') return VK_A + (key[0] - 'A');
  // A code too long for an int is no key either, not the key its low bits name.
  if (!key.empty() && key.find_first_not_of("0123456789") == std::string_view::npos) {
    int code = -1;
    const bool read = std::from_chars(key.data(), key.data() + key.size(), code).ec == std::errc();
    return read && code < 256 ? code : -1;
  }
  return -1;
}
