// The .x loader against hand-written models: frames, materials, normals and texture
// coordinates must come out as the game's drawing expects, and anything malformed must be refused
// without crashing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "platform/xfile/XFile.h"
#include "platform/xfile/XMaterialReader.h"

namespace {

// Every fixture body except the ship part, which carries its own header, is appended to this
// text-format header. The header ends in a newline, so the body starts on the next line.
constexpr std::string_view kHeader = "xof 0302txt 0032\n";

std::string WithHeader(std::string_view body) { return std::string(kHeader) + std::string(body); }

// A ship part two frames deep: the inner frame turns it a quarter turn about Z and doubles it, the
// outer one moves it. A quad and a triangle share the edge between positions 1 and 2; position 2
// keeps one normal on both faces, position 1 takes a different normal on each. Three materials:
// one named at the top level and referred to, two inline; two carry textures. The frame comes
// last, so every cut before its final brace leaves either an open object or no mesh at all.
constexpr std::string_view kShipPart = R"(xof 0302txt 0032
# Hand-written for the loader's tests.
template Vector {
 <3d82ab5e-62da-11cf-ab39-0020af71e433>
 FLOAT x;
 FLOAT y;
 FLOAT z;
}

template Mesh {
 <3d82ab44-62da-11cf-ab39-0020af71e433>
 DWORD nVertices;
 array Vector vertices[nVertices];
 DWORD nFaces;
 array MeshFace faces[nFaces];
 [...]
}

Header {
 1;
 0;
 1;
}

Material Hull {
 0.8;0.1;0.2;1.0;;
 12.5;
 0.3;0.4;0.5;;
 0.05;0.1;0.15;;
 TextureFilename {
  "Texture\hull plate.png";
 }
}

AnimationSet Idle {
 Animation {
  { Body }
  AnimationKey {
   0;
   1;
   0;3;0.0,0.0,0.0;;;
  }
 }
}

Frame Outer {
 FrameTransformMatrix {
  1.0,0.0,0.0,0.0,
  0.0,1.0,0.0,0.0,
  0.0,0.0,1.0,0.0,
  10.0,20.0,30.0,1.0;;
 }
 Frame Inner {
  FrameTransformMatrix {
   0.0,2.0,0.0,0.0,
   -2.0,0.0,0.0,0.0,
   0.0,0.0,2.0,0.0,
   0.0,0.0,0.0,1.0;;
  }
  Mesh Body {
   5;
   0.0;0.0;0.0;,
   1.0;0.0;0.0;,
   1.0;1.0;0.0;,
   0.0;1.0;0.0;,
   2.0;0.0;0.5;;
   2;
   4;0,1,2,3;,
   3;1,4,2;;
   MeshNormals {
    3;
    0.0;0.0;1.0;,
    0.0;3.0;0.0;,   // not unit length: the loader renormalises
    1.0;0.0;0.0;;
    2;
    4;0,0,0,0;,
    3;1,2,0;;
   }
   MeshTextureCoords {
    5;
    0.0;0.0;,
    1.0;0.0;,
    1.0;1.0;,
    0.0;1.0;,
    0.5;0.25;;
   }
   MeshMaterialList {
    3;
    2;
    2,
    0;;
    { Hull }
    Material Glass {
     0.2;0.6;0.9;0.5;;
     40.0;
     1.0;1.0;1.0;;
     0.0;0.0;0.0;;
    }
    Material Trim {
     1.0;0.9;0.1;1.0;;
     5.0;
     0.1;0.1;0.1;;
     0.2;0.2;0.0;;
     TextureFilename {
      "Texture/trim.png";
     }
    }
   }
   VertexDuplicationIndices {
    5;
    5;
    0,1,2,3,4;;
   }
   MeshVertexColors {
    1;
    0;1.0;0.0;0.0;1.0;;;
   }
  }
 }
}
)";

constexpr std::string_view kTriangle = "Mesh { 3; 0;0;0;, 1;0;0;, 0;1;0;; 1; 3;0,1,2;; }";

// The index list holds three entries per triangle, so corner c of triangle t sits at t * 3 + c.
// Both lookups use at(), so an index list or vertex index that is too short throws and fails the
// test instead of reading past the end.
XVertex Corner(const XMeshData& mesh, std::size_t triangle, std::size_t corner) {
  return mesh.vertices.at(mesh.indices.at(triangle * 3 + corner));
}

// Positions pass through frame matrices and normals are renormalised, so rounding can move them
// slightly. A fixed tolerance of 1e-5 replaces exact equality here.
void ExpectVector(const D3DXVECTOR3& actual, float x, float y, float z) {
  EXPECT_NEAR(actual.x, x, 1e-5f);
  EXPECT_NEAR(actual.y, y, 1e-5f);
  EXPECT_NEAR(actual.z, z, 1e-5f);
}

// Material colours are copied from the text without arithmetic, so FLOAT_EQ's few-ULP comparison
// is enough.
void ExpectColor(const D3DCOLORVALUE& actual, float r, float g, float b, float a) {
  EXPECT_FLOAT_EQ(actual.r, r);
  EXPECT_FLOAT_EQ(actual.g, g);
  EXPECT_FLOAT_EQ(actual.b, b);
  EXPECT_FLOAT_EQ(actual.a, a);
}

// What the device relies on for any mesh the loader hands over, however odd its file was.
void ExpectConsistent(const XMeshData& mesh) {
  // An accepted mesh always has at least one triangle; a mesh with no faces is one of the refused
  // cases below.
  ASSERT_FALSE(mesh.triangleMaterials.empty());
  // There are three indices for each triangle, and triangleMaterials holds exactly one entry per
  // triangle.
  ASSERT_EQ(mesh.indices.size(), mesh.triangleMaterials.size() * 3);
  for (std::uint32_t index : mesh.indices) ASSERT_LT(index, mesh.vertices.size());
  // There is one subset per material, even for a material no face uses, such as Glass in the ship
  // part, whose subset has zero triangles.
  ASSERT_EQ(mesh.subsets.size(), mesh.materials.size());
  // The subsets must tile the triangle list in material order with no gaps. For the ship part,
  // next runs 0 → 1 → 1 → 3, which matches its three triangles.
  std::uint32_t next = 0;
  for (std::size_t material = 0; material < mesh.subsets.size(); ++material) {
    const XSubset& subset = mesh.subsets[material];
    ASSERT_EQ(subset.firstTriangle, next);
    for (std::uint32_t t = subset.firstTriangle; t < subset.firstTriangle + subset.triangleCount;
         ++t) {
      ASSERT_EQ(mesh.triangleMaterials.at(t), material);
    }
    next += subset.triangleCount;
  }
  ASSERT_EQ(next, mesh.triangleMaterials.size());
}

