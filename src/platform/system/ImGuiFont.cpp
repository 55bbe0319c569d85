/*
 * Loads the Gothic face into ImGui's atlas with only the glyphs the given texts need, on top of
 * ImGui's default ranges. When the face file is missing or fails to load, ImGui's own font is
 * built instead.
 */
#include "platform/system/ImGuiFont.h"

#include "platform/text/FontLookup.h"

bool AddGothicFont(float pixels, const std::vector<std::string>& texts, ImVector<ImWchar>& ranges) {
  ImGuiIO& io = ImGui::GetIO();
  const auto file = FindPGothicFontFile();
  if (!file) {
    io.Fonts->AddFontDefault();
    io.Fonts->Build();
    return false;
  }
  ImFontGlyphRangesBuilder builder;
  builder.AddRanges(io.Fonts->GetGlyphRangesDefault());
  for (const std::string& text : texts) builder.AddText(text.c_str());
  ranges.clear();
  builder.BuildRanges(&ranges);

  ImFontConfig config;
  config.FontNo = file->faceIndex;
  config.OversampleH = 2;
  const bool added =
      io.Fonts->AddFontFromFileTTF(file->path.c_str(), pixels, &config, ranges.Data) != nullptr;
  if (!added) io.Fonts->AddFontDefault();
  io.Fonts->Build();
  return added;
}
