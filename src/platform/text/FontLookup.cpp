/*
 * Asks fontconfig for the best match to each wanted family in turn, after fontconfig's configured
 * and default substitutions. A match is accepted only when one of its family names equals the
 * wanted one, ignoring case. The first accepted match gives the font's file path and face index.
 */
#include "platform/text/FontLookup.h"

#include <fontconfig/fontconfig.h>

#include <memory>

namespace {

struct PatternDeleter {
  void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
using PatternPtr = std::unique_ptr<FcPattern, PatternDeleter>;

const FcChar8* AsFcString(const std::string& text) {
  return reinterpret_cast<const FcChar8*>(text.c_str());
}

PatternPtr BestMatchFor(const std::string& family) {
  // The pattern lives in a PatternPtr, so every return path destroys it.
  PatternPtr pattern(FcPatternCreate());
  if (!pattern || !FcPatternAddString(pattern.get(), FC_FAMILY, AsFcString(family))) return nullptr;
  // Substitution fills in the defaults that matching compares against, so it comes before
  // FcFontMatch.
  FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
  FcDefaultSubstitute(pattern.get());
  FcResult result = FcResultNoMatch;
  return PatternPtr(FcFontMatch(nullptr, pattern.get(), &result));
}

// A face may go by several names (IPAPGothic is also "IPA Pゴシック"); any of them will do.
bool HasFamily(FcPattern* font, const std::string& family) {
  FcChar8* name = nullptr;
  // Family names are read at index 0, 1, … until fontconfig reports no more.
  for (int i = 0; FcPatternGetString(font, FC_FAMILY, i, &name) == FcResultMatch; ++i) {
    if (FcStrCmpIgnoreCase(name, AsFcString(family)) == 0) return true;
  }
  return false;
}

std::optional<FontFile> FileOf(FcPattern* font) {
  FcChar8* path = nullptr;
  if (FcPatternGetString(font, FC_FILE, 0, &path) != FcResultMatch) return std::nullopt;
  int index = 0;
  // A match without an index is taken as the file's first face.
  if (FcPatternGetInteger(font, FC_INDEX, 0, &index) != FcResultMatch) index = 0;
  return FontFile{reinterpret_cast<const char*>(path), index};
}

}  // namespace

std::optional<FontFile> FindFontFile(std::initializer_list<std::string_view> families) {
  for (std::string_view wanted : families) {
    const std::string family(wanted);
    const PatternPtr match = BestMatchFor(family);
    // A match of another family is passed over, and the next wanted name is tried.
    if (!match || !HasFamily(match.get(), family)) continue;
    if (auto file = FileOf(match.get())) return file;
  }
  return std::nullopt;
}

std::optional<FontFile> FindPGothicFontFile() {
  return FindFontFile({"IPAPGothic", "DejaVu Sans"});
}