// The x coordinate of each triangle's first corner, subset by subset: the fixtures below place
// every face at its own x so that this tells which face went where.
std::vector<std::vector<float>> FaceXBySubset(const XMeshData& mesh) {
  // This walks triangles subset by subset, so the result shows both which material each face
  // received and the order of faces within it.
  std::vector<std::vector<float>> result;
  for (const XSubset& subset : mesh.subsets) {
    std::vector<float> xs;
    for (std::uint32_t t = subset.firstTriangle; t < subset.firstTriangle + subset.triangleCount;
         ++t) {
      xs.push_back(Corner(mesh, t, 0).position.x);
    }
    result.push_back(xs);
  }
  return result;
}

// ---------------------------------------------------------------------------------------------
// The ship part

TEST(XFileShipPart, GroupsTrianglesIntoOneSubsetPerMaterial) {
  const auto mesh = ParseXText(kShipPart);
  ASSERT_TRUE(mesh.has_value());
  ExpectConsistent(*mesh);
  ASSERT_EQ(mesh->materials.size(), 3u);
  ASSERT_EQ(mesh->subsets.size(), 3u);
  EXPECT_EQ(mesh->triangleMaterials.size(), 3u);  // the quad makes two, the triangle one
  // The triangle uses Hull (material 0), the quad Trim (material 2); Glass has no faces.
  EXPECT_EQ(mesh->subsets[0].firstTriangle, 0u);
  EXPECT_EQ(mesh->subsets[0].triangleCount, 1u);
  EXPECT_EQ(mesh->subsets[1].firstTriangle, 1u);
  EXPECT_EQ(mesh->subsets[1].triangleCount, 0u);
  EXPECT_EQ(mesh->subsets[2].firstTriangle, 1u);
  EXPECT_EQ(mesh->subsets[2].triangleCount, 2u);
  // Triangles come out sorted by material, not in file order. The file's face 0, the quad, has
  // material 2, and face 1, the triangle, has material 0. So the triangle becomes output triangle
  // 0, and the quad's two fan triangles become 1 and 2.
  EXPECT_EQ(mesh->triangleMaterials, (std::vector<std::uint32_t>{0, 2, 2}));
}

// Materials appear in MeshMaterialList order. The reference { Hull } comes first and resolves to
// the top-level definition, and the two inline materials follow in the order they are written.
TEST(XFileShipPart, ReadsEveryMaterialInListOrder) {
  struct Expected {
    const char* name;
    D3DCOLORVALUE diffuse;
    float power;
    D3DCOLORVALUE specular;
    D3DCOLORVALUE emissive;
    std::string texture;
  };
  // The file gives specular and emissive three components each, but they come back with alpha 1.
  // The texture names keep their backslash, forward slash and space exactly as written.
  const Expected expected[] = {
      {"Hull (referred to by name)",
       {0.8f, 0.1f, 0.2f, 1.0f},
       12.5f,
       {0.3f, 0.4f, 0.5f, 1.0f},
       {0.05f, 0.1f, 0.15f, 1.0f},
       "Texture\\hull plate.png"},
      {"Glass (inline, untextured)",
       {0.2f, 0.6f, 0.9f, 0.5f},
       40.0f,
       {1.0f, 1.0f, 1.0f, 1.0f},
       {0.0f, 0.0f, 0.0f, 1.0f},
       ""},
      {"Trim (inline, textured)",
       {1.0f, 0.9f, 0.1f, 1.0f},
       5.0f,
       {0.1f, 0.1f, 0.1f, 1.0f},
       {0.2f, 0.2f, 0.0f, 1.0f},
       "Texture/trim.png"},
  };
  const auto mesh = ParseXText(kShipPart);
  ASSERT_TRUE(mesh.has_value());
  ASSERT_EQ(mesh->materials.size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    SCOPED_TRACE(expected[i].name);
    const XMaterial& actual = mesh->materials[i];
    const Expected& e = expected[i];
    ExpectColor(actual.material.Diffuse, e.diffuse.r, e.diffuse.g, e.diffuse.b, e.diffuse.a);
    // A .x Material has no ambient term, so every material is expected to carry an all-zero
    // ambient.
    ExpectColor(actual.material.Ambient, 0.0f, 0.0f, 0.0f, 0.0f);
    ExpectColor(actual.material.Specular, e.specular.r, e.specular.g, e.specular.b, e.specular.a);
    ExpectColor(actual.material.Emissive, e.emissive.r, e.emissive.g, e.emissive.b, e.emissive.a);
    EXPECT_FLOAT_EQ(actual.material.Power, e.power);
    EXPECT_EQ(actual.textureFilename, e.texture);
  }
}

TEST(XFileShipPart, CarriesCornersThroughBothFramesInnermostFirst) {
  // v · Inner · Outer: (x, y, z) → (−2y, 2x, 2z) + (10, 20, 30).
  struct Expected {
    float x, y, z;     // position
    float nx, ny, nz;  // normal
    float u, v;
  };
  // Worked example: position 4 is (2, 0, 0.5). Inner turns it to (−0, 4, 1), and Outer adds (10,
  // 20, 30), giving (10, 24, 31). Normals are turned but not moved, then renormalised. Normal 1 is
  // (0, 3, 0); it becomes (−6, 0, 0) and then (−1, 0, 0), so the length of 3 and the scale of 2
  // both vanish.
  const Expected corners[3][3] = {
      // The triangle (Hull): positions 1, 4, 2 with normals 1, 2, 0.
      {{10, 22, 30, -1, 0, 0, 1, 0},
       {10, 24, 31, 0, 1, 0, 0.5f, 0.25f},
       {8, 22, 30, 0, 0, 1, 1, 1}},
      // The quad's fan (Trim): (0, 1, 2) and (0, 2, 3), all with normal 0.
      {{10, 20, 30, 0, 0, 1, 0, 0}, {10, 22, 30, 0, 0, 1, 1, 0}, {8, 22, 30, 0, 0, 1, 1, 1}},
      {{10, 20, 30, 0, 0, 1, 0, 0}, {8, 22, 30, 0, 0, 1, 1, 1}, {8, 20, 30, 0, 0, 1, 0, 1}},
  };
  const auto mesh = ParseXText(kShipPart);
  ASSERT_TRUE(mesh.has_value());
  // Three triangles of three corners each: the triangle first, then the quad's fan of two.
  ASSERT_EQ(mesh->indices.size(), 9u);
  for (std::size_t t = 0; t < 3; ++t) {
    for (std::size_t c = 0; c < 3; ++c) {
      SCOPED_TRACE("triangle " + std::to_string(t) + " corner " + std::to_string(c));
      const XVertex vertex = Corner(*mesh, t, c);
      const Expected& e = corners[t][c];
      ExpectVector(vertex.position, e.x, e.y, e.z);
      ExpectVector(vertex.normal, e.nx, e.ny, e.nz);
      EXPECT_FLOAT_EQ(vertex.u, e.u);
      EXPECT_FLOAT_EQ(vertex.v, e.v);
    }
  }
}

