// The effect pictures as the game reads them: written by the generator into the runnable folder
// at build time, loaded through the game's texture loader, and checked against the way the
// drawing code uses them — sheet windows, additive glows under the alpha test, BMPs without
// alpha. Written again into a folder of their own, they come out byte for byte the same.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Generators.h"
#include "TextPainter.h"
#include "pictures/Pictures.h"
#include "platform/image/ImageLoader.h"

namespace {

namespace fs = std::filesystem;

// The alpha test drops every pixel whose alpha is below this.
constexpr int kAlphaCut = 102;

fs::path WriteEffectsInto(const std::string& name) {
  const fs::path root = fs::temp_directory_path() / (name + "-" + std::to_string(getpid()));
  fs::remove_all(root);
  fs::create_directories(root / "Texture");
  TextPainter text;
  WriteEffectPictures({root, text});
  return root;
}

// One picture's own pixels, read through the game's loader.
class Picture {
 public:
  explicit Picture(const PaddedImage& image) : image_(image) {}
  int Width() const { return int(image_.width); }
  int Height() const { return int(image_.height); }
  const std::uint8_t* At(int x, int y) const {
    return &image_.rgba[(std::size_t(y) * image_.textureWidth + x) * 4];
  }
  int Alpha(int x, int y) const { return At(x, y)[3]; }
  // What the pixel adds to the screen when drawn additively, 0 to 255.
  float Light(int x, int y) const {
    const std::uint8_t* p = At(x, y);
    return std::max({p[0], p[1], p[2]}) * p[3] / 255.0f;
  }
  const PaddedImage& Image() const { return image_; }

 private:
  PaddedImage image_;
};

class EffectAssets : public ::testing::Test {
 protected:
  // The pack the build wrote: written once, not again for every test.
  static fs::path File(const std::string& name) {
    return fs::path(ORVANTE_RUN_DIR) / "Texture" / name;
  }

