// How two pictures of the same size differ: the pixels whose colour differs at all, and the
// largest difference in any colour channel (alpha is left out: the back buffer has none).
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

struct PictureDifference {
  long pixels = 0;
  int most = 0;
};

inline PictureDifference Compare(const std::vector<std::uint8_t>& a,
                                 const std::vector<std::uint8_t>& b) {
  PictureDifference difference;
  for (std::size_t i = 0; i + 3 < a.size() && i + 3 < b.size(); i += 4) {
    int largest = 0;
    for (int channel = 0; channel < 3; ++channel) {
      largest = std::max(largest, std::abs(int(a[i + channel]) - int(b[i + channel])));
    }
    difference.pixels += largest > 0;
    difference.most = std::max(difference.most, largest);
  }
  return difference;
}

// The same picture but for a step of rounding in a few places, where a program's arithmetic
// runs in another order: no channel off by more than one, at most one pixel in a hundred off.
inline bool SameButForRounding(const PictureDifference& d, std::size_t pictureBytes) {
  return d.most <= 1 && d.pixels * 100 <= long(pictureBytes / 4);
}
