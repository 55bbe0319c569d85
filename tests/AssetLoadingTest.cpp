/*
 * Checks how pictures and models reach the renderer: pictures are decoded into RGBA padded out to
 * power-of-two sides, text model files become mesh slots with their materials, textures and
 * subsets, and the texture and mesh catalogues fill their slots. Each test that touches files
 * builds an AssetFolder first, which makes a private folder the working directory. The loaders'
 * relative paths, such as "Texture/green.png", then resolve inside that folder. Tests on the
 * GlTest fixture use its graphics object and device, while the plain TEST cases need neither.
 */
#include <stb_image_write.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "GlTestSupport.h"
#include "gfx/Catalogue.h"
#include "platform/image/ImageFile.h"
#include "platform/image/ImageLoader.h"

namespace {

namespace fs = std::filesystem;

// A folder laid out like the runnable folder, entered for the length of a test.
class AssetFolder {
 public:
  // The process id keeps test processes running side by side apart. remove_all clears whatever an
  // earlier run with the same id left behind. The two subfolders match the prefixes every loader
  // path here uses.
  AssetFolder() : dir_(fs::temp_directory_path() / ("orvante-assets-" + std::to_string(getpid()))) {
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "Texture");
    fs::create_directories(dir_ / "X_File");
    previous_ = fs::current_path();
    // previous_ is saved before the switch because the destructor returns to it.
    fs::current_path(dir_);
  }
  ~AssetFolder() {
    // Returning to the old directory before deleting means later tests never run inside a removed
    // folder.
    fs::current_path(previous_);
    fs::remove_all(dir_);
  }

  // A w × h picture whose pixel (x, y) is (x, y, 7, alpha).
  static void WritePicture(const std::string& path, int w, int h, unsigned char alpha) {
    // Rows are tightly packed at four bytes per pixel, which is why the stride given to the PNG
    // writer is w * 4.
    std::vector<unsigned char> rgba(std::size_t(w) * h * 4);
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        unsigned char* p = &rgba[(std::size_t(y) * w + x) * 4];
        // The casts keep only the low byte, so pictures wider or taller than 256 wrap their colour
        // channels: x = 300 stores 44.
        p[0] = static_cast<unsigned char>(x);
        p[1] = static_cast<unsigned char>(y);
        p[2] = 7;
        p[3] = alpha;
      }
    }
    // The format follows the extension. Anything not ending in .png or .PNG, .BMP included, is
    // written as a BMP.
    if (path.ends_with(".png") || path.ends_with(".PNG")) {
      stbi_write_png(path.c_str(), w, h, 4, rgba.data(), w * 4);
    } else {
      stbi_write_bmp(path.c_str(), w, h, 4, rgba.data());
    }
  }

 private:
  fs::path dir_, previous_;
};

// A 20 × 30 picture pads to 32 × 32. The last picture pixel (19, 29) keeps its colour and alpha.
// The pixel just right of it (20, 0), the one just below (0, 30) and the far corner (31, 31) must
// all be zero bytes.
TEST(ImageLoader, PadsToPowersOfTwoWithThePictureTopLeft) {
  AssetFolder folder;
  AssetFolder::WritePicture("Texture/odd.png", 20, 30, 200);
  const auto image = LoadPaddedImage("Texture/odd.png");
  ASSERT_TRUE(image);
  EXPECT_EQ(image->width, 20u);
  EXPECT_EQ(image->height, 30u);
  EXPECT_EQ(image->textureWidth, 32u);
  EXPECT_EQ(image->textureHeight, 32u);
  // Rows of the padded buffer are textureWidth (32) pixels apart, not the picture's 20.
  auto at = [&](unsigned x, unsigned y) { return &image->rgba[(y * 32 + x) * 4]; };
  EXPECT_EQ(at(19, 29)[0], 19);
  EXPECT_EQ(at(19, 29)[1], 29);
  EXPECT_EQ(at(19, 29)[3], 200);
  for (auto [x, y] : {std::pair{20u, 0u}, {31u, 31u}, {0u, 30u}}) {
    EXPECT_EQ(at(x, y)[0] | at(x, y)[1] | at(x, y)[2] | at(x, y)[3], 0) << x << "," << y;
  }
}

