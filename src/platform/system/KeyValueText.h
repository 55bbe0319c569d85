// Text of "name = value" lines, as settings files are kept: blank lines and lines starting with
// '#' are comments, spaces around the name and the value do not count. A line that is none of
// these is broken; it is named, and only it is lost.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct KeyValueLine {
  int number = 0;  // from 1, as an editor counts
  std::string name;
  std::string value;
};

struct KeyValueText {
  std::vector<KeyValueLine> entries;  // in the text's order
  std::vector<int> brokenLines;       // the numbers of the lines that are not name = value
};

KeyValueText ParseKeyValueText(std::string_view text);
// "name = value\n".
std::string KeyValueLineText(std::string_view name, std::string_view value);
