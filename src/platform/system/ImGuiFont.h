// The game's Gothic face in Dear ImGui, so that the menu bar and the boxes show their Japanese in
// the same face as the game's own text. Only the glyphs of the texts given (and printable ASCII)
// go into the atlas, which keeps it small and quick to build.
#pragma once

#include <imgui.h>

#include <string>
#include <vector>

// The height of the menu bar's and the boxes' text.
inline constexpr float kGothicFontPixels = 16.0f;

// Adds the face at the given pixel height to the current context's atlas and builds it. The
// ranges are kept in `ranges`, which must outlive the context. False when no face is installed:
// ImGui's own font is then used, without Japanese.
bool AddGothicFont(float pixels, const std::vector<std::string>& texts, ImVector<ImWchar>& ranges);