TEST(XFileShipPart, SplitsAPositionOnlyWhereItsNormalsDiffer) {
  const auto mesh = ParseXText(kShipPart);
  ASSERT_TRUE(mesh.has_value());
  // Five positions; position 1 is used with two normals, the others with one each.
  EXPECT_EQ(mesh->vertices.size(), 6u);
  // Layout of idx: 0–2 are the triangle (positions 1, 4, 2), 3–5 are the first fan triangle (0, 1,
  // 2), and 6–8 are the second (0, 2, 3).
  const auto& idx = mesh->indices;
  // Position 2 with normal 0 on both faces: one vertex.
  EXPECT_EQ(idx[2], idx[5]);
  EXPECT_EQ(idx[2], idx[7]);
  // Position 1 with normal 1 on the triangle and normal 0 on the quad: two vertices.
  EXPECT_NE(idx[0], idx[4]);
  // The quad's fan shares its first corner and the diagonal.
  EXPECT_EQ(idx[3], idx[6]);
}

// ---------------------------------------------------------------------------------------------
// Headers and tolerance of the text layout

TEST(XFileHeader, AcceptsTextFilesOnly) {
  struct Case {
    std::string_view header;
    bool accepted;
  };
  // Only text files are accepted: versions 0302 or 0303 with float size 0032 or 0064. Binary,
  // compressed, other versions, other float sizes, upper-case magic or format, and a truncated or
  // empty header are all refused.
  const Case cases[] = {
      {"xof 0302txt 0032", true},
      {"xof 0303txt 0032", true},
      {"xof 0302txt 0064", true},
      {"xof 0303txt 0064", true},
      {"xof 0302bin 0032", false},
      {"xof 0302tzip0032", false},
      {"xof 0302bzip0064", false},
      {"xof 0301txt 0032", false},
      {"xof 0302txt 0016", false},
      {"xof 0302TXT 0032", false},
      {"XOF 0302txt 0032", false},
      {"xof 0302txt", false},
      {"", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.header));
    // Every header is followed by the same lone triangle, so the header alone decides whether the
    // text is accepted.
    const std::string text = std::string(c.header) + "\n" + std::string(kTriangle);
    EXPECT_EQ(ParseXText(text).has_value(), c.accepted);
  }
}

TEST(XFileLayout, ToleratesTheWaysExportersWriteTheSameTriangle) {
  struct Case {
    const char* what;
    std::string_view body;
  };
  // Each body writes the same triangle. Between them they show that separators may be missing,
  // doubled, or be commas in place of semicolons. They also show that both comment styles and CRLF
  // are skipped, that a name and GUID may follow the type, and that the type name is matched
  // without regard to case.
  const Case cases[] = {
      {"the usual separators", "Mesh { 3; 0;0;0;, 1;0;0;, 0;1;0;; 1; 3;0,1,2;; }"},
      {"white space only", "Mesh {\n3\n0 0 0\n1 0 0\n0 1 0\n1\n3 0 1 2\n}"},
      {"separators doubled", "Mesh {3;; 0;;0;;0;;,, 1,0,0,, 0,1,0;;;; 1;; 3;;0,,1,,2;;;}"},
      {"commas throughout", "Mesh{3,0,0,0,1,0,0,0,1,0,1,3,0,1,2}"},
      {"comments of both kinds",
       "// a lone triangle\nMesh { # count\n3; 0;0;0;, // first\n1;0;0;, 0;1;0;;\n1; 3;0,1,2;;\n}"},
      {"a comment at the very end", "Mesh { 3; 0;0;0;, 1;0;0;, 0;1;0;; 1; 3;0,1,2;; } // end"},
      {"CRLF line ends",
       "Mesh {\r\n3;\r\n0;0;0;,\r\n1;0;0;,\r\n0;1;0;;\r\n1;\r\n3;0,1,2;;\r\n}\r\n"},
      {"a name and a GUID",
       "Mesh Tri_01.body <01234567-89AB-CDEF-0123-456789ABCDEF> { 3; 0;0;0;, 1;0;0;, 0;1;0;; 1; "
       "3;0,1,2;; }"},
      {"a GUID without a name",
       "Mesh <01234567-89AB-CDEF-0123-456789ABCDEF> { 3; 0;0;0;, 1;0;0;, 0;1;0;; 1; 3;0,1,2;; }"},
      {"numbers in other spellings",
       "Mesh { 3; -0.0;+0;.0e5;, 1.;0.000;0;, 0;1e0;-0;; 1; 3;0,1,2;; }"},
      {"a type name in other case", "MESH { 3; 0;0;0;, 1;0;0;, 0;1;0;; 1; 3;0,1,2;; }"},
  };
  // Each layout must give exactly one triangle whose corners keep the file's order: (0,0,0),
  // (1,0,0), (0,1,0).
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto mesh = ParseXText(WithHeader(c.body));
    ASSERT_TRUE(mesh.has_value());
    ExpectConsistent(*mesh);
    ASSERT_EQ(mesh->triangleMaterials.size(), 1u);
    ExpectVector(Corner(*mesh, 0, 0).position, 0, 0, 0);
    ExpectVector(Corner(*mesh, 0, 1).position, 1, 0, 0);
    ExpectVector(Corner(*mesh, 0, 2).position, 0, 1, 0);
  }
}

TEST(XFileLayout, SkipsTemplatesWhatEverTheyDeclare) {
  // A template named Mesh, with array brackets and restrictions, declares a layout and holds no
  // data: it must neither be read as a mesh nor upset the reader.
  const std::string text = WithHeader(R"(
template Mesh {
 <3d82ab44-62da-11cf-ab39-0020af71e433>
 DWORD nVertices;
 array Vector vertices[nVertices];
 [...]
}
template Restricted {
 <11111111-2222-3333-4444-555555555555>
 [Material <3d82ab4d-62da-11cf-ab39-0020af71e433>, TextureFilename]
}
Mesh { 3; 0;0;0;, 1;0;0;, 0;1;0;; 1; 3;0,1,2;; }
template Trailing { <22222222-2222-3333-4444-555555555555> STRING name; }
)");
  // The template named Mesh adds nothing. There is one triangle from the real mesh, three
  // vertices, and the single default material because that mesh has no material list.
  const auto mesh = ParseXText(text);
  ASSERT_TRUE(mesh.has_value());
  EXPECT_EQ(mesh->triangleMaterials.size(), 1u);
  EXPECT_EQ(mesh->vertices.size(), 3u);
  EXPECT_EQ(mesh->materials.size(), 1u);
}

