/*
 * Reads one Mesh object and its MeshNormals, MeshTextureCoords and MeshMaterialList children into
 * an XSourceMesh. Positions and faces are stored first because each child is checked against them.
 * The normal faces must repeat the mesh's polygon sizes, the texture coordinates must number one
 * per position, and the material indices must not outnumber the faces. Every count and index goes
 * through XValueReader, so any mismatch ends in XFormatError. A mesh with no material list, or
 * with a list that holds no materials, gets the single default material.
 */
#include "platform/xfile/XMeshReader.h"

#include "platform/xfile/XValueReader.h"

namespace {

// The fewest values a polygon takes: its corner count and three indices.
constexpr std::size_t kValuesPerTriangle = 4;

struct PolygonList {
  std::vector<std::uint32_t> sizes;
  std::vector<std::uint32_t> corners;
};

std::vector<D3DXVECTOR3> ReadVectors(XValueReader& values) {
  // Each vector takes three values, so the count is checked against the values left before room is
  // reserved.
  const std::uint32_t count = values.Count(3);
  std::vector<D3DXVECTOR3> vectors;
  vectors.reserve(count);
  for (std::uint32_t i = 0; i < count; ++i) {
    const float x = values.Float();
    const float y = values.Float();
    const float z = values.Float();
    vectors.emplace_back(x, y, z);
  }
  return vectors;
}

PolygonList ReadPolygons(XValueReader& values, std::uint32_t indexLimit) {
  const std::uint32_t count = values.Count(kValuesPerTriangle);
  PolygonList polygons;
  polygons.sizes.reserve(count);
  for (std::uint32_t face = 0; face < count; ++face) {
    // The corner count is read with Count(1), so it cannot exceed the values left; fewer than
    // three corners is refused just below.
    const std::uint32_t size = values.Count(1);
    if (size < 3) throw XFormatError("polygon with fewer than three corners");
    polygons.sizes.push_back(size);
    for (std::uint32_t corner = 0; corner < size; ++corner) {
      // Each corner must index a list of indexLimit items: positions for a Mesh, normals for
      // MeshNormals.
      polygons.corners.push_back(values.Index(indexLimit));
    }
  }
  return polygons;
}

// Returns the first child of that type, matched without regard to case; later children of the same
// type are ignored.
const XDataObject* FindChild(const XDataObject& parent, std::string_view type) {
  for (const XDataObject& child : parent.children) {
    if (IsXType(child, type)) return &child;
  }
  return nullptr;
}

// MeshNormals { nNormals; normals; nFaceNormals; faces } — the same polygons as the mesh, each
// corner naming a normal of its own list.
void ReadNormals(const XDataObject& meshNormals, XSourceMesh& mesh) {
  XValueReader values(meshNormals);
  std::vector<D3DXVECTOR3> normals = ReadVectors(values);
  PolygonList faces = ReadPolygons(values, static_cast<std::uint32_t>(normals.size()));
  values.ExpectEnd();
  // Equal sizes make normalCorners line up corner for corner with positionCorners, which the
  // merger reads with the same corner number.
  if (faces.sizes != mesh.faceSizes) throw XFormatError("normal faces do not match the mesh");
  mesh.normals = std::move(normals);
  mesh.normalCorners = std::move(faces.corners);
}

// MeshTextureCoords { nTextureCoords; u;v; … } — one pair a position.
void ReadTextureCoords(const XDataObject& coords, XSourceMesh& mesh) {
  XValueReader values(coords);
  const std::uint32_t count = values.Count(2);
  if (count != mesh.positions.size()) throw XFormatError("texture coordinates do not match");
  mesh.textureCoords.reserve(count);
  for (std::uint32_t i = 0; i < count; ++i) {
    const float u = values.Float();
    const float v = values.Float();
    mesh.textureCoords.push_back({u, v});
  }
  values.ExpectEnd();
}

std::vector<XMaterial> ReadListedMaterials(const XDataObject& list,
                                           const XNamedMaterials& namedMaterials) {
  std::vector<XMaterial> materials;
  for (const XDataObject& child : list.children) {
    // Other children of the list are skipped, and every reference is taken to be a material.
    if (child.isReference || IsXType(child, "Material")) {
      materials.push_back(ReadXMaterialEntry(child, namedMaterials));
    }
  }
  return materials;
}

void UseDefaultMaterial(XSourceMesh& mesh) {
  mesh.materials = {DefaultXMaterial()};
  mesh.faceMaterials.assign(mesh.faceSizes.size(), 0);
}

// MeshMaterialList { nMaterials; nFaceIndexes; faceIndexes; materials } — a shorter index list
// than there are faces is allowed, its last entry standing for the remaining faces.
void ReadMaterialList(const XDataObject& list, const XNamedMaterials& namedMaterials,
                      XSourceMesh& mesh) {
  XValueReader values(list);
  // This uses Unsigned, not Count, because the materials are child objects rather than values, so
  // the values left do not bound this number.
  const std::uint32_t materialCount = values.Unsigned();
  const std::uint32_t indexCount = values.Count(1);
  if (indexCount > mesh.faceSizes.size()) throw XFormatError("more material indices than faces");
  std::vector<std::uint32_t> faceMaterials;
  faceMaterials.reserve(mesh.faceSizes.size());
  for (std::uint32_t i = 0; i < indexCount; ++i) {
    // With materialCount zero no index passes, so a list with no materials must also list no face
    // indices.
    faceMaterials.push_back(values.Index(materialCount));
  }
  values.ExpectEnd();

  std::vector<XMaterial> materials = ReadListedMaterials(list, namedMaterials);
  if (materials.size() != materialCount) throw XFormatError("material count does not match");
  if (materials.empty()) {
    UseDefaultMaterial(mesh);
    return;
  }
  // A short list repeats its last entry, so five faces with indices {0, 1} become {0, 1, 1, 1, 1}.
  // With no indices at all, every face gets material 0.
  const std::uint32_t repeated = faceMaterials.empty() ? 0 : faceMaterials.back();
  faceMaterials.resize(mesh.faceSizes.size(), repeated);
  mesh.faceMaterials = std::move(faceMaterials);
  mesh.materials = std::move(materials);
}

}  // namespace

XSourceMesh ReadXMesh(const XDataObject& meshObject, const XNamedMaterials& namedMaterials) {
  XSourceMesh mesh;
  XValueReader values(meshObject);
  mesh.positions = ReadVectors(values);
  PolygonList faces = ReadPolygons(values, static_cast<std::uint32_t>(mesh.positions.size()));
  values.ExpectEnd();
  mesh.faceSizes = std::move(faces.sizes);
  mesh.positionCorners = std::move(faces.corners);

  // The children are read after faceSizes and positions are stored, because ReadNormals and
  // ReadTextureCoords compare against them.
  if (const XDataObject* normals = FindChild(meshObject, "MeshNormals")) {
    ReadNormals(*normals, mesh);
  }
  if (const XDataObject* coords = FindChild(meshObject, "MeshTextureCoords")) {
    ReadTextureCoords(*coords, mesh);
  }
  if (const XDataObject* list = FindChild(meshObject, "MeshMaterialList")) {
    ReadMaterialList(*list, namedMaterials, mesh);
  } else {
    UseDefaultMaterial(mesh);
  }
  return mesh;
}