  static Picture Load(const std::string& name) {
    const auto image = LoadPaddedImage(File(name).string());
    EXPECT_TRUE(image) << name;
    return Picture(image ? *image : PaddedImage{});
  }
};

struct Size {
  const char* name;
  int width, height;
};

const Size kSizes[] = {
    {"Explode.png", 1024, 1024},     {"Explode2.png", 1024, 1024},
    {"Explode3.png", 1024, 1024},    {"Explode4.png", 1024, 1024},
    {"Explode5.png", 1024, 1024},    {"Explode6.png", 1024, 1024},
    {"beam.png", 128, 128},          {"beam2.png", 128, 128},
    {"BlueFlash.png", 256, 256},     {"BlueFlash2.png", 256, 256},
    {"OrangeBall.png", 256, 256},    {"GSmoke.png", 256, 256},
    {"GSmoke2.png", 256, 256},       {"light.png", 256, 256},
    {"YL.png", 128, 128},            {"RedBall.png", 256, 256},
    {"BlueRedBeam01.png", 256, 256}, {"BlueRedBeam.png", 128, 128},
    {"BlueRedBeam2.png", 128, 128},  {"Debug.png", 128, 128},
    {"WHITE_LASER.BMP", 128, 128},   {"laser.bmp", 128, 128},
    {"beam3.png", 32, 64},           {"BlueGreenBeam.png", 128, 256},
    {"BlueRedBeam5-2.png", 128, 256}, {"BlueRedBeam3.png", 128, 256},
    {"hadou.png", 256, 512},         {"RedsBeam.png", 125, 256},
};

bool PowerOfTwo(int n) { return n > 0 && (n & (n - 1)) == 0; }

TEST_F(EffectAssets, EveryFileExistsWithItsSize) {
  for (const Size& s : kSizes) {
    ASSERT_TRUE(fs::exists(File(s.name))) << s.name;
    const Picture p = Load(s.name);
    EXPECT_EQ(p.Width(), s.width) << s.name;
    EXPECT_EQ(p.Height(), s.height) << s.name;
  }
}

TEST_F(EffectAssets, QuadTexturesAreSquarePowersOfTwo) {
  for (const char* name : {"beam.png", "beam2.png", "BlueFlash.png", "BlueFlash2.png",
                           "OrangeBall.png", "GSmoke.png", "GSmoke2.png", "light.png", "YL.png",
                           "RedBall.png", "BlueRedBeam01.png", "BlueRedBeam.png",
                           "BlueRedBeam2.png", "Debug.png", "WHITE_LASER.BMP", "laser.bmp"}) {
    const Picture p = Load(name);
    EXPECT_EQ(p.Width(), p.Height()) << name;
    EXPECT_TRUE(PowerOfTwo(p.Width()) && p.Width() >= 64 && p.Width() <= 256) << name;
  }
}

// A sheet cell as the drawing code's texture window selects it: du = 1/8, dv = 1/rows of the
// loaded texture.
struct Cell {
  int x0, y0, width, height;
};

Cell SheetCell(const Picture& sheet, int rows, int frame) {
  const int w = int(sheet.Image().textureWidth) / 8, h = int(sheet.Image().textureHeight) / rows;
  return {(frame % 8) * w, (frame / 8) * h, w, h};
}

struct CellMeasure {
  int covered = 0;    // pixels at least a quarter opaque
  int lit = 0;        // pixels adding at least half brightness
  double light = 0;   // total light added
  double coveredBrightness = 0;
  float extentX = 0, extentY = 0;  // of lit-ish pixels from the centre, in quad units (−1 … 1)
};

CellMeasure Measure(const Picture& sheet, const Cell& c) {
  CellMeasure m;
  for (int y = c.y0; y < c.y0 + c.height; ++y) {
    for (int x = c.x0; x < c.x0 + c.width; ++x) {
      const float light = sheet.Light(x, y);
      m.light += light;
      if (sheet.Alpha(x, y) >= 64) {
        ++m.covered;
        const std::uint8_t* p = sheet.At(x, y);
        m.coveredBrightness += std::max({p[0], p[1], p[2]});
      }
      if (light >= 128) ++m.lit;
      if (light >= 40) {
        m.extentX = std::max(m.extentX, std::abs(2 * (x - c.x0 + 0.5f) / c.width - 1));
        m.extentY = std::max(m.extentY, std::abs(2 * (y - c.y0 + 0.5f) / c.height - 1));
      }
    }
  }
  return m;
}

double CellDifference(const Picture& sheet, const Cell& a, const Cell& b) {
  double sum = 0;
  for (int y = 0; y < a.height; ++y) {
    for (int x = 0; x < a.width; ++x) {
      const std::uint8_t* p = sheet.At(a.x0 + x, a.y0 + y);
      const std::uint8_t* q = sheet.At(b.x0 + x, b.y0 + y);
      for (int c = 0; c < 4; ++c) sum += std::abs(int(p[c]) - int(q[c]));
    }
  }
  return sum / (double(a.width) * a.height);
}

struct Sheet {
  const char* name;
  int rows;
};

const Sheet kSheets[] = {{"Explode.png", 8},  {"Explode2.png", 8}, {"Explode3.png", 8},
                         {"Explode4.png", 2}, {"Explode5.png", 2}, {"Explode6.png", 2}};

TEST_F(EffectAssets, EveryCellOfEverySheetHasContentAndDiffersFromTheNext) {
  for (const Sheet& s : kSheets) {
    const Picture sheet = Load(s.name);
    ASSERT_EQ(sheet.Width(), sheet.Height()) << s.name;
    ASSERT_TRUE(PowerOfTwo(sheet.Width())) << s.name;
    const int frames = 8 * s.rows;
    for (int f = 0; f < frames; ++f) {
      const Cell c = SheetCell(sheet, s.rows, f);
      const CellMeasure m = Measure(sheet, c);
      EXPECT_GE(m.covered, c.width * c.height / 400) << s.name << " frame " << f;
      EXPECT_GT(m.light / (c.width * c.height), 0.2) << s.name << " frame " << f;
      if (f + 1 < frames) {
        EXPECT_GT(CellDifference(sheet, c, SheetCell(sheet, s.rows, f + 1)), 0.5)
            << s.name << " frames " << f << " and " << f + 1;
      }
    }
  }
}

TEST_F(EffectAssets, NothingSpillsOverACellBorder) {
  for (const Sheet& s : kSheets) {
    const Picture sheet = Load(s.name);
    for (int f = 0; f < 8 * s.rows; ++f) {
      const Cell c = SheetCell(sheet, s.rows, f);
      int worst = 0;
      for (int x = c.x0; x < c.x0 + c.width; ++x) {
        worst = std::max({worst, sheet.Alpha(x, c.y0), sheet.Alpha(x, c.y0 + c.height - 1)});
      }
      for (int y = c.y0; y < c.y0 + c.height; ++y) {
        worst = std::max({worst, sheet.Alpha(c.x0, y), sheet.Alpha(c.x0 + c.width - 1, y)});
      }
      EXPECT_LE(worst, 8) << s.name << " frame " << f;
    }
  }
}

// A fireball: it starts small, swells, and at the end is thinning smoke; its fire burns out.
TEST_F(EffectAssets, ExplosionsGrowThenFade) {
  for (const char* name : {"Explode.png", "Explode2.png", "Explode3.png"}) {
    const Picture sheet = Load(name);
    std::vector<CellMeasure> m;
    for (int f = 0; f < 64; ++f) m.push_back(Measure(sheet, SheetCell(sheet, 8, f)));
    const auto widest = std::max_element(m.begin(), m.end(), [](auto& a, auto& b) {
      return a.covered < b.covered;
    });
    const int peak = int(widest - m.begin());
    EXPECT_GE(peak, 4) << name;
    EXPECT_LE(peak, 48) << name;
    EXPECT_LT(m.front().covered * 4, widest->covered) << name;
    EXPECT_LT(m.back().covered * 3, widest->covered) << name;

    const auto brightest = std::max_element(m.begin(), m.end(), [](auto& a, auto& b) {
      return a.lit < b.lit;
    });
    EXPECT_LE(brightest - m.begin(), 24) << name;
    EXPECT_GT(brightest->lit, 0) << name;
    EXPECT_LT(m.back().lit * 10, brightest->lit + 1) << name;

    const auto meanBrightness = [&](int f) { return m[f].coveredBrightness / m[f].covered; };
    EXPECT_GT(meanBrightness(2), 2 * meanBrightness(60)) << name;
  }
}

// The spark cells are four times taller than wide in the picture but shown on a square quad, so
// a round burst must be drawn four times taller than wide in the picture.
TEST_F(EffectAssets, SparksAreRoundOnTheQuadAndBurstOutwards) {
  for (const char* name : {"Explode4.png", "Explode5.png", "Explode6.png"}) {
    const Picture sheet = Load(name);
    std::vector<CellMeasure> m;
    for (int f = 0; f < 16; ++f) m.push_back(Measure(sheet, SheetCell(sheet, 2, f)));
    const CellMeasure& mid = m[6];
    ASSERT_GT(mid.extentY, 0) << name;
    EXPECT_GT(mid.extentX / mid.extentY, 0.7f) << name;
    EXPECT_LT(mid.extentX / mid.extentY, 1.4f) << name;
    EXPECT_GT(mid.extentX, m[0].extentX * 1.5f) << name;
    const auto brightest = std::max_element(m.begin(), m.end(), [](auto& a, auto& b) {
      return a.light < b.light;
    });
    EXPECT_LT(m.back().light * 4, brightest->light) << name;
  }
}

TEST_F(EffectAssets, BmpsAreOpaque24BitWithBlackForNothing) {
  for (const char* name : {"WHITE_LASER.BMP", "laser.bmp"}) {
    std::ifstream file(File(name), std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(file), {}};
    ASSERT_GT(bytes.size(), 54u) << name;
    EXPECT_EQ(bytes[0], 'B') << name;
    EXPECT_EQ(bytes[1], 'M') << name;
    EXPECT_EQ(int(static_cast<unsigned char>(bytes[28])), 24) << name;

    const Picture p = Load(name);
    float brightest = 0;
    for (int y = 0; y < p.Height(); ++y) {
      for (int x = 0; x < p.Width(); ++x) {
        ASSERT_EQ(p.Alpha(x, y), 255) << name;
        brightest = std::max(brightest, p.Light(x, y));
      }
    }
    EXPECT_GE(brightest, 150) << name;
    for (auto [x, y] : {std::pair{0, 0}, {p.Width() - 1, 0}, {0, p.Height() - 1},
                        {p.Width() - 1, p.Height() - 1}, {0, p.Height() / 2}}) {
      EXPECT_LE(p.Light(x, y), 3) << name << " " << x << "," << y;
    }
  }
}

// Glows drawn additively with the alpha test on: the test must only ever throw away pixels that
// had faded to nearly black, so that no hard rim shows where it cuts.
TEST_F(EffectAssets, AdditiveGlowsKeepTheirLightThroughTheAlphaTest) {
  for (const char* name :
       {"beam.png", "beam2.png", "BlueFlash.png", "BlueFlash2.png", "OrangeBall.png", "light.png",
        "YL.png", "RedBall.png", "BlueRedBeam01.png", "BlueRedBeam.png", "BlueRedBeam2.png",
        "beam3.png", "BlueGreenBeam.png", "BlueRedBeam3.png", "hadou.png", "RedsBeam.png"}) {
    const Picture p = Load(name);
    float peak = 0, droppedPeak = 0, rimPeak = 0, edgePeak = 0;
    int kept = 0;
    for (int y = 0; y < p.Height(); ++y) {
      for (int x = 0; x < p.Width(); ++x) {
        const float light = p.Light(x, y);
        peak = std::max(peak, light);
        if (x == 0 || y == 0 || x == p.Width() - 1 || y == p.Height() - 1) {
          edgePeak = std::max(edgePeak, light);
        }
        if (p.Alpha(x, y) < kAlphaCut) {
          droppedPeak = std::max(droppedPeak, light);
          continue;
        }
        ++kept;
        for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
          const int nx = x + dx, ny = y + dy;
          if (nx >= 0 && ny >= 0 && nx < p.Width() && ny < p.Height() &&
              p.Alpha(nx, ny) < kAlphaCut) {
            rimPeak = std::max(rimPeak, light);
          }
        }
      }
    }
    EXPECT_GE(peak, 200) << name;
    EXPECT_GE(kept, p.Width() * p.Height() / 50) << name;
    EXPECT_LE(droppedPeak, 0.06f * peak) << name;
    EXPECT_LE(rimPeak, 0.1f * peak) << name;
    EXPECT_LE(edgePeak, 0.1f * peak) << name;
  }
}

