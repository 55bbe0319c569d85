// The headless game in a folder of a test's own: the asset folders of the runnable folder linked
// in, and the ranking's folder its own, so that a test's scores neither reach nor come from any
// other run. Pictures and state dumps come back for checking.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "platform/image/ImageLoader.h"

// An RGBA picture read from a PNG: a screenshot or one of the game's textures.
class Picture {
 public:
  static Picture Load(const std::string& path) {
    Picture p;
    if (auto image = LoadPaddedImage(path)) p.image_ = std::move(*image);
    return p;
  }
  // A picture already in memory, such as a screen read back: RGBA rows, top first.
  static Picture FromRgba(unsigned width, unsigned height, std::vector<std::uint8_t> rgba) {
    Picture p;
    p.image_ = PaddedImage{width, height, width, height, std::move(rgba)};
    return p;
  }
  bool Empty() const { return image_.width == 0; }
  int Width() const { return int(image_.width); }
  int Height() const { return int(image_.height); }
  const std::uint8_t* At(int x, int y) const {
    return &image_.rgba[(std::size_t(y) * image_.textureWidth + x) * 4];
  }
  int Luminance(int x, int y) const {
    const std::uint8_t* p = At(x, y);
    return (p[0] * 30 + p[1] * 59 + p[2] * 11) / 100;
  }
  // Mean luminance over a rectangle, every fourth pixel each way.
  double MeanLuminance(int left, int top, int right, int bottom) const {
    double sum = 0;
    int count = 0;
    for (int y = top; y < bottom; y += 4) {
      for (int x = left; x < right; x += 4) {
        sum += Luminance(x, y);
        ++count;
      }
    }
    return count ? sum / count : 0;
  }

 private:
  PaddedImage image_;
};

// How many of the texture's opaque texels (every third each way) the screenshot shows unchanged
// with the texture's top-left corner at (x, y), and how many were looked at.
struct Coverage {
  int matching = 0, opaque = 0;
  double Share() const { return opaque ? double(matching) / opaque : 0; }
};

inline Coverage Covers(const Picture& shot, const Picture& texture, int x, int y,
                       int tolerance = 3) {
  Coverage c;
  for (int ty = 0; ty < texture.Height(); ty += 3) {
    for (int tx = 0; tx < texture.Width(); tx += 3) {
      const int sx = x + tx, sy = y + ty;
      if (sx < 0 || sy < 0 || sx >= shot.Width() || sy >= shot.Height()) continue;
      const std::uint8_t* t = texture.At(tx, ty);
      if (t[3] != 255) continue;
      ++c.opaque;
      const std::uint8_t* s = shot.At(sx, sy);
      bool same = true;
      for (int i = 0; i < 3; ++i) same = same && std::abs(int(s[i]) - int(t[i])) <= tolerance;
      c.matching += same;
    }
  }
  return c;
}

// Mean difference per channel between two pictures over a rectangle, every second pixel.
inline double MeanDifference(const Picture& a, const Picture& b, int left, int top, int right,
                             int bottom) {
  double sum = 0;
  int count = 0;
  for (int y = top; y < bottom; y += 2) {
    for (int x = left; x < right; x += 2) {
      for (int i = 0; i < 3; ++i) sum += std::abs(int(a.At(x, y)[i]) - int(b.At(x, y)[i]));
      count += 3;
    }
  }
  return count ? sum / count : 0;
}

class GameFolder {
 public:
  GameFolder() {
    namespace fs = std::filesystem;
    const fs::path run(ORVANTE_RUN_DIR);
    for (const char* asset : {"Texture", "X_File", "Sound", "Effect", "Replays"}) {
      fs::create_directory_symlink(run / asset, folder_.Path() / asset);
    }
    fs::create_directories(folder_.Path() / "Data");
    fs::create_directory_symlink(run / "Data/MapData", folder_.Path() / "Data/MapData");
  }

  // Makes an asset folder ("Sound", "Data/MapData") a copy of the game's own instead of a link
  // to it, so that a test may damage a file in it; gives the copy's path.
  std::filesystem::path OwnFolder(const std::string& name) {
    namespace fs = std::filesystem;
    const fs::path folder = folder_.Path() / name;
    fs::remove(folder);
    fs::copy(fs::path(ORVANTE_RUN_DIR) / name, folder, fs::copy_options::recursive);
    return folder;
  }

