// Finds room for glyph pictures in a fixed-size atlas texture.
#pragma once

#include <optional>

// Places rectangles shelf by shelf, left to right, a new shelf below the tallest picture of the
// last one. Every picture keeps `padding` empty texels to its neighbours and to the edges, so
// that filtering at a picture's border never pulls in a neighbour. Nothing is ever moved or
// freed: a place once given stays valid for the life of the atlas.
class AtlasPacker {
 public:
  struct Position {
    int x = 0, y = 0;
    bool operator==(const Position&) const = default;
  };

  AtlasPacker(int width, int height, int padding);

  // Nothing when the picture no longer fits; the space left stays usable for smaller ones.
  std::optional<Position> Place(int width, int height);

 private:
  bool Fits(int x, int y, int width, int height) const;

  int width_;
  int height_;
  int padding_;
  int shelfX_;
  int shelfY_;
  int shelfHeight_ = 0;
};
