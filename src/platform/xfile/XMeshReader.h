// One Mesh data object as the file gives it, before its frames move it and before it is merged
// with the file's other meshes.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/math/D3DXMath.h"
#include "platform/xfile/XDataObjects.h"
#include "platform/xfile/XFile.h"
#include "platform/xfile/XMaterialReader.h"

struct XTextureCoord {
  float u = 0.0f;
  float v = 0.0f;
};

struct XSourceMesh {
  std::vector<D3DXVECTOR3> positions;
  std::vector<std::uint32_t> faceSizes;        // corners of each polygon, three or more
  std::vector<std::uint32_t> positionCorners;  // position index of every corner, face after face
  std::vector<D3DXVECTOR3> normals;            // empty when the mesh gives none
  std::vector<std::uint32_t> normalCorners;    // normal index of every corner, if normals are given
  std::vector<XTextureCoord> textureCoords;    // one per position, or empty
  std::vector<std::uint32_t> faceMaterials;    // index into `materials` for every face
  std::vector<XMaterial> materials;            // at least one
};

// Mesh { nVertices; vertices; nFaces; faces; [MeshNormals] [MeshTextureCoords]
//        [MeshMaterialList] and any other children, which are ignored }
// Throws XFormatError when the mesh or one of those children is malformed or indexes past its
// lists.
XSourceMesh ReadXMesh(const XDataObject& mesh, const XNamedMaterials& namedMaterials);
