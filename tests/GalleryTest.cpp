// The asset gallery over a small hand-made asset folder: a few pictures and two models of our
// own. The folder and the gallery stay in the build tree (gallery-fixture/) to be looked at.
#include <gtest/gtest.h>
#include <stb_image.h>
#include <stb_image_write.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A picture painted pixel by pixel, then written as a PNG.
struct Canvas {
  int width, height;
  std::vector<unsigned char> rgba;

  Canvas(int w, int h) : width(w), height(h), rgba(std::size_t(w) * h * 4, 0) {}
  void Set(int x, int y, unsigned r, unsigned g, unsigned b, unsigned a) {
    unsigned char* p = &rgba[(std::size_t(y) * width + x) * 4];
    p[0] = r, p[1] = g, p[2] = b, p[3] = a;
  }
  void Png(const fs::path& path) const {
    stbi_write_png(path.string().c_str(), width, height, 4, rgba.data(), width * 4);
  }
};

// A dusk sky with a pale ring in the middle: the loading picture.
void WriteLoadingPicture(const fs::path& path) {
  Canvas p(800, 600);
  for (int y = 0; y < 600; ++y) {
    for (int x = 0; x < 800; ++x) {
      const double ring = std::abs(std::hypot(x - 400.0, y - 300.0) - 150.0);
      const unsigned glow = ring < 12 ? unsigned(220 - ring * 10) : 0;
      p.Set(x, y, std::min(255u, 20 + y / 8 + glow), std::min(255u, 30 + y / 6 + glow),
            std::min(255u, 70 + y / 5 + glow / 2), 255);
    }
  }
  p.Png(path);
}

// Ten 20 × 30 cells, cell k holding k + 1 bars: a stand-in digit strip that tells cells apart.
void WriteDigitStrip(const fs::path& path) {
  Canvas p(200, 30);
  for (int k = 0; k < 10; ++k) {
    for (int bar = 0; bar <= k; ++bar) {
      for (int y = 4; y < 26; ++y) p.Set(k * 20 + 1 + bar * 2 - (bar > 8 ? 1 : 0), y, 255, 230, 120, 255);
    }
  }
  p.Png(path);
}

// A soft round glow with colour in the fade, for additive drawing.
void WriteGlow(const fs::path& path, int size, bool bmp) {
  Canvas p(size, size);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const double d = std::hypot(x - size / 2.0 + 0.5, y - size / 2.0 + 0.5) / (size / 2.0);
      const double f = std::max(0.0, 1.0 - d);
      p.Set(x, y, unsigned(120 * f), unsigned(200 * f), unsigned(255 * f), unsigned(255 * f));
    }
  }
  if (bmp) {
    stbi_write_bmp(path.string().c_str(), size, size, 4, p.rgba.data());
  } else {
    p.Png(path);
  }
}