TEST(XFileLayout, IgnoresDataObjectsItDoesNotUse) {
  // The unused objects include strings, nested braces, matrices and a reference inside an
  // animation. All of them must be skipped without changing the one mesh.
  const std::string text = WithHeader(R"(
Header { 1; 0; 1; }
AnimTicksPerSecond { 4800; }
Frame Root {
 Mesh {
  3; 0;0;0;, 1;0;0;, 0;1;0;;
  1; 3;0,1,2;;
  MeshVertexColors { 3; 0;1;0;0;1;;, 1;0;1;0;1;;, 2;0;0;1;1;;; }
  VertexDuplicationIndices { 3; 3; 0, 1, 2; }
  XSkinMeshHeader { 1; 1; 1; }
  SkinWeights { "Bone"; 1; 0; 1.0; 1,0,0,0,0,1,0,0,0,0,1,0,0,0,0,1;; }
  MeshFaceWraps { 1; 0;0;; }
 }
}
AnimationSet Fly {
 Animation { { Root } AnimationKey { 2; 1; 0; 16; 1,0,0,0,0,1,0,0,0,0,1,0,0,0,0,1;;; } }
}
)");
  const auto mesh = ParseXText(text);
  ASSERT_TRUE(mesh.has_value());
  EXPECT_EQ(mesh->triangleMaterials.size(), 1u);
  EXPECT_EQ(mesh->materials.size(), 1u);
}

// ---------------------------------------------------------------------------------------------
// Meshes, polygons, materials

TEST(XFileMesh, TriangulatesPolygonsAsFansFromTheirFirstCorner) {
  // A pentagon whose corner i sits at x = i.
  const auto mesh = ParseXText(
      WithHeader("Mesh { 5; 0;0;0;, 1;0;0;, 2;1;0;, 3;2;0;, 4;1;0;; 1; 5;0,1,2,3,4;; }"));
  // A five-corner face splits into three triangles that all start at corner 0.
  ASSERT_TRUE(mesh.has_value());
  ASSERT_EQ(mesh->triangleMaterials.size(), 3u);
  // Corner x equals the position index, so these rows read as the index triples (0,1,2), (0,2,3),
  // (0,3,4).
  const float expected[3][3] = {{0, 1, 2}, {0, 2, 3}, {0, 3, 4}};
  for (std::size_t t = 0; t < 3; ++t) {
    for (std::size_t c = 0; c < 3; ++c) {
      EXPECT_FLOAT_EQ(Corner(*mesh, t, c).position.x, expected[t][c]) << t << "," << c;
    }
  }
  // With no normals there is nothing to split on, so the fan triangles share the five positions
  // instead of copying them.
  EXPECT_EQ(mesh->vertices.size(), 5u);
}

TEST(XFileMesh, MergesMeshesEachWithItsOwnMaterialsAndFrames) {
  // The first mesh at the top level, the second in a frame that lifts it by 5 in z; both refer to
  // Shared, which is written after them.
  const std::string text = WithHeader(R"(
Mesh First {
 3; 0;0;0;, 1;0;0;, 0;1;0;;
 1; 3;0,1,2;;
 MeshMaterialList { 1; 1; 0;; { Shared } }
}
Frame Lifted {
 FrameTransformMatrix { 1,0,0,0, 0,1,0,0, 0,0,1,0, 0,0,5,1;; }
 Mesh Second {
  4; 10;0;0;, 11;0;0;, 11;1;0;, 10;1;0;;
  2; 3;0,1,2;, 3;0,2,3;;
  MeshMaterialList {
   2; 2; 1, 0;;
   Material Red { 1;0;0;1;; 0; 0;0;0;; 0;0;0;; }
   { Shared }
  }
 }
}
Material Shared { 0;1;0;1;; 2; 0;0;0;; 0;0;0;; TextureFilename { "Texture/shared.png"; } }
)");
  // Shared is written after both meshes that refer to it, so references resolve against the whole
  // file and not only against the text read so far.
  const auto mesh = ParseXText(text);
  ASSERT_TRUE(mesh.has_value());
  ExpectConsistent(*mesh);
  // Each mesh brings its own copies. First's Shared becomes material 0. Second's local materials,
  // Red (local 0) and Shared (local 1), become 1 and 2, which is why Shared appears twice.
  ASSERT_EQ(mesh->materials.size(), 3u);
  EXPECT_EQ(mesh->materials[0].textureFilename, "Texture/shared.png");
  ExpectColor(mesh->materials[1].material.Diffuse, 1, 0, 0, 1);
  EXPECT_EQ(mesh->materials[1].textureFilename, "");
  EXPECT_EQ(mesh->materials[2].textureFilename, "Texture/shared.png");
  ExpectColor(mesh->materials[2].material.Diffuse, 0, 1, 0, 1);
  // Positions are never shared between meshes.
  EXPECT_EQ(mesh->vertices.size(), 7u);
  ASSERT_EQ(mesh->triangleMaterials.size(), 3u);
  // Material 0: the first mesh, unmoved. Material 1 (Red): the second mesh's second face.
  // Material 2 (the second mesh's Shared): its first face. Both lifted to z = 5.
  ExpectVector(Corner(*mesh, 0, 1).position, 1, 0, 0);
  // Second's list assigns face 0 to local 1 and face 1 to local 0. So global triangle 1 is its
  // face (0, 2, 3), with corners at x 10, 11, 10, and triangle 2 is its face (0, 1, 2).
  ExpectVector(Corner(*mesh, 1, 0).position, 10, 0, 5);
  ExpectVector(Corner(*mesh, 1, 2).position, 10, 1, 5);
  ExpectVector(Corner(*mesh, 2, 1).position, 11, 0, 5);
}

TEST(XFileMesh, RefersToTheFirstOfTwoMaterialsWithOneName) {
  const std::string text = WithHeader(R"(
Material Paint { 1;0;0;1;; 0; 0;0;0;; 0;0;0;; }
Material Paint { 0;0;1;1;; 0; 0;0;0;; 0;0;0;; }
Mesh { 3; 0;0;0;, 1;0;0;, 0;1;0;; 1; 3;0,1,2;; MeshMaterialList { 1; 1; 0;; { Paint } } }
)");
  // Two top-level materials share the name Paint; the reference must take the red one written
  // first, not the blue one.
  const auto mesh = ParseXText(text);
  ASSERT_TRUE(mesh.has_value());
  // Only materials in the mesh's list are kept, so the unreferenced second Paint is not added.
  ASSERT_EQ(mesh->materials.size(), 1u);
  ExpectColor(mesh->materials[0].material.Diffuse, 1, 0, 0, 1);
}