// The one bullet drawn with ordinary blending: a solid shell that the alpha test keeps whole.
TEST_F(EffectAssets, BlendedBulletIsASolidShellTheAlphaTestKeeps) {
  const Picture p = Load("BlueRedBeam5-2.png");
  double alphaKept = 0, alphaAll = 0;
  int kept = 0;
  for (int y = 0; y < p.Height(); ++y) {
    for (int x = 0; x < p.Width(); ++x) {
      alphaAll += p.Alpha(x, y);
      if (p.Alpha(x, y) < kAlphaCut) continue;
      alphaKept += p.Alpha(x, y);
      ++kept;
      EXPECT_GE(*std::max_element(p.At(x, y), p.At(x, y) + 3), 120) << x << "," << y;
    }
  }
  EXPECT_GE(kept, p.Width() * p.Height() / 10);
  EXPECT_GE(alphaKept, 0.95 * alphaAll);
}

// Smoke and cloud are drawn without the alpha test: soft in alpha, pale in colour.
TEST_F(EffectAssets, SmokeIsSoftAndPale) {
  for (const char* name : {"GSmoke.png", "GSmoke2.png"}) {
    const Picture p = Load(name);
    int soft = 0, solid = 0, edge = 0;
    double brightness = 0;
    for (int y = 0; y < p.Height(); ++y) {
      for (int x = 0; x < p.Width(); ++x) {
        const int a = p.Alpha(x, y);
        if (a > 10 && a < 200) ++soft;
        if (a >= 200) {
          ++solid;
          brightness += *std::max_element(p.At(x, y), p.At(x, y) + 3);
        }
        if (x == 0 || y == 0 || x == p.Width() - 1 || y == p.Height() - 1) edge = std::max(edge, a);
      }
    }
    EXPECT_GE(solid, p.Width() * p.Height() / 8) << name;
    EXPECT_GE(soft, p.Width() * p.Height() / 40) << name;
    EXPECT_GT(brightness / solid, 170) << name;
    EXPECT_EQ(edge, 0) << name;
  }
}

