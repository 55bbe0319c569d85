// Finding an installed font file by family name, through fontconfig.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

struct FontFile {
  std::string path;
  int faceIndex = 0;  // the face inside a collection file
};

// The first of `families` that is installed. Only a font of that very family counts, not the
// nearest look-alike fontconfig would otherwise offer, so a fall-back order means what it says.
std::optional<FontFile> FindFontFile(std::initializer_list<std::string_view> families);

// The face that stands in for the proportional Gothic the game was drawn with: IPAPGothic, its
// metric twin, else DejaVu Sans.
std::optional<FontFile> FindPGothicFontFile();