// A small fighter, nose up the screen (+y), top toward the camera (−z): a pointed hull, swept
// wings and two engine pods, in three materials, flat-shaded.
std::string Fighter() {
  struct V {
    double x, y, z;
  };
  const V v[] = {{0, 1.8, 0},       {-0.4, -0.6, 0},   {0, -0.6, -0.35}, {0.4, -0.6, 0},
                 {0, -0.6, 0.25},   {0, -1.6, 0},      {-0.3, 0.2, 0},   {-1.5, -1.0, 0},
                 {-0.3, -0.9, 0},   {0.3, 0.2, 0},     {1.5, -1.0, 0},   {0.3, -0.9, 0},
                 {-0.5, -1.6, -0.15}, {0.5, -1.6, -0.15}, {-0.5, -1.0, -0.15}, {0.5, -1.0, -0.15}};
  const int f[][3] = {{0, 2, 1},  {0, 3, 2},  {0, 4, 3},   {0, 1, 4},  {5, 1, 2},  {5, 2, 3},
                      {5, 3, 4},  {5, 4, 1},  {6, 8, 7},   {6, 7, 8},  {9, 10, 11}, {9, 11, 10},
                      {14, 1, 12}, {15, 13, 3}};
  const int materials[] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2};
  std::ostringstream x;
  x << "xof 0302txt 0032\nFrame Fighter {\nMesh Hull {\n" << std::size(v) << ";\n";
  for (std::size_t i = 0; i < std::size(v); ++i) {
    x << v[i].x << ';' << v[i].y << ';' << v[i].z << (i + 1 < std::size(v) ? ";,\n" : ";;\n");
  }
  x << std::size(f) << ";\n";
  for (std::size_t i = 0; i < std::size(f); ++i) {
    x << "3;" << f[i][0] << ',' << f[i][1] << ',' << f[i][2] << (i + 1 < std::size(f) ? ";,\n" : ";;\n");
  }
  // One normal a face, facing the side its corners wind clockwise toward.
  x << "MeshNormals {\n" << std::size(f) << ";\n";
  for (std::size_t i = 0; i < std::size(f); ++i) {
    const V& a = v[f[i][0]], & b = v[f[i][1]], & c = v[f[i][2]];
    const double ux = b.x - a.x, uy = b.y - a.y, uz = b.z - a.z;
    const double wx = c.x - a.x, wy = c.y - a.y, wz = c.z - a.z;
    double nx = uy * wz - uz * wy, ny = uz * wx - ux * wz, nz = ux * wy - uy * wx;
    const double length = std::sqrt(nx * nx + ny * ny + nz * nz);
    x << nx / length << ';' << ny / length << ';' << nz / length
      << (i + 1 < std::size(f) ? ";,\n" : ";;\n");
  }
  x << std::size(f) << ";\n";
  for (std::size_t i = 0; i < std::size(f); ++i) {
    x << "3;" << i << ',' << i << ',' << i << (i + 1 < std::size(f) ? ";,\n" : ";;\n");
  }
  x << "}\nMeshMaterialList { 3; " << std::size(f) << ";\n";
  for (std::size_t i = 0; i < std::size(f); ++i) {
    x << materials[i] << (i + 1 < std::size(f) ? ",\n" : ";;\n");
  }
  x << "Material { 0.55;0.62;0.75;1.0;; 20.0; 0.8;0.8;0.9;; 0.0;0.0;0.0;; }\n"
       "Material { 0.15;0.35;0.85;1.0;; 10.0; 0.3;0.3;0.3;; 0.0;0.0;0.0;; }\n"
       "Material { 1.0;1.0;1.0;1.0;; 5.0; 0.0;0.0;0.0;; 0.3;0.3;0.4;;\n"
       "  TextureFilename { \"Texture/BlueFlash.png\"; } }\n}\n"
       "MeshTextureCoords { " << std::size(v) << ";\n";
  for (std::size_t i = 0; i < std::size(v); ++i) {
    x << (v[i].x + 1.5) / 3 << ';' << (1.8 - v[i].y) / 3.4 << (i + 1 < std::size(v) ? ";,\n" : ";;\n");
  }
  x << "}\n}\n}\n";
  return x.str();
}

// A sphere of radius 1 in 12 × 8 facets; on a unit sphere each point is its own normal.
std::string Sphere() {
  const int slices = 12, stacks = 8;
  std::ostringstream x;
  auto points = [&] {
    x << (slices + 1) * (stacks + 1) << ";\n";
    for (int j = 0; j <= stacks; ++j) {
      for (int i = 0; i <= slices; ++i) {
        const double a = 2 * M_PI * i / slices, b = M_PI * j / stacks;
        x << std::sin(b) * std::cos(a) << ';' << std::cos(b) << ';' << std::sin(b) * std::sin(a)
          << ((i == slices && j == stacks) ? ";;\n" : ";,\n");
      }
    }
  };
  auto faces = [&] {
    x << slices * stacks << ";\n";
    for (int j = 0; j < stacks; ++j) {
      for (int i = 0; i < slices; ++i) {
        const int k = j * (slices + 1) + i;
        x << "4;" << k << ',' << k + 1 << ',' << k + slices + 2 << ',' << k + slices + 1
          << ((i == slices - 1 && j == stacks - 1) ? ";;\n" : ";,\n");
      }
    }
  };
  x << "xof 0302txt 0032\nMesh Sphere {\n";
  points();
  faces();
  x << "MeshNormals {\n";
  points();
  faces();
  x << "}\nMeshMaterialList { 1; 1; 0;; Material { 1.0;0.3;0.2;0.6;; 8.0; 1;1;1;; 0;0;0;; } }\n}\n";
  return x.str();
}