// The pictures drawn along a motion point their head up the picture: the widest part of the
// bright shape is in the upper half, and the glow with its tail is taller than that part is wide.
TEST_F(EffectAssets, ShotsFlyUpThePicture) {
  for (const char* name : {"beam3.png", "BlueGreenBeam.png", "BlueRedBeam5-2.png",
                           "BlueRedBeam3.png", "hadou.png", "RedsBeam.png", "BlueRedBeam01.png",
                           "BlueRedBeam.png"}) {
    const Picture p = Load(name);
    float peak = 0;
    for (int y = 0; y < p.Height(); ++y) {
      for (int x = 0; x < p.Width(); ++x) peak = std::max(peak, p.Light(x, y));
    }
    int widestRow = 0, widest = 0, tall = 0;
    for (int y = 0; y < p.Height(); ++y) {
      int width = 0;
      int faint = 0;
      for (int x = 0; x < p.Width(); ++x) {
        width += p.Light(x, y) >= 0.3f * peak;
        faint += p.Light(x, y) >= 0.1f * peak;
      }
      if (width > widest) widest = width, widestRow = y;
      tall += faint > 0;
    }
    EXPECT_GT(widest, 0) << name;
    EXPECT_LT(widestRow, p.Height() / 2) << name;
    EXPECT_GT(tall, widest) << name;
  }
}

TEST_F(EffectAssets, WritesTheSameBytesEveryTime) {
  const fs::path again = WriteEffectsInto("orvante-effects-again");
  const auto bytes = [](const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string{std::istreambuf_iterator<char>(in), {}};
  };
  std::size_t written = 0;
  for (const auto& entry : fs::directory_iterator(again / "Texture")) {
    const std::string name = entry.path().filename().string();
    EXPECT_TRUE(bytes(entry.path()) == bytes(File(name))) << name;
    ++written;
  }
  fs::remove_all(again);
  EXPECT_EQ(written, std::size(kSizes));
}

}  // namespace