// Sides round up to the next power of two and stay unchanged when already one: 3 gives 4, 600 and
// 800 give 1024, and 1025 gives 2048. 1 counts as a power of two.
TEST(ImageLoader, PowerOfTwoSides) {
  const std::pair<unsigned, unsigned> cases[] = {{1, 1}, {2, 2}, {3, 4}, {600, 1024}, {800, 1024},
                                                 {1024, 1024}, {1025, 2048}};
  for (auto [n, expected] : cases) EXPECT_EQ(NextPowerOfTwo(n), expected) << n;
}

TEST(ImageLoader, BmpIsFullyOpaqueAndMissingFilesGiveNothing) {
  AssetFolder folder;
  // The BMP is written with alpha 0, yet every pixel must load with alpha 255. The row stride here
  // is 8 because 8 is already a power of two.
  AssetFolder::WritePicture("Texture/WHITE_LASER.BMP", 8, 4, 0);
  const auto bmp = LoadPaddedImage("Texture/WHITE_LASER.BMP");
  ASSERT_TRUE(bmp);
  for (unsigned y = 0; y < 4; ++y) {
    for (unsigned x = 0; x < 8; ++x) EXPECT_EQ(bmp->rgba[(y * 8 + x) * 4 + 3], 255);
  }
  EXPECT_FALSE(LoadPaddedImage("Texture/missing.png"));
  // A file with a .png name but text content must be refused as well as one that is absent.
  std::ofstream("Texture/garbage.png") << "not a picture at all";
  EXPECT_FALSE(LoadPaddedImage("Texture/garbage.png"));
}

