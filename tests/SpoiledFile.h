// The ways a file the game reads can come to it damaged, done to a copy of one of its files.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

enum class Damage {
  Missing,
  Empty,
  Truncated,   // cut in the middle, its header whole
  Garbage,     // 3000 bytes of noise in its place
  Scrambled,   // noise of the file's own length
  Lengthened,  // eight bytes more at its end
};

inline std::vector<std::uint8_t> Noise(std::size_t count) {
  std::minstd_rand noise(3000);
  std::vector<std::uint8_t> bytes(count);
  for (auto& byte : bytes) byte = static_cast<std::uint8_t>(noise() >> 8);
  return bytes;
}

inline void WriteBytes(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes,
                       std::ios::openmode mode = std::ios::trunc) {
  std::ofstream out(file, std::ios::binary | mode);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

inline void Spoil(const std::filesystem::path& file, Damage damage) {
  namespace fs = std::filesystem;
  switch (damage) {
    case Damage::Missing:
      fs::remove(file);
      break;
    case Damage::Empty:
      fs::resize_file(file, 0);
      break;
    case Damage::Truncated:
      fs::resize_file(file, fs::file_size(file) / 2);
      break;
    case Damage::Garbage:
      WriteBytes(file, Noise(3000));
      break;
    case Damage::Scrambled:
      WriteBytes(file, Noise(fs::file_size(file)));
      break;
    case Damage::Lengthened:
      WriteBytes(file, Noise(8), std::ios::app);
      break;
  }
}