class Gallery : public ::testing::Test {
 protected:
  void SetUp() override {
    // A folder of each test's own, since tests run side by side.
    root = fs::path(ORVANTE_BUILD_DIR) / "gallery-fixture" /
           ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::remove_all(root);
    fs::create_directories(root / "data/Texture");
    fs::create_directories(root / "data/X_File");
    const fs::path data = root / "data";
    WriteLoadingPicture(data / "Texture/load.png");
    WriteDigitStrip(data / "Texture/Number.png");
    WriteGlow(data / "Texture/BlueFlash.png", 64, false);
    WriteGlow(data / "Texture/WHITE_LASER.BMP", 32, true);
    std::ofstream(data / "X_File/Jiki.x") << Fighter();
    std::ofstream(data / "X_File/que.x") << Sphere();
    std::ofstream(data / "X_File/base.x") << "xof 0302txt 0032\nMesh { 3; 0;0;0;, 1;";  // cut short
    // The game's own toon shading, without which it does not start.
    fs::create_directory_symlink(fs::path(ORVANTE_RUN_DIR) / "Effect", data / "Effect");
  }

  static int Run(const std::string& args) {
    const int status = std::system((std::string(ORVANTE_HEADLESS) + " " + args).c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  static std::vector<unsigned char> Load(const fs::path& path, int& w, int& h) {
    int channels = 0;
    unsigned char* p = stbi_load(path.string().c_str(), &w, &h, &channels, 4);
    std::vector<unsigned char> rgba;
    if (p) rgba.assign(p, p + std::size_t(w) * h * 4);
    stbi_image_free(p);
    return rgba;
  }

  fs::path root;
};

TEST_F(Gallery, WritesEveryLoadedSlotAndALabelledContactSheet) {
  const fs::path out = root / "gallery";
  ASSERT_EQ(Run("--data " + (root / "data").string() + " --gallery " + out.string()), 0);

  for (const char* name : {"texture-08.png", "texture-44.png", "texture-45.png",
                           "texture-54.png", "mesh-25.png", "mesh-45.png", "contact.png"}) {
    EXPECT_TRUE(fs::exists(out / name)) << name;
  }
  EXPECT_FALSE(fs::exists(out / "mesh-10.png"));  // the cut-short model left its slot empty
  EXPECT_FALSE(fs::exists(out / "texture-00.png"));

  int w = 0, h = 0;
  const auto loading = Load(out / "texture-44.png", w, h);
  EXPECT_EQ(w, 1024);
  EXPECT_EQ(h, 1024);
  EXPECT_EQ(loading[(std::size_t(599) * 1024 + 799) * 4 + 3], 255);  // the picture
  EXPECT_EQ(loading[(std::size_t(600) * 1024 + 800) * 4 + 3], 0);    // the padding

  // The models fill the middle of their pictures and leave the corners to the background.
  for (const char* name : {"mesh-25.png", "mesh-45.png"}) {
    const auto mesh = Load(out / name, w, h);
    ASSERT_EQ(w, 400) << name;
    const unsigned char* corner = &mesh[0];
    int differing = 0;
    for (int y = 150; y < 250; ++y) {
      for (int x = 150; x < 250; ++x) {
        differing += std::memcmp(&mesh[(std::size_t(y) * w + x) * 4], corner, 3) != 0;
      }
    }
    EXPECT_GT(differing, 2000) << name;
  }

  const auto contact = Load(out / "contact.png", w, h);
  EXPECT_EQ(w, 8 * 160);
  EXPECT_EQ(h, 194);  // six tiles: one row
}

}  // namespace

namespace {

TEST_F(Gallery, LoadingPictureIsShotZeroRaisedBy35Pixels) {
  const fs::path shot = root / "loading.png";
  ASSERT_EQ(Run("--data " + (root / "data").string() + " --shot 0:" + shot.string()), 0);
  int w = 0, h = 0;
  const auto pixels = Load(shot, w, h);
  ASSERT_EQ(w, 800);
  ASSERT_EQ(h, 600);
  auto at = [&](int x, int y) { return &pixels[(std::size_t(y) * 800 + x) * 4]; };
  // Picture row 335 (the bottom of the ring at x 400) shows on screen row 300.
  EXPECT_GT(at(400, 449 - 35)[0], 150);
  EXPECT_LT(at(400, 300)[0], 120);
  // Picture row 0 is off the top; the bottom 35 rows are the black clear.
  EXPECT_EQ(at(10, 599)[0] | at(10, 599)[1] | at(10, 599)[2], 0);
  EXPECT_EQ(at(10, 565)[0] | at(10, 565)[2], 0);
  EXPECT_GT(at(10, 564)[2], 60);
}

}  // namespace