  // The runner's exit status, started in the folder so that the pictures and dumps it is told
  // to write by name land there; what it printed is in Output().
  int Run(const std::string& arguments) {
    const std::string folder = folder_.Path().string();
    const std::string command = "cd '" + folder + "' && " + ORVANTE_HEADLESS + " --data '" +
                                folder + "' " + arguments + " > out.txt 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  // The same on the device that draws nothing, for what only reads the state and the files: the
  // same game, played at the processor's pace.
  int RunUndrawn(const std::string& arguments) { return Run("--no-drawing " + arguments); }
  // The game itself, started from the folder with a home there and its data there, silent; its
  // exit status, and what it said in game.txt. SDL's dummy video driver has no windows: a box the
  // game shows is answered at once.
  int RunGame(const std::string& driver, const std::string& arguments) const {
    const std::string folder = folder_.Path().string();
    const std::string command =
        "cd '" + folder + "' && env HOME='" + folder + "/home' XDG_DATA_HOME='" + folder +
        "/home/data' XDG_CONFIG_HOME='" + folder + "/home/config' ORVANTE_DATA='" + folder +
        "' SDL_VIDEODRIVER=" + driver + " SDL_AUDIODRIVER=dummy " + ORVANTE_GAME + " --window " +
        arguments + " > game.txt 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::string Read(const std::string& name) const {
    std::ifstream in(folder_ / name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  std::string Output() const { return Read("out.txt"); }
  std::string Path(const std::string& name) const { return folder_ / name; }
  Picture Shot(const std::string& name) const { return Picture::Load(Path(name)); }
  // A key script of the given lines.
  std::string Script(const std::string& name, const std::string& lines) const {
    std::ofstream(Path(name)) << lines;
    return Path(name);
  }

  const std::filesystem::path& Folder() const { return folder_.Path(); }

 private:
  TempFolder folder_;
};

inline Picture GameTexture(const std::string& name) {
  return Picture::Load(std::string(ORVANTE_RUN_DIR) + "/Texture/" + name);
}

// A whole number the state dump gives a name, at the top level: "\n  \"Name\": value".
inline long DumpNumber(const std::string& dump, const std::string& name) {
  const std::string key = "\n  \"" + name + "\": ";
  const auto at = dump.find(key);
  if (at == std::string::npos) {
    ADD_FAILURE() << name << " is not in the dump";
    return -999999;
  }
  return std::strtol(dump.c_str() + at + key.size(), nullptr, 10);
}

// A top-level array of whole numbers in the dump: "\n  \"Name\": [a,b,...]".
inline std::vector<long> DumpNumbers(const std::string& dump, const std::string& name) {
  std::vector<long> values;
  const std::string key = "\n  \"" + name + "\": [";
  const auto at = dump.find(key);
  if (at == std::string::npos) {
    ADD_FAILURE() << name << " is not in the dump";
    return values;
  }
  const char* p = dump.c_str() + at + key.size();
  while (*p && *p != ']') {
    char* end = nullptr;
    values.push_back(std::strtol(p, &end, 10));
    p = *end == ',' ? end + 1 : end;
  }
  return values;
}

// A whole number inside a record of the dump: "\"Record\": {... \"field\": value".
inline long RecordNumber(const std::string& dump, const std::string& record,
                         const std::string& field) {
  const auto at = dump.find("\n  \"" + record + "\": {");
  const std::string key = "\"" + field + "\": ";
  const auto in = at == std::string::npos ? at : dump.find(key, at);
  if (in == std::string::npos) {
    ADD_FAILURE() << record << "." << field << " is not in the dump";
    return -999999;
  }
  return std::strtol(dump.c_str() + in + key.size(), nullptr, 10);
}

// The 32-bit little-endian integer at a byte offset of a file's bytes, as the ranking file holds
// its fields.
inline std::int32_t LittleEndianAt(const std::string& bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = value << 8 | static_cast<std::uint8_t>(bytes[at + i]);
  return static_cast<std::int32_t>(value);
}

// The options that skip the intro: the menu is live from the first frame, its music on.
inline const char* kMenuLive =
    "--set IntroStep=3 --set IntroCoverAlpha=0 --set IntroLogoAlpha=0 --set TitleMusicOn=1";
