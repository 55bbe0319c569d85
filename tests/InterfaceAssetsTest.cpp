// The interface pictures as the generator writes them and the game's texture loader reads them:
// their sizes, and what the drawing code reads from each (digit cells, gauge windows, the boss
// bar's scrolling window, the logo's corner, the toon ramp).
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>

#include "Generators.h"
#include "TextPainter.h"
#include "pictures/Pictures.h"
#include "platform/image/ImageLoader.h"

namespace {

namespace fs = std::filesystem;

struct Pixel {
  int r, g, b, a;
  float Luminance() const { return (0.2126f * r + 0.7152f * g + 0.0722f * b) / 255.0f; }
};

// One picture as loaded, read in its own pixels.
class Picture {
 public:
  explicit Picture(PaddedImage image) : image_(std::move(image)) {}
  int Width() const { return int(image_.width); }
  int Height() const { return int(image_.height); }
  Pixel At(int x, int y) const {
    const std::uint8_t* p = &image_.rgba[(std::size_t(y) * image_.textureWidth + x) * 4];
    return {p[0], p[1], p[2], p[3]};
  }
  // Pixels of the rectangle [x0, x1) × [y0, y1) with alpha at least `alpha`.
  int Count(int x0, int y0, int x1, int y1, int alpha) const {
    int n = 0;
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) n += At(x, y).a >= alpha;
    }
    return n;
  }

 private:
  PaddedImage image_;
};

// The pictures the build wrote into the runnable folder: written once, not again for every test.
class InterfaceAssets : public ::testing::Test {
 protected:
  static Picture Load(const std::string& name) {
    auto image = LoadPaddedImage((fs::path(ORVANTE_RUN_DIR) / "Texture" / name).string());
    if (!image) {
      ADD_FAILURE() << name << " did not load";
      return Picture(PaddedImage{});
    }
    return Picture(std::move(*image));
  }
};

// Written again into a folder of their own, the pictures are the build's byte for byte, and the
// effect pictures' Debug.png is not among them.
TEST(InterfaceAssetsWritten, AreTheBuildsPicturesAndNoOthers) {
  const fs::path root =
      fs::temp_directory_path() / ("orvante-interface-" + std::to_string(getpid()));
  fs::remove_all(root);
  fs::create_directories(root / "Texture");
  TextPainter text;
  WriteInterfacePictures(AssetTarget{root, text});
  const auto bytes = [](const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string{std::istreambuf_iterator<char>(in), {}};
  };
  int written = 0;
  for (const auto& entry : fs::directory_iterator(root / "Texture")) {
    const std::string name = entry.path().filename().string();
    EXPECT_TRUE(bytes(entry.path()) == bytes(fs::path(ORVANTE_RUN_DIR) / "Texture" / name)) << name;
    ++written;
  }
  EXPECT_GT(written, 30);
  EXPECT_FALSE(fs::exists(root / "Texture" / "Debug.png"))
      << "Debug.png belongs to the effect pictures";
  fs::remove_all(root);
}

TEST_F(InterfaceAssets, EveryPictureHasTheSizeTheDrawingCodeReads) {
  const std::map<std::string, std::pair<int, int>> sizes = {
      {"title.png", {800, 600}},       {"load.png", {800, 600}},
      {"titleload.png", {800, 600}},   {"titlerogo.png", {800, 600}},
      {"rankback.png", {800, 600}},    {"Start.png", {256, 128}},
      {"Option.png", {256, 128}},      {"Rank.png", {256, 128}},
      {"End.png", {256, 128}},         {"pause.png", {256, 64}},
      {"continue.png", {256, 64}},     {"ender.png", {256, 64}},
      {"clear.png", {400, 128}},       {"gameover.png", {400, 128}},
      {"GameStart.png", {512, 128}},   {"SelectJiki1.png", {443, 103}},
      {"SelectJiki2.png", {463, 103}}, {"rankwaku.png", {561, 50}},
      {"JikiRank.png", {200, 40}},     {"Jiki2Rank.png", {200, 40}},
      {"back.png", {175, 600}},        {"GwakuK2.png", {175, 600}},
      {"score.png", {75, 25}},         {"life.png", {107, 25}},
      {"icbm.png", {73, 25}},          {"lifeicon.png", {32, 32}},
      {"bomicon.png", {32, 32}},       {"Number.png", {200, 30}},
      {"gage.png", {30, 200}},         {"gage2.png", {30, 200}},
      {"gage3.png", {30, 200}},        {"gage4.png", {30, 200}},
      {"bimu.png", {32, 256}},         {"bar_back2.png", {400, 30}},
      {"bar_back1.png", {400, 30}},    {"bar.png", {800, 30}},
  };
  for (const auto& [name, size] : sizes) {
    const Picture p = Load(name);
    EXPECT_EQ(p.Width(), size.first) << name;
    EXPECT_EQ(p.Height(), size.second) << name;
    // Nothing is blank: every picture shows something where it is drawn.
    if (p.Width() > 0) {
      EXPECT_GT(p.Count(0, 0, p.Width(), p.Height(), 102), 0) << name;
    }
  }
  // The effect reads the ramp as a whole texture, so it must not be padded.
  const Picture toon = Load("Toon.png");
  EXPECT_EQ(NextPowerOfTwo(toon.Width()), unsigned(toon.Width()));
  EXPECT_EQ(NextPowerOfTwo(toon.Height()), unsigned(toon.Height()));
}

