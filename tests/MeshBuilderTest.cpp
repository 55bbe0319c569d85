/*
 * Builds meshes with MeshBuilder, writes them out as X file text and reads that text back with
 * ParseXText, so every check looks at what the file holds rather than at the builder's own state.
 * One helper checks the winding of every triangle, and a table of solids runs it over a box, a
 * sphere, a capped tube, a cone and an extruded square. A second test checks that both materials,
 * the subset of the material in use, the texture name, the power and the transform all reach the
 * parsed mesh.
 */
#include <gtest/gtest.h>

#include <functional>

#include "MeshBuilder.h"
#include "platform/xfile/XFile.h"

namespace {

// Every triangle must face the side its vertex normals point to, and, for a solid round a
// centre, away from that centre: the game culls faces seen from behind.
void ExpectOutwardFaces(const MeshBuilder& builder, const D3DXVECTOR3& centre) {
  const auto mesh = ParseXText(builder.ToText());
  ASSERT_TRUE(mesh);
  // Each run of three indices is one triangle, so there must be exactly three per triangle the
  // builder counted before the loop walks them in threes.
  ASSERT_EQ(mesh->indices.size(), builder.TriangleCount() * 3);
  for (std::size_t t = 0; t < mesh->indices.size(); t += 3) {
    const XVertex& a = mesh->vertices[mesh->indices[t]];
    const XVertex& b = mesh->vertices[mesh->indices[t + 1]];
    const XVertex& c = mesh->vertices[mesh->indices[t + 2]];
    const D3DXVECTOR3 ab = b.position - a.position, ac = c.position - a.position;
    D3DXVECTOR3 face;
    // For a = (0,0,0), b = (0,1,0) and c = (1,0,0) this gives (0,0,−1), the normal the second test
    // expects for that triangle.
    D3DXVec3Cross(&face, &ab, &ac);
    // The centroid minus the centre points away from the solid; a face turned outward has a
    // positive dot product with it.
    const D3DXVECTOR3 out = (a.position + b.position + c.position) * (1.0f / 3) - centre;
    EXPECT_GT(D3DXVec3Dot(&face, &a.normal), 0.0f) << "triangle " << t / 3;
    EXPECT_GT(D3DXVec3Dot(&face, &out), 0.0f) << "triangle " << t / 3;
  }
}

// One solid to check: a label for the trace, the calls that build it, and the point it is built
// round.
struct SolidCase {
  const char* what;
  std::function<void(MeshBuilder&)> build;
  D3DXVECTOR3 centre;
};

TEST(MeshBuilder, SolidsFaceOutward) {
  const SolidCase cases[] = {
      {"box", [](MeshBuilder& m) { m.Box({-1, -2, -3}, {1, 2, 3}); }, {0, 0, 0}},
      {"sphere", [](MeshBuilder& m) { m.Sphere({1, 1, 1}, 2, 10, 6); }, {1, 1, 1}},
      {"capped tube along y", [](MeshBuilder& m) { m.Tube({0, -1, 0}, {0, 1, 0}, 0.5f, 0.5f, 8, true, true); },
       {0, 0, 0}},
      {"cone along x", [](MeshBuilder& m) { m.Tube({-1, 0, 0}, {1, 0, 0}, 0.8f, 0.0f, 8, true, false); },
       {0, 0, 0}},
      {"extruded square", [](MeshBuilder& m) { m.Extrude({{-1, 1}, {1, 1}, {1, -1}, {-1, -1}}, -0.5f, 0.5f); },
       {0, 0, 0}},
  };
  for (const SolidCase& c : cases) {
    SCOPED_TRACE(c.what);
    MeshBuilder builder;
    // A fresh builder per case with one default material, so no case sees another's triangles.
    builder.AddMaterial({});
    c.build(builder);
    // With no triangles the face checks would pass without looking at anything.
    ASSERT_GT(builder.TriangleCount(), 0u);
    ExpectOutwardFaces(builder, c.centre);
  }
}

TEST(MeshBuilder, MaterialsTexturesAndTransformReachTheFile) {
  MeshBuilder builder;
  MaterialSpec red;
  red.diffuse = Colour::Rgb(1, 0, 0);
  MaterialSpec hull;
  hull.texture = "Texture/hull.png";
  hull.power = 20;
  builder.AddMaterial(red);
  // Hull is the second material added, so its subset is index 1, and red's subset 0 stays empty.
  builder.UseMaterial(builder.AddMaterial(hull));
  D3DXMATRIX move;
  D3DXMatrixTranslation(&move, 10, 0, 0);
  // The triangle added after this is moved 10 along x, so its vertex (0,0,0) is read back at x =
  // 10.
  builder.SetTransform(move);
  builder.FlatTriangle({0, 0, 0}, {0, 1, 0}, {1, 0, 0});
  const auto mesh = ParseXText(builder.ToText());
  ASSERT_TRUE(mesh);
  ASSERT_EQ(mesh->materials.size(), 2u);
  EXPECT_EQ(mesh->materials[0].material.Diffuse.r, 1.0f);
  EXPECT_EQ(mesh->materials[1].textureFilename, "Texture/hull.png");
  EXPECT_EQ(mesh->materials[1].material.Power, 20.0f);
  EXPECT_EQ(mesh->subsets[0].triangleCount, 0u);
  EXPECT_EQ(mesh->subsets[1].triangleCount, 1u);
  EXPECT_FLOAT_EQ(mesh->vertices[mesh->indices[0]].position.x, 10.0f);
  // Seen from −z, (0,0) → (0,1) → (1,0) runs clockwise: the face normal points at the camera.
  EXPECT_FLOAT_EQ(mesh->vertices[mesh->indices[0]].normal.z, -1.0f);
}

}  // namespace
