/*
 * Looks for the asset folders in each candidate folder in turn and pairs the first that holds them
 * all with a place for the ranking. ORVANTE_DATA, when set, is the only candidate; otherwise the
 * binary's folder is tried before the install's data folder found from it. The ranking is
 * ORVANTE_SCORE when set, Score.dat beside the assets when they came from the binary's own folder,
 * or else the player's data home, and none when there is no home.
 */
#include "app/GameFolders.h"

#include <cstdio>
#include <cstdlib>
#include <system_error>

#include "platform/system/XdgPaths.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kAssetFolders[] = {"Texture", "X_File", "Sound", "Effect", "Data/MapData"};
// The ranking beside the assets when the game runs from its build tree.
constexpr const char* kBuildTreeScoreFile = "Data/ScoreData/Score.dat";

std::optional<fs::path> FromEnvironment(const char* name) {
  const char* value = std::getenv(name);
  // An empty variable counts as unset.
  if (!value || !value[0]) return std::nullopt;
  return fs::path(value);
}

std::optional<fs::path> PlayersScoreFile() {
  if (const auto data = DataHome()) return *data / "orvante" / "Score.dat";
  std::fprintf(stderr,
               "orvante: neither XDG_DATA_HOME nor HOME names a folder; the ranking is kept for "
               "this run only\n");
  return std::nullopt;
}

}  // namespace

std::vector<fs::path> AssetFolderCandidates(const fs::path& binaryFolder) {
  if (const auto chosen = FromEnvironment("ORVANTE_DATA")) return {*chosen};
  // ORVANTE_DATA_FROM_BINARY: the install's data folder seen from its binaries' folder,
  // ../share/orvante in the usual layout.
  return {binaryFolder, (binaryFolder / ORVANTE_DATA_FROM_BINARY).lexically_normal()};
}

bool HoldsAssets(const fs::path& folder) {
  std::error_code error;
  for (const char* name : kAssetFolders) {
    // With the error code, a path that cannot be checked counts as no folder.
    if (!fs::is_directory(folder / name, error)) return false;
  }
  return true;
}

std::optional<GameFolders> FindGameFolders(const fs::path& binaryFolder) {
  const bool dataChosen = FromEnvironment("ORVANTE_DATA").has_value();
  for (const fs::path& candidate : AssetFolderCandidates(binaryFolder)) {
    if (!HoldsAssets(candidate)) continue;
    GameFolders folders{fs::absolute(candidate), std::nullopt};
    // A folder chosen by ORVANTE_DATA is never taken for the build tree, even when it is the
    // binary's folder.
    const bool buildTree = !dataChosen && candidate == binaryFolder;
    if (const auto chosen = FromEnvironment("ORVANTE_SCORE")) {
      folders.scoreFile = fs::absolute(*chosen);
    } else if (buildTree) {
      folders.scoreFile = folders.assets / kBuildTreeScoreFile;
    } else {
      folders.scoreFile = PlayersScoreFile();
    }
    return folders;
  }
  return std::nullopt;
}

std::string MissingAssetsMessage(const fs::path& binaryFolder) {
  std::string message =
      "ORVANTE cannot find its data: the folders Texture, X_File, Sound, "
      "Effect and Data/MapData. It looked in:";
  for (const fs::path& candidate : AssetFolderCandidates(binaryFolder)) {
    message += "\n  " + candidate.string();
  }
  message += "\nORVANTE_DATA names the folder that holds them.";
  return message;
}

fs::path BinaryFolder() {
  std::error_code error;
  const fs::path binary = fs::read_symlink("/proc/self/exe", error);
  // Linux gives the binary's path through this link; without it the working directory is used.
  return error ? fs::current_path() : binary.parent_path();
}