TEST_F(InterfaceAssets, DigitCellsEachHoldOneDistinctDigit) {
  const Picture digits = Load("Number.png");
  ASSERT_EQ(digits.Width(), 200);
  for (int d = 0; d < 10; ++d) {
    const int x0 = 20 * d;
    // Plenty of solid, bright ink, drawn either additively or blended.
    int ink = 0;
    for (int y = 0; y < 30; ++y) {
      for (int x = x0; x < x0 + 20; ++x) ink += digits.At(x, y).a >= 200 && digits.At(x, y).Luminance() > 0.6f;
    }
    EXPECT_GT(ink, 40) << "digit " << d;
    // No bright ink in the cell's edge columns (a dark rim may reach them), so neighbouring
    // digits never run together.
    for (int y = 0; y < 30; ++y) {
      for (int x : {x0, x0 + 19}) {
        EXPECT_FALSE(digits.At(x, y).a >= 102 && digits.At(x, y).Luminance() > 0.3f)
            << "digit " << d << " at " << x << "," << y;
      }
    }
  }
  for (int a = 0; a < 10; ++a) {
    for (int b = a + 1; b < 10; ++b) {
      int differing = 0;
      for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 20; ++x) {
          differing += std::abs(digits.At(20 * a + x, y).a - digits.At(20 * b + x, y).a) > 128;
        }
      }
      EXPECT_GT(differing, 25) << "digits " << a << " and " << b << " look alike";
    }
  }
}

TEST_F(InterfaceAssets, GaugeFillsAreSolidWhereverTheScrollingWindowFalls) {
  // The fill is read from rows scroll … twice the gauge, anywhere in 0 … 199, across the tube
  // that the frame leaves open.
  for (const char* name : {"gage2.png", "gage4.png"}) {
    const Picture fill = Load(name);
    for (int y = 0; y < 200; ++y) EXPECT_EQ(fill.Count(3, y, 27, y + 1, 250), 24) << name << " row " << y;
  }
  const Picture back = Load("gage3.png");
  EXPECT_EQ(back.Count(0, 0, 30, 200, 200), 30 * 200);
  // The frame: a solid rim round a tube the fill shows through.
  const Picture frame = Load("gage.png");
  for (int y = 0; y < 200; ++y) {
    EXPECT_GE(frame.At(0, y).a, 200) << y;
    EXPECT_GE(frame.At(29, y).a, 200) << y;
    if (y >= 3 && y < 197) {
      EXPECT_LT(frame.At(15, y).a, 128) << y;
    }
  }
  EXPECT_EQ(frame.Count(0, 0, 30, 1, 200), 30);
  EXPECT_EQ(frame.Count(0, 199, 30, 200, 200), 30);
  // The label beside it covers the gauge's height.
  const Picture label = Load("bimu.png");
  EXPECT_GT(label.Count(0, 0, 32, 100, 200), 400);
  EXPECT_GT(label.Count(0, 100, 32, 200, 200), 400);
}

