// A contact sheet of the asset gallery: one tile a picture, each labelled with its slot and
// file, on a checkerboard that shows where pictures are transparent.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class FontAtlas;

struct RgbaImage {
  unsigned width = 0, height = 0;
  std::vector<std::uint8_t> rgba;  // top row first
};

class ContactSheet {
 public:
  static constexpr unsigned kTileSize = 160;
  static constexpr unsigned kLabelHeight = 34;
  static constexpr unsigned kColumns = 8;

  ContactSheet();
  ~ContactSheet();

  // The picture is scaled down to fit its tile, keeping its shape.
  void Add(const RgbaImage& picture, const std::string& title, const std::string& file);
  std::size_t TileCount() const { return tiles_.size(); }
  RgbaImage Compose() const;

 private:
  struct Tile {
    RgbaImage picture;
    std::string title, file;
  };
  void DrawLabel(RgbaImage& sheet, const std::string& text, int left, int top) const;

  std::vector<Tile> tiles_;
  std::unique_ptr<FontAtlas> font_;
};

// Pixel (x, y) over a grey checkerboard of 8-pixel squares.
std::uint32_t OverCheckerboard(const std::uint8_t* rgba, unsigned x, unsigned y);
