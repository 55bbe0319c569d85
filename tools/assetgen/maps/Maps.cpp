/*
 * Writes the three map files under Data/MapData of the target root: base cells, town cells and
 * director commands, each as the raw int32 list its layout function returns.
 */
#include <cstdio>
#include <fstream>

#include "Generators.h"
#include "maps/MapsLayout.h"

namespace {

// Bare little-endian int32s, no header: the game reads each file in one block.
void WriteInt32s(const std::filesystem::path& path, const std::vector<std::int32_t>& values) {
  std::string bytes;
  for (std::int32_t v : values) {
    const auto u = static_cast<std::uint32_t>(v);
    // Least significant byte first, so −3 goes out as FD FF FF FF.
    for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<char>((u >> shift) & 0xFF));
  }
  std::ofstream out(path, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) std::fprintf(stderr, "assetgen: cannot write %s\n", path.c_str());
}

}  // namespace

void WriteMaps(const AssetTarget& target) {
  const auto folder = target.root / "Data/MapData";
  WriteInt32s(folder / "basemap.data", BaseMapCells());
  WriteInt32s(folder / "townmap.data", TownMapCells());
  WriteInt32s(folder / "mapcom.data", DirectorCommands());
}
