/*
 * Splits the text at '\n' into lines numbered from 1, trims spaces, tabs and carriage returns,
 * skips blank lines and '#' comments, and splits the rest at the first '='. A line without '=',
 * whose name is not one word, or whose value holds a control character other than tab goes into
 * brokenLines by its number; every other line becomes an entry.
 */
#include "platform/system/KeyValueText.h"

#include <algorithm>

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r'; }

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  return text;
}

// Names are single words of letters, digits, '_', '.' and '-': anything else means the line was
// damaged or was never a setting.
bool IsName(std::string_view name) {
  if (name.empty()) return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '.' || c == '-';
  });
}

bool HasControlCharacters(std::string_view text) {
  return std::any_of(text.begin(), text.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x20 && c != '\t'; });
}

}  // namespace

KeyValueText ParseKeyValueText(std::string_view text) {
  KeyValueText parsed;
  int number = 0;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view line = Trimmed(text.substr(0, end));
    // Without a further '\n' the last line takes the rest, so text without a final newline still
    // ends the loop.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    ++number;
    if (line.empty() || line.front() == '#') continue;
    // Only the first '=' splits: "a = b=c" gives name "a" and value "b=c", and "a =" gives an
    // entry with an empty value.
    const std::size_t equals = line.find('=');
    const std::string_view name =
        Trimmed(line.substr(0, equals == std::string_view::npos ? 0 : equals));
    const std::string_view value =
        equals == std::string_view::npos ? std::string_view{} : Trimmed(line.substr(equals + 1));
    if (equals == std::string_view::npos || !IsName(name) || HasControlCharacters(value)) {
      parsed.brokenLines.push_back(number);
      continue;
    }
    parsed.entries.push_back({number, std::string(name), std::string(value)});
  }
  return parsed;
}

std::string KeyValueLineText(std::string_view name, std::string_view value) {
  std::string line(name);
  line += " = ";
  line += value;
  line += '\n';
  return line;
}
