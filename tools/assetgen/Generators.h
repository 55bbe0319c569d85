// The parts of the asset pack, each writing its files below the runnable folder.
#pragma once

#include <filesystem>
#include <string>

class TextPainter;

struct AssetTarget {
  std::filesystem::path root;  // the runnable folder: Texture/, X_File/, Sound/ ... go below it
  TextPainter& text;
};

// Texture/: every picture of the texture catalogue and every texture the models name.
void WritePictures(const AssetTarget& target);
// X_File/: every model of the mesh catalogue.
void WriteModels(const AssetTarget& target);
// Sound/: the sixteen cues.
void WriteSounds(const AssetTarget& target);
// Data/MapData/: the base map, the town map and the director's commands.
void WriteMaps(const AssetTarget& target);
// The desktop's icons of the game, `name`.png at each size, below an icon theme's folder
// (hicolor/48x48/apps/ ...): not part of the runnable folder, they are installed beside it.
void WriteAppIcons(const std::filesystem::path& iconTheme, const std::string& name);
