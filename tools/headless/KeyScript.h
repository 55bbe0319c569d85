// Key scripts: which keys are down in which frame.
//   F KEY down | F KEY up | F-G KEY   (held from frame F through frame G)
// KEY is a name (UP, RETURN, Z, ...) or a virtual-key code; '#' starts a comment.
#pragma once

#include <cstdint>
#include <istream>
#include <string>
#include <vector>

class KeyScript {
 public:
  // False with a message naming the line when a line cannot be read.
  bool Parse(std::istream& in, std::string& error);
  // The keyboard snapshot for a frame (bit 0x80 = down).
  void SnapshotForFrame(long frame, std::uint8_t (&state)[256]) const;

 private:
  struct Change {
    long frame;
    int key;
    bool down;
  };
  std::vector<Change> changes_;  // in the order written; later lines win within a frame
};