TEST_F(InterfaceAssets, BossBarJoinsUpAsItsWindowScrolls) {
  const Picture bar = Load("bar.png");
  ASSERT_EQ(bar.Width(), 800);
  // Any 400-wide window from 0 … 400 on is solid in every row, and the picture repeats every
  // 400 pixels so that the jump of the scroll from 0 back to 400 cannot be seen.
  EXPECT_EQ(bar.Count(0, 0, 800, 30, 255), 800 * 30);
  for (int y = 0; y < 30; ++y) {
    for (int x = 0; x < 400; ++x) {
      const Pixel a = bar.At(x, y), b = bar.At(x + 400, y);
      ASSERT_TRUE(a.r == b.r && a.g == b.g && a.b == b.b) << x << "," << y;
    }
  }
  // The bar moves, so it is not one flat colour along its length.
  int changes = 0;
  for (int x = 1; x < 400; ++x) changes += bar.At(x, 15).g != bar.At(x - 1, 15).g;
  EXPECT_GT(changes, 20);
  // Behind it a channel over the whole width; on top a rim that leaves the bar's middle open.
  const Picture channel = Load("bar_back2.png");
  EXPECT_EQ(channel.Count(0, 0, 400, 30, 102), 400 * 30);
  const Picture rim = Load("bar_back1.png");
  EXPECT_EQ(rim.Count(0, 0, 400, 2, 200), 800);
  EXPECT_EQ(rim.Count(0, 28, 400, 30, 200), 800);
  EXPECT_EQ(rim.Count(6, 15, 394, 16, 128), 0);
}

TEST_F(InterfaceAssets, ToonRampRunsFromDarkToLightInFlatBands) {
  const Picture toon = Load("Toon.png");
  ASSERT_GT(toon.Width(), 0);
  const int row = toon.Height() / 2;
  float previous = -1;
  int bands = 0;
  for (int x = 0; x < toon.Width(); ++x) {
    const Pixel p = toon.At(x, row);
    EXPECT_EQ(p.a, 255) << x;
    EXPECT_GE(p.Luminance(), previous) << "the ramp darkens at " << x;
    bands += p.Luminance() != previous;
    previous = p.Luminance();
  }
  EXPECT_LT(toon.At(0, row).Luminance(), 0.45f);
  EXPECT_GT(toon.At(toon.Width() - 1, row).Luminance(), 0.95f);
  EXPECT_GE(bands, 3);
  EXPECT_LE(bands, 6) << "a toon ramp has a few flat bands, not a gradient";
  // Dark blue-grey, not black: blue above red.
  EXPECT_GT(toon.At(0, row).b, toon.At(0, row).r);
}

TEST_F(InterfaceAssets, LogoStaysInTheCornerTheTitleDrawsIt) {
  const Picture logo = Load("titlerogo.png");
  ASSERT_EQ(logo.Width(), 800);
  EXPECT_GT(logo.Count(0, 0, 512, 256, 200), 5000);
  EXPECT_EQ(logo.Count(512, 0, 800, 600, 1), 0);
  EXPECT_EQ(logo.Count(0, 256, 512, 600, 1), 0);
}

TEST_F(InterfaceAssets, CoversAndPanelsAreOpaque) {
  // The cover hides the whole screen; its top-left 400 × 400 is the panel of the end screens.
  for (const char* name : {"titleload.png", "title.png", "rankback.png", "back.png"}) {
    const Picture p = Load(name);
    EXPECT_EQ(p.Count(0, 0, p.Width(), p.Height(), 255), p.Width() * p.Height()) << name;
  }
  // The loading picture is drawn 35 pixels up over black: its foot fades into that black.
  const Picture load = Load("load.png");
  for (int x = 0; x < 800; x += 50) EXPECT_LT(load.At(x, 599).Luminance(), 0.02f) << x;
}

TEST_F(InterfaceAssets, MenuItemsFitTheirSpacingOnTheTitle) {
  // Drawn at 0.7 scale 67.2 pixels apart, so each item's ink must stay within 96 of its rows.
  for (const char* name : {"Start.png", "Option.png", "Rank.png", "End.png"}) {
    const Picture p = Load(name);
    int top = p.Height(), bottom = 0;
    for (int y = 0; y < p.Height(); ++y) {
      if (p.Count(0, y, p.Width(), y + 1, 1) > 0) top = std::min(top, y), bottom = y + 1;
    }
    EXPECT_LE(bottom - top, 96) << name;
  }
}

TEST_F(InterfaceAssets, SidePanelGlowLightsItsInnerEdge) {
  // Added over the left panel, whose edge at x 175 borders the play area.
  const Picture glow = Load("GwakuK2.png");
  for (int y = 0; y < 600; y += 25) EXPECT_GT(glow.At(171, y).a, 100) << y;
  // and it leaves most of the panel to show through.
  EXPECT_LT(glow.Count(0, 0, 175, 600, 128), 175 * 600 / 4);
}

}  // namespace
