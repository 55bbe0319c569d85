// A .x model from whatever text it holds: refused, or a mesh the device can upload and draw
// as it is: three indices a triangle, each naming a vertex, and each material's subset holding
// exactly the triangles of that material, one after another.
#include "FuzzCheck.h"
#include "platform/xfile/XFile.h"

namespace {

void CheckSubsets(const XMeshData& mesh) {
  Require(mesh.subsets.size() == mesh.materials.size(), "one subset a material");
  std::uint32_t next = 0;
  for (std::size_t material = 0; material < mesh.subsets.size(); ++material) {
    const XSubset& subset = mesh.subsets[material];
    Require(subset.firstTriangle == next, "the subsets follow one another");
    next += subset.triangleCount;
    Require(next <= mesh.triangleMaterials.size(), "the subsets hold only triangles there are");
    for (std::uint32_t t = subset.firstTriangle; t < next; ++t) {
      Require(mesh.triangleMaterials[t] == material, "a subset's triangles are its material's");
    }
  }
  Require(next == mesh.triangleMaterials.size(), "every triangle is in a subset");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto mesh = ParseXText(TextOf(data, size));
  if (!mesh) return 0;
  Require(!mesh->triangleMaterials.empty(), "a model has triangles");
  Require(mesh->indices.size() == 3 * mesh->triangleMaterials.size(), "three indices a triangle");
  for (const std::uint32_t index : mesh->indices) {
    Require(index < mesh->vertices.size(), "every index names a vertex");
  }
  CheckSubsets(*mesh);
  return 0;
}