// An empty image data chunk holds nothing of the picture, wherever it stands among the chunks.
TEST(ImageLoader, EmptyImageDataChunksChangeNothing) {
  std::vector<std::uint8_t> rgba(20 * 30 * 4);
  // Truncated to eight bits, the i * 7 pattern makes neighbouring bytes differ, so any misplaced
  // or dropped byte would show in the comparison.
  for (std::size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<std::uint8_t>(i * 7);
  const std::string png = EncodePng(20, 30, rgba);
  const auto decode = [](const std::string& bytes) {
    return DecodePaddedImage(
        std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
  };
  const auto plain = decode(png);
  ASSERT_TRUE(plain);
  // Twelve bytes form one whole chunk in the PNG layout: a zero length field, the IDAT type and
  // the chunk's four trailing check bytes, with no data in between.
  const std::string emptyChunk("\0\0\0\0IDAT\x35\xAF\x06\x1E", 12);
  // afterHeader skips the 8-byte PNG signature and the 25-byte header chunk (13 data bytes plus 12
  // of length, type and check). beforeEnd is where the 12-byte closing chunk, which carries no
  // data, begins.
  const std::size_t afterHeader = 8 + 25, beforeEnd = png.size() - 12;
  for (const std::size_t at : {afterHeader, beforeEnd}) {
    std::string withEmpty = png;
    // Two empty chunks are inserted together, so each position tests a run of them and not only a
    // lone one.
    withEmpty.insert(at, emptyChunk + emptyChunk);
    const auto image = decode(withEmpty);
    ASSERT_TRUE(image) << "empty chunks at " << at;
    EXPECT_EQ(image->rgba, plain->rgba) << "empty chunks at " << at;
  }
}

// The model has five vertices and three faces, a quad then two triangles. Its material list gives
// the faces materials 0, 1 and 2 in turn. The first material refers to the top-level Red, the
// second names a picture the tests write, and the third names a file no test writes.
constexpr const char* kThreeMaterialMesh = R"(xof 0302txt 0032
Material Red { 1.0; 0.0; 0.0; 1.0;; 8.0; 0.5; 0.5; 0.5;; 0.0; 0.0; 0.0;; }
Frame Root {
  FrameTransformMatrix { 1,0,0,0, 0,1,0,0, 0,0,1,0, 0,0,5,1;; }
  Mesh {
    5; 0;0;0;, 1;0;0;, 1;1;0;, 0;1;0;, 2;0;0;;
    3; 4;0,1,2,3;, 3;1,4,2;, 3;0,2,3;;
    MeshMaterialList { 3; 3; 0, 1, 2;;
      { Red }
      Material { 0.0; 1.0; 0.0; 1.0;; 4.0; 0.0; 0.0; 0.0;; 0.0; 0.0; 0.0;;
        TextureFilename { "Texture/green.png"; } }
      Material { 0.0; 0.0; 1.0; 0.5;; 4.0; 0.0; 0.0; 0.0;; 0.0; 0.0; 0.0;;
        TextureFilename { "Texture/nowhere.png"; } }
    }
    MeshTextureCoords { 5; 0;0;, 1;0;, 1;1;, 0;1;, 1;0;; }
  }
})";

TEST_F(GlTest, MeshSlotHoldsItsMaterialsAndTheirTextures) {
  AssetFolder folder;
  AssetFolder::WritePicture("Texture/green.png", 4, 4, 255);
  std::ofstream("X_File/three.x") << kThreeMaterialMesh;
  // The test expects Materials[0] to have a red diffuse but zero ambient red. Material 1 should
  // get the 4 × 4 green picture. Materials 0 and 2 should have no texture: the first names none,
  // and the last names an absent file.
  Mesh& mesh = graphics.Meshes[45];
  mesh.Load(*graphics.Device, "X_File/three.x");
  ASSERT_NE(mesh.Object, nullptr);
  EXPECT_EQ(mesh.MaterialCount, 3u);
  ASSERT_EQ(mesh.Materials.size(), 3u);
  EXPECT_EQ(mesh.Materials[0].Diffuse.r, 1.0f);
  EXPECT_EQ(mesh.Materials[0].Ambient.r, 0.0f);
  EXPECT_EQ(mesh.Materials[1].Diffuse.g, 1.0f);
  EXPECT_EQ(mesh.Materials[2].Diffuse.a, 0.5f);
  EXPECT_EQ(mesh.MeshTextures[0], nullptr);
  ASSERT_NE(mesh.MeshTextures[1], nullptr);
  EXPECT_EQ(mesh.MeshTextures[1]->Width(), 4u);
  EXPECT_EQ(mesh.MeshTextures[2], nullptr);
  // The quad is two triangles of subset 0; one triangle each for the others.
  EXPECT_EQ(mesh.Object->SubsetIndexCount(0), 6u);
  // Subset 1 starts right after subset 0's six indices, so the subsets sit one after another in
  // material order.
  EXPECT_EQ(mesh.Object->SubsetFirstIndex(1), 6u);
  EXPECT_EQ(mesh.Object->SubsetIndexCount(1), 3u);
  EXPECT_EQ(mesh.Object->SubsetIndexCount(2), 3u);

  // Releasing twice must be harmless. Afterwards the slot holds no object, a zero material count
  // and an empty texture list.
  graphics.ReleaseMeshes();
  graphics.ReleaseMeshes();
  EXPECT_EQ(mesh.Object, nullptr);
  EXPECT_EQ(mesh.MaterialCount, 0u);
  EXPECT_TRUE(mesh.MeshTextures.empty());
}

TEST_F(GlTest, BrokenOrMissingMeshFilesLeaveTheSlotEmpty) {
  AssetFolder folder;
  const std::string text = kThreeMaterialMesh;
  // Cutting the text at half its length leaves the model broken off mid-structure.
  std::ofstream("X_File/cut.x") << text.substr(0, text.size() / 2);
  std::string garbled = text;
  // Changing the material count in "3; 3;" to 9 makes the list promise nine materials while it
  // holds three, and the load must then fail.
  garbled[text.find("3; 3;")] = '9';
  std::ofstream("X_File/garbled.x") << garbled;
  for (const char* file : {"X_File/cut.x", "X_File/garbled.x", "X_File/none.x"}) {
    // A fresh Mesh for each file means every case starts from an empty slot, so one failure cannot
    // hide another.
    Mesh mesh;
    mesh.Load(*graphics.Device, file);
    EXPECT_EQ(mesh.Object, nullptr) << file;
    EXPECT_EQ(mesh.MaterialCount, 0u) << file;
  }
}

TEST_F(GlTest, LoadTexturesFillsTheCatalogueSlotsThatHaveFiles) {
  AssetFolder folder;
  AssetFolder::WritePicture("Texture/load.png", 800, 600, 255);
  AssetFolder::WritePicture("Texture/WHITE_LASER.BMP", 64, 64, 0);
  AssetFolder::WritePicture("Texture/Number.png", 200, 30, 255);
  graphics.LoadTextures();
  ASSERT_NE(graphics.Textures[44].object, nullptr);
  // The 1024 × 1024 texture expected at slot 44 can only come from the 800 × 600 picture. In the
  // same way, the 256 × 32 one at slot 8 is the 200 × 30 picture padded.
  EXPECT_EQ(graphics.Textures[44].object->Width(), 1024u);
  EXPECT_EQ(graphics.Textures[44].object->Height(), 1024u);
  ASSERT_NE(graphics.Textures[54].object, nullptr);
  ASSERT_NE(graphics.Textures[8].object, nullptr);
  EXPECT_EQ(graphics.Textures[8].object->Width(), 256u);
  EXPECT_EQ(graphics.Textures[8].object->Height(), 32u);
  // Only slots whose file exists get a texture, so three pictures give exactly three filled slots,
  // and the absent files leave the rest null without failing.
  int filled = 0;
  for (const Texture& t : graphics.Textures) filled += t.object != nullptr;
  EXPECT_EQ(filled, 3);
  // No render target is made before its first use, when it is 800 × 600 and, nothing drawn into
  // it yet, transparent black.
  for (const RenderTarget& target : graphics.RenderTargets) EXPECT_FALSE(target.made);
  const RenderTarget& target = graphics.TargetInUse(3);
  ASSERT_NE(target.texture, nullptr);
  EXPECT_EQ(target.texture->Width(), 800u);
  EXPECT_EQ(target.texture->Height(), 600u);
  const std::vector<std::uint8_t> blank = target.texture->ReadPixels();
  // Counting zero bytes against the buffer's size means every channel, alpha included, must be
  // zero.
  EXPECT_EQ(std::count(blank.begin(), blank.end(), 0), std::ptrdiff_t(blank.size()));
}

// Models loaded together that name the same texture file get one texture between them; it lives
// as long as any of them holds it.
TEST_F(GlTest, LoadMeshesReadsEachTextureFileOnce) {
  AssetFolder folder;
  AssetFolder::WritePicture("Texture/green.png", 4, 4, 255);
  std::string other = kThreeMaterialMesh;
  // "nowhere" is seven characters long, so the replace swaps exactly that name for "blue". The
  // third model's last material then points at the 8 × 8 blue picture.
  other.replace(other.find("nowhere"), 7, "blue");
  AssetFolder::WritePicture("Texture/blue.png", 8, 8, 255);
  std::ofstream("X_File/town1.x") << kThreeMaterialMesh;
  std::ofstream("X_File/town2.x") << kThreeMaterialMesh;
  std::ofstream("X_File/town3.x") << other;
  // The test expects town1.x, town2.x and town3.x in slots 0, 1 and 2.
  graphics.LoadMeshes();
  const Mesh& first = graphics.Meshes[0];
  const Mesh& second = graphics.Meshes[1];
  const Mesh& third = graphics.Meshes[2];
  ASSERT_EQ(first.MaterialCount, 3u);
  ASSERT_EQ(third.MaterialCount, 3u);
  ASSERT_NE(first.MeshTextures[1], nullptr);
  // These compare pointers, not contents: all three models must share one texture object for
  // green.png.
  EXPECT_EQ(first.MeshTextures[1], second.MeshTextures[1]);
  EXPECT_EQ(first.MeshTextures[1], third.MeshTextures[1]);
  EXPECT_EQ(first.MeshTextures[2], nullptr) << "a file that is not there";
  ASSERT_NE(third.MeshTextures[2], nullptr);
  EXPECT_EQ(third.MeshTextures[2]->Width(), 8u);
  const std::shared_ptr<DeviceTexture> green = first.MeshTextures[1];
  graphics.Meshes[0].Release();
  EXPECT_EQ(second.MeshTextures[1], green);
  // After the first slot releases its share, the count is 3: the second model, the third model and
  // the local green.
  EXPECT_EQ(green.use_count(), 3);
}

TEST(Catalogue, SlotsAreUniqueAndInRange) {
  // Each catalogue must list its slots in strictly increasing order within 0 … 99. seen[] also
  // catches duplicates, so the message can name the offending file. The final counts fix both
  // catalogue sizes.
  for (auto catalogue : {TextureCatalogue(), MeshCatalogue()}) {
    bool seen[100] = {};
    int last = -1;
    for (const CatalogueEntry& e : catalogue) {
      ASSERT_GE(e.slot, 0);
      ASSERT_LT(e.slot, 100);
      EXPECT_FALSE(seen[e.slot]) << e.file;
      EXPECT_GT(e.slot, last) << "slot order at " << e.file;
      seen[e.slot] = true;
      last = e.slot;
    }
  }
  EXPECT_EQ(TextureCatalogue().size(), 65u);
  EXPECT_EQ(MeshCatalogue().size(), 48u);
}

}  // namespace
