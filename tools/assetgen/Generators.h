// The parts of the asset pack, each writing its files below the runnable folder.
#pragma once

#include <filesystem>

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
