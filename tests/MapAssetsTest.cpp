// The three map files as the game reads them: bare little-endian int32 arrays of exact sizes,
// holding only the values the drawing and the director know, laid out for the run's timing.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "Generators.h"
#include "TextPainter.h"

namespace {

namespace fs = std::filesystem;

class MapAssets : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    root_ = new fs::path(fs::temp_directory_path() / ("orvante-maps-" + std::to_string(getpid())));
    fs::remove_all(*root_);
    fs::create_directories(*root_ / "Data/MapData");
    TextPainter text;
    WriteMaps(AssetTarget{*root_, text});
  }
  static void TearDownTestSuite() {
    fs::remove_all(*root_);
    delete root_;
  }
  static std::string Bytes(const char* file) {
    std::ifstream in(*root_ / "Data/MapData" / file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // Decoded little-endian, whatever this machine's byte order.
  static std::vector<std::int32_t> Values(const char* file) {
    const std::string bytes = Bytes(file);
    std::vector<std::int32_t> values;
    for (std::size_t i = 0; i + 3 < bytes.size(); i += 4) {
      std::uint32_t u = 0;
      for (int k = 3; k >= 0; --k) u = (u << 8) | static_cast<unsigned char>(bytes[i + k]);
      values.push_back(static_cast<std::int32_t>(u));
    }
    return values;
  }
  static fs::path* root_;
};
fs::path* MapAssets::root_ = nullptr;

TEST_F(MapAssets, FilesHaveTheirExactSizes) {
  EXPECT_EQ(Bytes("townmap.data").size(), 6000u);
  EXPECT_EQ(Bytes("basemap.data").size(), 600u);
  EXPECT_EQ(Bytes("mapcom.data").size(), 68u);
}

TEST_F(MapAssets, CellsHoldOnlyAllowedValues) {
  const std::set<std::int32_t> base{-3, 10, 11, 12, 13, 14};
  for (std::int32_t v : Values("basemap.data")) EXPECT_TRUE(base.count(v)) << v;
  for (std::int32_t v : Values("townmap.data")) EXPECT_TRUE(v == -1 || (v >= 0 && v <= 9)) << v;
  for (std::int32_t v : Values("mapcom.data")) EXPECT_TRUE(v >= 1 && v <= 11) << v;
}

TEST_F(MapAssets, DirectorScrollsTheBaseThenClosesWithNine) {
  const auto commands = Values("mapcom.data");
  ASSERT_EQ(commands.size(), 17u);
  // Only command 1 scrolls the base, and the base run needs steps 0–4 (about 2550 frames).
  for (int step = 0; step <= 4; ++step) EXPECT_EQ(commands[step], 1) << "step " << step;
  EXPECT_EQ(commands.back(), 9);
  EXPECT_EQ(std::count(commands.begin(), commands.end(), 9), 1);
  // The town's 150 rows last the run only if nearly every town step moves forward (7 and 8 stop).
  const auto stops = std::count_if(commands.begin() + 5, commands.end() - 1,
                                   [](std::int32_t c) { return c == 7 || c == 8; });
  EXPECT_LE(stops, 1);
}

TEST_F(MapAssets, BaseRunLeadsThroughDoorsInTheMiddleColumn) {
  const auto cells = Values("basemap.data");
  ASSERT_EQ(cells.size(), 150u);
  int doors = 0, lit = 0;
  for (int row = 0; row < 50; ++row) {
    doors += cells[row * 3 + 1] == -3;
    for (int c = 0; c < 3; ++c) lit += cells[row * 3 + c] != -3;
  }
  EXPECT_GE(doors, 4);
  // A door cell in each window of seven rows at most, or the doors close too fast to be seen.
  for (int row = 0; row + 7 <= 50; ++row) {
    int inWindow = 0;
    for (int r = row; r < row + 7; ++r) inWindow += cells[r * 3 + 1] == -3;
    EXPECT_LE(inWindow, 2) << "rows " << row << "–" << row + 6;
  }
  EXPECT_GT(lit, 100);
}

// The town is a place: streets of every kind of block, shores, open sea and a bridge across it,
// and the bridge runs unbroken from one shore to the other.
TEST_F(MapAssets, TownHasShoresSeaAndAnUnbrokenBridge) {
  const auto cells = Values("townmap.data");
  ASSERT_EQ(cells.size(), 1500u);
  auto at = [&](int row, int column) { return cells[row * 10 + column]; };
  std::set<std::int32_t> used(cells.begin(), cells.end());
  for (std::int32_t v = -1; v <= 9; ++v) EXPECT_TRUE(used.count(v)) << "value " << v << " unused";
  int crossings = 0;
  for (int column = 0; column < 10; ++column) {
    for (int row = 0; row < 150; ++row) {
      if (at(row, column) != 9) continue;
      if (row == 0 || at(row - 1, column) != 9) {
        ++crossings;
        EXPECT_TRUE(row > 0 && (at(row - 1, column) == 5 || at(row - 1, column) == 7)) << "row " << row;
      }
      if (row == 149 || at(row + 1, column) != 9) {
        EXPECT_TRUE(row < 149 && (at(row + 1, column) == 6 || at(row + 1, column) == 8)) << "row " << row;
      }
    }
  }
  EXPECT_GE(crossings, 1);
  // The first window (columns 3–5, rows 0–6) opens on the town itself.
  for (int row = 0; row < 7; ++row) {
    for (int column = 3; column <= 5; ++column) EXPECT_GE(at(row, column), 0);
  }
}

}  // namespace