TEST(XFileMesh, GivesAMeshWithoutMaterialsOneDefaultMaterial) {
  const auto mesh =
      ParseXText(WithHeader("Mesh { 4; 0;0;0;, 1;0;0;, 1;1;0;, 0;1;0;; 2; 3;0,1,2;, 3;0,2,3;; }"));
  ASSERT_TRUE(mesh.has_value());
  ASSERT_EQ(mesh->materials.size(), 1u);
  const D3DMATERIAL9& material = mesh->materials[0].material;
  // The default material is grey 0.5 with alpha 1 in diffuse, every other term and the power zero,
  // and no texture.
  ExpectColor(material.Diffuse, 0.5f, 0.5f, 0.5f, 1.0f);
  ExpectColor(material.Ambient, 0, 0, 0, 0);
  ExpectColor(material.Specular, 0, 0, 0, 0);
  ExpectColor(material.Emissive, 0, 0, 0, 0);
  EXPECT_FLOAT_EQ(material.Power, 0.0f);
  EXPECT_EQ(mesh->materials[0].textureFilename, "");
  // Its single subset covers both triangles of the quad.
  ASSERT_EQ(mesh->subsets.size(), 1u);
  EXPECT_EQ(mesh->subsets[0].firstTriangle, 0u);
  EXPECT_EQ(mesh->subsets[0].triangleCount, 2u);
  // And it is the material DefaultXMaterial describes.
  ExpectColor(DefaultXMaterial().material.Diffuse, 0.5f, 0.5f, 0.5f, 1.0f);
}

TEST(XFileMesh, LeavesNormalsAndTextureCoordinatesZeroWhenTheFileHasNone) {
  // kTriangle has no MeshNormals or MeshTextureCoords, so every vertex must keep zero normals and
  // zero coordinates.
  const auto mesh = ParseXText(WithHeader(kTriangle));
  ASSERT_TRUE(mesh.has_value());
  for (const XVertex& vertex : mesh->vertices) {
    ExpectVector(vertex.normal, 0, 0, 0);
    EXPECT_EQ(vertex.u, 0.0f);
    EXPECT_EQ(vertex.v, 0.0f);
  }
}

TEST(XFileMesh, AssignsFacesWithShortMaterialIndexListsByRepeatingTheLast) {
  struct Case {
    const char* what;
    std::string_view indices;  // nFaceIndexes; faceIndexes
    std::vector<std::vector<float>> faceXBySubset;
  };
  // Faces sit at x 0, 10 and 20. In the first case, faces 0 and 2 take material 1 and face 1 takes
  // material 0, giving {{10}, {0, 20}}. In the second, the missing third index repeats the last
  // one, 0, giving {{10, 20}, {0}}.
  const Case cases[] = {
      {"one index for every face", "3; 1, 0, 1;;", {{10}, {0, 20}}},
      {"the last of two stands for the third face", "2; 1, 0;;", {{10, 20}, {0}}},
      {"a single index covers all", "1; 1;;", {{}, {0, 10, 20}}},
      {"no index at all means the first material", "0;;", {{0, 10, 20}, {}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Nine positions, so each face has its own three and FaceXBySubset can tell the faces apart by
    // x. The two inline materials fill the list's count of 2.
    const std::string text = WithHeader(
        "Mesh { 9; 0;0;0;, 0;1;0;, 1;0;0;, 10;0;0;, 10;1;0;, 11;0;0;, 20;0;0;, 20;1;0;, 21;0;0;;"
        " 3; 3;0,1,2;, 3;3,4,5;, 3;6,7,8;;"
        " MeshMaterialList { 2; " +
        std::string(c.indices) +
        " Material { 1;1;1;1;; 0; 0;0;0;; 0;0;0;; }"
        " Material { 0;0;0;1;; 0; 0;0;0;; 0;0;0;; } } }");
    const auto mesh = ParseXText(text);
    ASSERT_TRUE(mesh.has_value());
    ExpectConsistent(*mesh);
    EXPECT_EQ(FaceXBySubset(*mesh), c.faceXBySubset);
  }
}

TEST(XFileMesh, KeepsFaceOrderWithinEachMaterial) {
  // Faces alternate between two materials; each subset must list its faces in file order.
  std::string positions;
  std::string faces;
  std::string indices;
  // Face f uses positions 3f to 3f+2 at x = 10f. The last entry of each array ends with a doubled
  // terminator, the way the format closes an array. Material index f % 2 alternates between the
  // two materials.
  for (int face = 0; face < 8; ++face) {
    const int x = face * 10;
    positions += std::to_string(x) + ";0;0;, " + std::to_string(x) + ";1;0;, " +
                 std::to_string(x + 1) + ";0;0;" + (face == 7 ? ";" : ",") + " ";
    faces += "3;" + std::to_string(face * 3) + "," + std::to_string(face * 3 + 1) + "," +
             std::to_string(face * 3 + 2) + (face == 7 ? ";;" : ";,") + " ";
    indices += std::to_string(face % 2) + (face == 7 ? ";;" : ",");
  }
  const std::string text = WithHeader(
      "Mesh { 24; " + positions + " 8; " + faces + " MeshMaterialList { 2; 8; " + indices +
      " Material { 1;1;1;1;; 0; 0;0;0;; 0;0;0;; } Material { 0;0;0;1;; 0; 0;0;0;; 0;0;0;; } } }");
  const auto mesh = ParseXText(text);
  ASSERT_TRUE(mesh.has_value());
  ExpectConsistent(*mesh);
  // Even faces, at x 0, 20, 40 and 60, take material 0 in file order, and odd faces take material
  // 1.
  EXPECT_EQ(FaceXBySubset(*mesh),
            (std::vector<std::vector<float>>{{0, 20, 40, 60}, {10, 30, 50, 70}}));
}

TEST(XFileMesh, AcceptsDeepFrameNestingUpToItsLimit) {
  // Fifty frames each moving by 1 in x: the mesh ends up 50 along.
  std::string text(kHeader);
  // Each matrix is the identity with a last row of (1, 0, 0, 1), which is a move of 1 in x. The
  // fifty nested moves add up to 50. The cases at 100 levels below are refused, so the limit lies
  // between the two.
  for (int i = 0; i < 50; ++i)
    text += "Frame { FrameTransformMatrix { 1,0,0,0,0,1,0,0,0,0,1,0,1,0,0,1;; }\n";
  text += kTriangle;
  for (int i = 0; i < 50; ++i) text += "}\n";
  const auto mesh = ParseXText(text);
  ASSERT_TRUE(mesh.has_value());
  ExpectVector(Corner(*mesh, 0, 0).position, 50, 0, 0);
}

TEST(XFileMesh, ReadsALargeModel) {
  // A 150 × 150 grid of quads with normals, texture coordinates and two materials, about a
  // megabyte of text: far bigger than any of the game's models.
  constexpr int kCells = 150;
  // The grid has 151 × 151 = 22801 positions and 150 × 150 = 22500 quads, which makes 45000
  // triangles.
  constexpr int kSide = kCells + 1;
  std::string text(kHeader);
  text += "Mesh Grid {\n" + std::to_string(kSide * kSide) + ";\n";
  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < kSide; ++x)
      text += std::to_string(x) + ".000000;" + std::to_string(y) + ".000000;0.000000;,\n";
  }
  text += std::to_string(kCells * kCells) + ";\n";
  for (int y = 0; y < kCells; ++y) {
    for (int x = 0; x < kCells; ++x) {
      const int corner = y * kSide + x;
      text += "4;" + std::to_string(corner) + "," + std::to_string(corner + 1) + "," +
              std::to_string(corner + kSide + 1) + "," + std::to_string(corner + kSide) + ";,\n";
    }
  }
  text +=
      "MeshNormals { 1; 0.000000;0.000000;-1.000000;; " + std::to_string(kCells * kCells) + ";\n";
  for (int i = 0; i < kCells * kCells; ++i) text += "4;0,0,0,0;,\n";
  text += "}\nMeshTextureCoords { " + std::to_string(kSide * kSide) + ";\n";
  for (int i = 0; i < kSide * kSide; ++i) text += "0.500000;0.500000;,\n";
  text += "}\nMeshMaterialList { 2; " + std::to_string(kCells * kCells) + ";\n";
  // The material index (i / 150) % 2 alternates row by row. That gives each material 75 rows of
  // 150 quads, or 22500 triangles.
  for (int i = 0; i < kCells * kCells; ++i) text += std::to_string((i / kCells) % 2) + ",\n";
  text +=
      "Material { 1;1;1;1;; 0; 0;0;0;; 0;0;0;; } Material { 0;0;0;1;; 0; 0;0;0;; 0;0;0;; }\n}\n}\n";
  // This guards the test's own premise: the generated text really must exceed a megabyte.
  ASSERT_GT(text.size(), 1'000'000u);

  const auto mesh = ParseXText(text);
  ASSERT_TRUE(mesh.has_value());
  ExpectConsistent(*mesh);
  EXPECT_EQ(mesh->vertices.size(), static_cast<std::size_t>(kSide * kSide));
  EXPECT_EQ(mesh->triangleMaterials.size(), static_cast<std::size_t>(2 * kCells * kCells));
  EXPECT_EQ(mesh->subsets[0].triangleCount, static_cast<std::uint32_t>(kCells * kCells));
  EXPECT_EQ(mesh->subsets[1].triangleCount, static_cast<std::uint32_t>(kCells * kCells));
  float farthest = 0.0f;
  for (const XVertex& vertex : mesh->vertices) {
    // The farthest corner is (150, 150), so the largest x + y must be 300.
    farthest = std::max(farthest, vertex.position.x + vertex.position.y);
    ExpectVector(vertex.normal, 0, 0, -1);
    // One bad normal would otherwise report a failure for each of the 22801 vertices.
    if (HasFailure()) return;
  }
  EXPECT_FLOAT_EQ(farthest, 2.0f * kCells);
}

