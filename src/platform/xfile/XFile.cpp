/*
 * Turns the text of a .x file into one merged XMeshData. ParseXText parses the data objects and
 * gathers the named materials, then AddMeshes walks the frames depth first, handing each Mesh and
 * its accumulated world matrix to a MeshMerger. The merger appends vertices, fan triangles and
 * that mesh's materials as it goes; only Finish reorders the triangles by material and fills the
 * subset table. Any XFormatError raised on the way becomes an empty result with a reason.
 */
#include "platform/xfile/XFile.h"

#include <unordered_map>

#include "platform/system/WholeFile.h"
#include "platform/xfile/XDataObjects.h"
#include "platform/xfile/XMaterialReader.h"
#include "platform/xfile/XMeshReader.h"
#include "platform/xfile/XValueReader.h"

namespace {

// Far beyond any model the game ships; a bigger file is not a model of ours.
constexpr std::uintmax_t kMaxFileBytes = 64u * 1024u * 1024u;

// Stands for "this mesh has no normals"; a real normal index is always below a uint32_t normal
// count, so it can never equal this value.
constexpr std::uint32_t kNoNormal = UINT32_MAX;

D3DXMATRIX Identity() {
  D3DXMATRIX identity;
  D3DXMatrixIdentity(&identity);
  return identity;
}

// FrameTransformMatrix { 16 floats } in D3D's own row order: the translation is the last row.
D3DXMATRIX ReadFrameMatrix(const XDataObject& frame) {
  // Only the first FrameTransformMatrix child is used, and a frame without one contributes the
  // identity.
  for (const XDataObject& child : frame.children) {
    if (!IsXType(child, "FrameTransformMatrix")) continue;
    XValueReader values(child);
    D3DXMATRIX matrix;
    // Values fill m[0][0..3], then m[1], and so on, so the file lists the matrix row after row;
    // ExpectEnd refuses anything past the 16 values.
    for (auto& row : matrix.m) {
      for (float& element : row) element = values.Float();
    }
    values.ExpectEnd();
    return matrix;
  }
  return Identity();
}

// Builds one mesh out of many: each source mesh's corners become vertices, a new one for every
// distinct pair of position and normal, and its polygons become triangle fans. Triangles stay in
// file order until Finish groups them by material.
class MeshMerger {
 public:
  void Add(const XSourceMesh& mesh, const D3DXMATRIX& world) {
    // Face material indices are local to their mesh, so they are offset by the count already
    // merged: after a mesh with two materials, the next mesh's material 0 becomes 2.
    const auto materialBase = static_cast<std::uint32_t>(data_.materials.size());
    data_.materials.insert(data_.materials.end(), mesh.materials.begin(), mesh.materials.end());
    // Vertices are shared only within one mesh, because corners of different meshes index
    // different position lists under different transforms.
    vertexOfCorner_.clear();
    std::size_t corner = 0;
    for (std::size_t face = 0; face < mesh.faceSizes.size(); ++face) {
      faceVertices_.clear();
      for (std::uint32_t i = 0; i < mesh.faceSizes[face]; ++i) {
        faceVertices_.push_back(VertexOf(mesh, corner++, world));
      }
      AddFan(materialBase + mesh.faceMaterials[face]);
    }
  }

  bool Empty() const { return data_.triangleMaterials.empty(); }

  XMeshData Finish() && {
    GroupTrianglesByMaterial();
    return std::move(data_);
  }

 private:
  std::uint32_t VertexOf(const XSourceMesh& mesh, std::size_t corner, const D3DXMATRIX& world) {
    const std::uint32_t position = mesh.positionCorners[corner];
    const std::uint32_t normal = mesh.normals.empty() ? kNoNormal : mesh.normalCorners[corner];
    // The position index goes in the high 32 bits and the normal index in the low ones, so
    // position 5 with normal 2 gives (5 << 32) | 2. Texture coordinates follow the position, so
    // within one mesh this pair fixes the whole vertex.
    const std::uint64_t key = (std::uint64_t{position} << 32) | normal;
    const auto [found, inserted] =
        vertexOfCorner_.try_emplace(key, static_cast<std::uint32_t>(data_.vertices.size()));
    if (inserted) data_.vertices.push_back(MakeVertex(mesh, position, normal, world));
    return found->second;
  }

