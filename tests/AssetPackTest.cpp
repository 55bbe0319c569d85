// The asset pack as the build leaves it: every file the game's catalogues name, the same bytes
// from every run of the generator.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "gfx/Catalogue.h"
#include "sound/CueTable.h"

namespace {

namespace fs = std::filesystem;

// Maps each regular file's path, relative to root, to its full bytes, skipping directories.
// std::map keeps the names sorted, so the order does not depend on the directory listing.
std::map<std::string, std::string> ReadTree(const fs::path& root) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    files[fs::relative(entry.path(), root).string()] =
        std::string(std::istreambuf_iterator<char>(in), {});
  }
  return files;
}

// Runs the generator with the output folder and the effect source as arguments. It returns the
// exit code, or -1 when the generator did not exit normally, for example when a signal killed it.
int Generate(const fs::path& dir) {
  const std::string command = std::string(ORVANTE_ASSETGEN) + " " + dir.string() + " " +
                              ORVANTE_EFFECT_SOURCE;
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(AssetPack, EveryCatalogueFileIsInTheRunnableFolder) {
  const fs::path run = ORVANTE_RUN_DIR;
  for (const CatalogueEntry& e : TextureCatalogue()) EXPECT_TRUE(fs::exists(run / e.file)) << e.file;
  for (const CatalogueEntry& e : MeshCatalogue()) EXPECT_TRUE(fs::exists(run / e.file)) << e.file;
  for (const char* cue : kCueFiles) EXPECT_TRUE(fs::exists(run / cue)) << cue;
  // The map files and the effect are checked by name because no catalogue lists them.
  for (const char* map : {"Data/MapData/townmap.data", "Data/MapData/basemap.data",
                          "Data/MapData/mapcom.data", "Effect/TEffect.fx"}) {
    EXPECT_TRUE(fs::exists(run / map)) << map;
  }
  EXPECT_TRUE(fs::is_directory(run / "Data/ScoreData"));
}

// A run of the generator writes the pack the build wrote, byte for byte.
TEST(AssetPack, TwoRunsWriteTheSameBytes) {
  const fs::path again =
      fs::temp_directory_path() / ("orvante-assetgen-" + std::to_string(getpid()));
  // Clears any folder left by an earlier run with the same process id before generating.
  fs::remove_all(again);
  ASSERT_EQ(Generate(again), 0);
  const auto written = ReadTree(again);
  fs::remove_all(again);
  ASSERT_FALSE(written.empty());
  const fs::path built(ORVANTE_RUN_DIR);
  // Only files this run wrote are compared, so a file found only in the build's pack goes
  // unchecked here.
  for (const auto& [name, bytes] : written) {
    std::ifstream in(built / name, std::ios::binary);
    ASSERT_TRUE(in) << name << " is not in the build's pack";
    const std::string builtBytes{std::istreambuf_iterator<char>(in), {}};
    EXPECT_TRUE(bytes == builtBytes) << name << " differs between runs";
  }
}

}  // namespace
