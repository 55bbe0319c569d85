// orvante-assetgen RUN_DIR EFFECT_FILE [ICON_DIR ICON_NAME]: writes every picture, model, sound and
// map of the game into the runnable folder, the same bytes on every run, and puts the effect file
// beside them; with ICON_DIR, also the desktop's icons of the game below it, named ICON_NAME.
#include <cstdio>
#include <filesystem>

#include "Generators.h"
#include "TextPainter.h"

int main(int argc, char** argv) {
  if (argc != 3 && argc != 5) {
    std::fprintf(stderr, "usage: orvante-assetgen RUN_DIR EFFECT_FILE [ICON_DIR ICON_NAME]\n");
    return 2;
  }
  namespace fs = std::filesystem;
  const fs::path root = argv[1];
  for (const char* folder : {"Texture", "X_File", "Sound", "Effect", "Data/MapData",
                             "Data/ScoreData"}) {
    fs::create_directories(root / folder);
  }
  std::error_code error;
  fs::copy_file(argv[2], root / "Effect/TEffect.fx", fs::copy_options::overwrite_existing, error);
  if (error) {
    std::fprintf(stderr, "orvante-assetgen: %s: %s\n", argv[2], error.message().c_str());
    return 1;
  }
  TextPainter text;
  const AssetTarget target{root, text};
  WritePictures(target);
  WriteModels(target);
  WriteSounds(target);
  WriteMaps(target);
  if (argc == 5) WriteAppIcons(argv[3], argv[4]);
  return 0;
}