// ---------------------------------------------------------------------------------------------
// Malformed files

struct MalformedCase {
  const char* name;
  std::string body;  // after the header
  // Frames nested this deep round a triangle, made when the case runs rather than copied with
  // the case into every test the suite registers at each start of the tests' program.
  int frameNesting = 0;
};

// Gtest prints the case by its name instead of dumping the struct's bytes.
void PrintTo(const MalformedCase& c, std::ostream* out) { *out << c.name; }

class XFileMalformed : public testing::TestWithParam<MalformedCase> {};

// Declared here because the test body below calls it before its definition.
std::string Nested(int depth);

TEST_P(XFileMalformed, IsRefused) {
  const MalformedCase& c = GetParam();
  // Nested cases carry an empty body and build their text only here, when the test runs.
  const std::string body = c.frameNesting > 0 ? Nested(c.frameNesting) : c.body;
  EXPECT_FALSE(ParseXText(WithHeader(body)).has_value());
}

// A complete material: diffuse, power, specular and emissive, with no texture.
constexpr std::string_view kMaterial = "Material { 1;1;1;1;; 0; 0;0;0;; 0;0;0;; }";

// The child goes inside the mesh after its face list, where MeshNormals and the other mesh
// children belong.
std::string TriangleWith(std::string_view child) {
  return "Mesh { 3; 0;0;0;, 1;0;0;, 0;1;0;; 1; 3;0,1,2;; " + std::string(child) + " }";
}

// The frames have no transform and no space between braces. At 100000 levels the text is about 800
// kilobytes.
std::string Nested(int depth) {
  std::string text;
  for (int i = 0; i < depth; ++i) text += "Frame {";
  text += kTriangle;
  for (int i = 0; i < depth; ++i) text += "}";
  return text;
}

