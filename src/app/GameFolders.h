// Where the game reads its own files and keeps each player's ranking. Run from the build tree,
// both live in the runnable folder beside the binary, as they always have. Installed, the assets
// are in <prefix>/share/orvante, found from the binary's own place so that the prefix can move,
// and the ranking is the player's: $XDG_DATA_HOME/orvante/Score.dat. ORVANTE_DATA names another
// asset folder, and ORVANTE_SCORE another ranking file; each is only ever used as a folder or a
// file, never run.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

struct GameFolders {
  std::filesystem::path assets;
  // None: there is no place for it (no home), and the ranking lives for this run only.
  std::optional<std::filesystem::path> scoreFile;
};

// The folders that may hold the assets, in the order they are tried.
std::vector<std::filesystem::path> AssetFolderCandidates(const std::filesystem::path& binaryFolder);
// Whether a folder holds every asset folder the game reads.
bool HoldsAssets(const std::filesystem::path& folder);
// The first candidate that holds the assets and the ranking that goes with it; none when no
// candidate does.
std::optional<GameFolders> FindGameFolders(const std::filesystem::path& binaryFolder);
// The message for a game without its assets: what it needs and every folder it looked in.
std::string MissingAssetsMessage(const std::filesystem::path& binaryFolder);
// The folder of the running binary.
std::filesystem::path BinaryFolder();