  static XVertex MakeVertex(const XSourceMesh& mesh, std::uint32_t position, std::uint32_t normal,
                            const D3DXMATRIX& world) {
    XVertex vertex;
    D3DXVec3TransformCoord(&vertex.position, &mesh.positions[position], &world);
    if (normal != kNoNormal) {
      // Frames only rotate, move and scale; renormalising undoes the scale.
      D3DXVec3TransformNormal(&vertex.normal, &mesh.normals[normal], &world);
      D3DXVec3Normalize(&vertex.normal, &vertex.normal);
    }
    if (!mesh.textureCoords.empty()) {
      vertex.u = mesh.textureCoords[position].u;
      vertex.v = mesh.textureCoords[position].v;
    }
    return vertex;
  }

  // (0, 1, 2), (0, 2, 3), …: the polygons of .x files are convex.
  void AddFan(std::uint32_t material) {
    // A polygon of n corners gives n − 2 triangles that all share corner 0, and each of them
    // records its material.
    for (std::size_t i = 1; i + 1 < faceVertices_.size(); ++i) {
      data_.indices.insert(data_.indices.end(),
                           {faceVertices_[0], faceVertices_[i], faceVertices_[i + 1]});
      data_.triangleMaterials.push_back(material);
    }
  }

  // A stable counting sort, so that each material's triangles keep the order of their faces.
  void GroupTrianglesByMaterial() {
    data_.subsets.assign(data_.materials.size(), XSubset{});
    for (std::uint32_t material : data_.triangleMaterials) ++data_.subsets[material].triangleCount;
    // The prefix sums give each material its first slot. For example, triangleMaterials {1, 0, 1}
    // with two materials gives counts {1, 2} and first triangles {0, 1}.
    std::uint32_t first = 0;
    for (XSubset& subset : data_.subsets) {
      subset.firstTriangle = first;
      first += subset.triangleCount;
    }
    std::vector<std::uint32_t> next(data_.subsets.size());
    for (std::size_t i = 0; i < next.size(); ++i) next[i] = data_.subsets[i].firstTriangle;

    std::vector<std::uint32_t> indices(data_.indices.size());
    std::vector<std::uint32_t> materials(data_.triangleMaterials.size());
    // Each triangle is scattered to its material's next free slot. In the example, triangle 0 goes
    // to slot 1, triangle 1 to slot 0 and triangle 2 to slot 2.
    for (std::size_t triangle = 0; triangle < data_.triangleMaterials.size(); ++triangle) {
      const std::uint32_t material = data_.triangleMaterials[triangle];
      const std::uint32_t slot = next[material]++;
      materials[slot] = material;
      for (std::size_t k = 0; k < 3; ++k) {
        indices[std::size_t{slot} * 3 + k] = data_.indices[triangle * 3 + k];
      }
    }
    data_.indices = std::move(indices);
    data_.triangleMaterials = std::move(materials);
  }

  XMeshData data_;
  std::unordered_map<std::uint64_t, std::uint32_t> vertexOfCorner_;
  std::vector<std::uint32_t> faceVertices_;
};

// A frame's meshes take its transform and then its parents': v · M_inner · M_outer …
void AddMeshes(const std::vector<XDataObject>& objects, const D3DXMATRIX& parentWorld,
               const XNamedMaterials& namedMaterials, MeshMerger& merger) {
  // Objects other than Mesh and Frame are skipped, along with any meshes nested inside them.
  for (const XDataObject& object : objects) {
    if (IsXType(object, "Mesh")) {
      merger.Add(ReadXMesh(object, namedMaterials), parentWorld);
    } else if (IsXType(object, "Frame")) {
      AddMeshes(object.children, ReadFrameMatrix(object) * parentWorld, namedMaterials, merger);
    }
  }
}

}  // namespace

std::optional<XMeshData> ParseXText(std::string_view text, std::string* why) {
  try {
    const std::vector<XDataObject> objects = ParseXDataObjects(text);
    MeshMerger merger;
    // The named-material map covers the whole file before any mesh is read, so a material list can
    // refer to a Material written after it. The map's pointers into objects stay valid because
    // objects outlives this call.
    AddMeshes(objects, Identity(), CollectNamedXMaterials(objects), merger);
    if (merger.Empty()) {
      if (why) *why = "a .x model without triangles";
      return std::nullopt;
    }
    return std::move(merger).Finish();
  } catch (const XFormatError& error) {
    if (why) *why = std::string("not a text .x model it can read (") + error.what() + ")";
    return std::nullopt;
  }
}

std::optional<XMeshData> LoadXFile(const std::string& path, std::string* why) {
  std::vector<std::uint8_t> bytes;
  std::string reason;
  if (!ReadWholeFile(path, bytes, reason, kMaxFileBytes)) {
    if (why) *why = reason;
    return std::nullopt;
  }
  // The result owns its vectors and strings, texture names included, so bytes may be freed on
  // return even though the parse pointed into it.
  return ParseXText(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
                    why);
}