// Cases with counts of 4000000000 or 4294967295 give counts the text that follows cannot fill. The
// case with 4294967296 goes one past what 32 bits hold. The name lambda makes each case's name
// part of its test's name.
INSTANTIATE_TEST_SUITE_P(
    Cases, XFileMalformed,
    testing::Values(
        MalformedCase{"NoObjects", ""},
        MalformedCase{"NoMesh", "Header { 1; 0; 1; } Frame Empty { }"},
        MalformedCase{"MeshWithoutFaces", "Mesh { 3; 0;0;0;, 1;0;0;, 0;1;0;; 0;; }"},
        MalformedCase{"VertexIndexPastTheEnd", "Mesh { 3; 0;0;0;, 1;0;0;, 0;1;0;; 1; 3;0,1,3;; }"},
        MalformedCase{"NegativeVertexIndex", "Mesh { 3; 0;0;0;, 1;0;0;, 0;1;0;; 1; 3;0,-1,2;; }"},
        MalformedCase{"FractionalVertexIndex",
                      "Mesh { 3; 0;0;0;, 1;0;0;, 0;1;0;; 1; 3;0,1.5,2;; }"},
        MalformedCase{"PolygonOfTwoCorners",
                      "Mesh { 3; 0;0;0;, 1;0;0;, 0;1;0;; 2; 2;0,1;, 5;0,1,2,0,1;; }"},
        MalformedCase{"VertexCountBeyondTheData", "Mesh { 4294967295; 0;0;0;; 1; 3;0,0,0;; }"},
        MalformedCase{"VertexCountBeyond32Bits", "Mesh { 4294967296; 0;0;0;; 1; 3;0,0,0;; }"},
        MalformedCase{"FaceCountBeyondTheData",
                      "Mesh { 3; 0;0;0;, 1;0;0;, 0;1;0;; 4000000000; 3;0,1,2;; }"},
        MalformedCase{"CornerCountBeyondTheData",
                      "Mesh { 3; 0;0;0;, 1;0;0;, 0;1;0;; 1; 4000000000;0,1,2;; }"},
        MalformedCase{"FewerVerticesThanCounted",
                      "Mesh { 4; 0;0;0;, 1;0;0;, 0;1;0;; 1; 3;0,1,2;; }"},
        MalformedCase{"ExtraValuesInAMesh", "Mesh { 3; 0;0;0;, 1;0;0;, 0;1;0;; 1; 3;0,1,2;; 7; }"},
        MalformedCase{"StringForANumber", "Mesh { \"3\"; 0;0;0;, 1;0;0;, 0;1;0;; 1; 3;0,1,2;; }"},
        MalformedCase{"FloatOutOfRange", "Mesh { 3; 1e39;0;0;, 1;0;0;, 0;1;0;; 1; 3;0,1,2;; }"},
        MalformedCase{"NotANumber", "Mesh { 3; nan;0;0;, 1;0;0;, 0;1;0;; 1; 3;0,1,2;; }"},
        MalformedCase{"NegativeInfinity", "Mesh { 3; -inf;0;0;, 1;0;0;, 0;1;0;; 1; 3;0,1,2;; }"},
        MalformedCase{"PrintedNaN", "Mesh { 3; 1.#QNAN0;0;0;, 1;0;0;, 0;1;0;; 1; 3;0,1,2;; }"},
        MalformedCase{"NormalIndexPastTheEnd",
                      TriangleWith("MeshNormals { 1; 0;0;1;; 1; 3;0,0,1;; }")},
        MalformedCase{"NormalCountBeyondTheData",
                      TriangleWith("MeshNormals { 4000000000; 0;0;1;; 1; 3;0,0,0;; }")},
        MalformedCase{"FewerNormalFacesThanFaces",
                      "Mesh { 4; 0;0;0;, 1;0;0;, 1;1;0;, 0;1;0;; 2; 3;0,1,2;, 3;0,2,3;;"
                      " MeshNormals { 1; 0;0;1;; 1; 3;0,0,0;; } }"},
        MalformedCase{"NormalFaceOfAnotherSize",
                      TriangleWith("MeshNormals { 1; 0;0;1;; 1; 4;0,0,0,0;; }")},
        MalformedCase{"FewerTextureCoordsThanVertices",
                      TriangleWith("MeshTextureCoords { 2; 0;0;, 1;0;; }")},
        MalformedCase{"TextureCoordCountBeyondTheData",
                      TriangleWith("MeshTextureCoords { 4000000000; 0;0;; }")},
        MalformedCase{"MaterialIndexPastTheEnd", TriangleWith("MeshMaterialList { 1; 1; 1;; " +
                                                              std::string(kMaterial) + " }")},
        MalformedCase{"FewerMaterialsThanCounted", TriangleWith("MeshMaterialList { 2; 1; 0;; " +
                                                                std::string(kMaterial) + " }")},
        MalformedCase{"MoreMaterialsThanCounted",
                      TriangleWith("MeshMaterialList { 1; 1; 0;; " + std::string(kMaterial) +
                                   std::string(kMaterial) + " }")},
        MalformedCase{"HugeMaterialCount", TriangleWith("MeshMaterialList { 4294967295; 1; 0;; " +
                                                        std::string(kMaterial) + " }")},
        MalformedCase{
            "MoreMaterialIndicesThanFaces",
            TriangleWith("MeshMaterialList { 1; 2; 0, 0;; " + std::string(kMaterial) + " }")},
        MalformedCase{"MaterialIndicesWithoutMaterials",
                      TriangleWith("MeshMaterialList { 0; 1; 0;; }")},
        MalformedCase{"UnknownMaterialReference",
                      TriangleWith("MeshMaterialList { 1; 1; 0;; { Nowhere } }")},
        MalformedCase{"EmptyReference", TriangleWith("MeshMaterialList { 1; 1; 0;; { } }")},
        MalformedCase{
            "MaterialMissingItsEmissive",
            TriangleWith("MeshMaterialList { 1; 1; 0;; Material { 1;1;1;1;; 0; 0;0;0;; } }")},
        MalformedCase{"TextureFilenameNotAString",
                      TriangleWith("MeshMaterialList { 1; 1; 0;; Material { 1;1;1;1;; 0; 0;0;0;; "
                                   "0;0;0;; TextureFilename { 5; } } }")},
        MalformedCase{"FrameMatrixOfFifteenValues",
                      "Frame { FrameTransformMatrix { 1,0,0,0,0,1,0,0,0,0,1,0,0,0,0;; } " +
                          std::string(kTriangle) + " }"},
        MalformedCase{"MissingClosingBrace", "Frame { " + std::string(kTriangle)},
        MalformedCase{"ExtraClosingBrace", std::string(kTriangle) + " }"},
        MalformedCase{"UnterminatedString",
                      TriangleWith("MeshMaterialList { 1; 1; 0;; Material { 1;1;1;1;; 0; 0;0;0;; "
                                   "0;0;0;; TextureFilename { \"a.png; } } }")},
        MalformedCase{"UnterminatedGuid", "Mesh <0123 { 3; 0;0;0;, 1;0;0;, 0;1;0;; 1; 3;0,1,2;; }"},
        MalformedCase{"UnterminatedTemplate",
                      std::string(kTriangle) + " template Vector { FLOAT x;"},
        MalformedCase{"BracketInData", "Mesh { 3; 0;0;0;, 1;0;0;, 0;1;0;; 1; [3];0,1,2;; }"},
        MalformedCase{"LoneSlash", "Mesh { 3; 0;0;0;, 1;0;0;, 0;1;0;; 1; 3;0,1,2;; } / oops"},
        MalformedCase{"NumberAtTheTopLevel", std::string(kTriangle) + " 5;"},
        MalformedCase{"ControlByte", std::string(kTriangle) + "\x01"},
        MalformedCase{"NestingPastTheLimit", "", 100},
        MalformedCase{"NestingFarPastTheLimit", "", 100000}),
    [](const testing::TestParamInfo<MalformedCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// Damaged and random input

TEST(XFileDamage, RefusesEveryTruncationOfAValidFile) {
  const std::string text(kShipPart);
  // Every cut up to and including the character before the final brace of Frame Outer leaves an
  // open object or no mesh. Only the trailing newline lies after that brace.
  const std::size_t lastBrace = text.rfind('}');
  for (std::size_t length = 0; length <= lastBrace; ++length) {
    ASSERT_FALSE(ParseXText(text.substr(0, length)).has_value()) << "cut at " << length;
  }
  // From the final brace on, each cut only drops part of the trailing newline, so the full
  // three-triangle mesh must still come back.
  for (std::size_t length = lastBrace + 1; length <= text.size(); ++length) {
    const auto mesh = ParseXText(text.substr(0, length));
    ASSERT_TRUE(mesh.has_value()) << "cut at " << length;
    EXPECT_EQ(mesh->triangleMaterials.size(), 3u);
  }
}

TEST(XFileDamage, SurvivesEverySingleByteCorruption) {
  // Each byte in turn replaced by bytes that break structure, numbers or strings; whatever the
  // loader accepts must still be a mesh the device can draw.
  const std::string original(kShipPart);
  // These replacements open or close objects, start numbers, signs, strings or GUIDs, end values,
  // insert a NUL or a high byte, or put a letter into a number.
  const char replacements[] = {'{', '}', '9', '-', '"', '<', ';', ' ', '\0', '\xff', 'x'};
  int refused = 0;
  for (std::size_t at = 0; at < original.size(); ++at) {
    for (char replacement : replacements) {
      // Replacing a byte with itself would leave the valid file and add a case that is certainly
      // accepted.
      if (original[at] == replacement) continue;
      std::string damaged = original;
      damaged[at] = replacement;
      const auto mesh = ParseXText(damaged);
      if (!mesh) {
        ++refused;
        continue;
      }
      SCOPED_TRACE("byte " + std::to_string(at));
      ExpectConsistent(*mesh);
      // ExpectConsistent's ASSERTs return only from the helper, so this check stops the loop at
      // the first inconsistent mesh.
      if (testing::Test::HasFatalFailure()) return;
    }
  }
  // Damage to the structure is refused, not read as something else.
  EXPECT_GT(refused, static_cast<int>(original.size()));
}

TEST(XFileDamage, SurvivesRandomBytes) {
  // A fixed seed gives the same 3000 inputs on every run, so a failure can be reproduced.
  std::mt19937 random(20240611u);
  std::uniform_int_distribution<int> byte(0, 255);
  std::uniform_int_distribution<int> length(0, 400);
  for (int round = 0; round < 3000; ++round) {
    // Even rounds start with a valid header, so the random bytes get past the header check. Odd
    // rounds test the header itself.
    std::string text = round % 2 == 0 ? std::string(kHeader) : std::string();
    const int size = length(random);
    for (int i = 0; i < size; ++i) text += static_cast<char>(byte(random));
    const auto mesh = ParseXText(text);
    if (mesh) {
      ExpectConsistent(*mesh);
      if (testing::Test::HasFatalFailure()) return;
    }
  }
}

TEST(XFileDamage, SurvivesRandomTokenSoup) {
  // Random sequences of the file's own tokens reach far deeper into the reader than random bytes.
  const std::string_view tokens[] = {"{",
                                     "}",
                                     "Mesh",
                                     "Frame",
                                     "MeshNormals",
                                     "MeshTextureCoords",
                                     "MeshMaterialList",
                                     "Material",
                                     "TextureFilename",
                                     "FrameTransformMatrix",
                                     "template",
                                     "{ M }",
                                     "M",
                                     "0;",
                                     "1;",
                                     "2;",
                                     "3;",
                                     "4;",
                                     "0.5;",
                                     "-1;",
                                     "4294967295;",
                                     ";;",
                                     ",",
                                     "\"t.png\";",
                                     "<0-1-2>",
                                     "[...]",
                                     "# c\n"};
  // A fixed seed keeps the 20000 token sequences the same from run to run.
  std::mt19937 random(7u);
  std::uniform_int_distribution<std::size_t> pick(0, std::size(tokens) - 1);
  std::uniform_int_distribution<int> length(0, 120);
  for (int round = 0; round < 20000; ++round) {
    std::string text(kHeader);
    const int count = length(random);
    // Tokens are joined with spaces, so neighbouring tokens never fuse into a different one.
    for (int i = 0; i < count; ++i) text += std::string(tokens[pick(random)]) + " ";
    const auto mesh = ParseXText(text);
    if (mesh) {
      ExpectConsistent(*mesh);
      if (testing::Test::HasFatalFailure()) return;
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Files

class XFileOnDisk : public testing::Test {
 protected:
  void SetUp() override {
    // A random number in the folder name keeps concurrent runs from sharing files. TearDown
    // removes the folder with everything in it.
    folder_ = std::filesystem::temp_directory_path() /
              ("orvante-xfile-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  std::string Write(const std::string& name, std::string_view contents) {
    const std::filesystem::path path = folder_ / name;
    // Binary mode writes the contents byte for byte, with no newline translation. The temporary
    // stream closes at the end of the statement, so the file is complete before its path is
    // returned.
    std::ofstream(path, std::ios::binary) << contents;
    return path.string();
  }

  std::filesystem::path folder_;
};

TEST_F(XFileOnDisk, LoadsAFileAsItParsesItsText) {
  const auto loaded = LoadXFile(Write("ship.x", kShipPart));
  const auto parsed = ParseXText(kShipPart);
  ASSERT_TRUE(loaded.has_value());
  ASSERT_TRUE(parsed.has_value());
  // Reading from disk must give the same triangles as parsing the same text directly.
  EXPECT_EQ(loaded->indices, parsed->indices);
  EXPECT_EQ(loaded->vertices.size(), parsed->vertices.size());
  ASSERT_EQ(loaded->materials.size(), 3u);
  EXPECT_EQ(loaded->materials[2].textureFilename, "Texture/trim.png");
}

TEST_F(XFileOnDisk, RefusesWhatItCannotRead) {
  // A missing file, a directory, a binary-format header and an empty file must all be refused.
  EXPECT_FALSE(LoadXFile((folder_ / "missing.x").string()).has_value());
  EXPECT_FALSE(LoadXFile(folder_.string()).has_value());
  EXPECT_FALSE(LoadXFile(Write("binary.x", "xof 0302bin 0032\x01\x02\x03\x04")).has_value());
  EXPECT_FALSE(LoadXFile(Write("empty.x", "")).has_value());
}

}  // namespace
