// Models being made, written as text .x files the game's loader reads.
//
// Winding: a triangle (a, b, c) faces the side from which a → b → c runs clockwise, which is the
// side cross(b − a, c − a) points to (left-handed coordinates). Faces seen from the other side
// are culled in the game, so every solid must wind its faces clockwise seen from outside.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "Canvas.h"
#include "platform/math/D3DXMath.h"

inline constexpr float kPi = 3.14159265f;

struct MaterialSpec {
  Colour diffuse = Colour::Rgb(0.8f, 0.8f, 0.8f);  // alpha is the material's opacity
  float power = 8.0f;
  D3DXVECTOR3 specular{0.2f, 0.2f, 0.2f};
  D3DXVECTOR3 emissive{0, 0, 0};
  std::string texture;  // relative to the game's working directory, e.g. "Texture/hull.png"
};

struct MeshVertex {
  D3DXVECTOR3 position;
  D3DXVECTOR3 normal;
  float u = 0, v = 0;
};

class MeshBuilder {
 public:
  // Materials are numbered in the order added; geometry goes to the current one.
  int AddMaterial(const MaterialSpec& material);
  void UseMaterial(int material) { material_ = material; }

  // Geometry added from now on is moved by this matrix (row vectors: scale · rotate · translate),
  // normals by its rotation.
  void SetTransform(const D3DXMATRIX& transform) { transform_ = transform; }
  void ResetTransform() { D3DXMatrixIdentity(&transform_); }

  // Vertices with their own normals.
  void Triangle(const MeshVertex& a, const MeshVertex& b, const MeshVertex& c);
  // Flat: every corner gets the face normal; uv as given.
  void FlatTriangle(const D3DXVECTOR3& a, const D3DXVECTOR3& b, const D3DXVECTOR3& c,
                    std::pair<float, float> uvA = {0, 0}, std::pair<float, float> uvB = {0, 0},
                    std::pair<float, float> uvC = {0, 0});
  // a, b, c, d clockwise seen from the front; texture (0,0) at a, (1,0) at b, (1,1) at c.
  void FlatQuad(const D3DXVECTOR3& a, const D3DXVECTOR3& b, const D3DXVECTOR3& c,
                const D3DXVECTOR3& d, float uRepeat = 1, float vRepeat = 1);

  // An axis-aligned box from low to high, faces outward, each face textured 0…1.
  void Box(const D3DXVECTOR3& low, const D3DXVECTOR3& high);
  // A closed or open tube from `from` to `to`: radius r0 at from, r1 at to (0 makes a cone),
  // smooth sides; caps where asked.
  void Tube(const D3DXVECTOR3& from, const D3DXVECTOR3& to, float r0, float r1, int segments,
            bool capFrom, bool capTo);
  // A sphere with smooth normals; u runs round the equator, v from top to bottom.
  void Sphere(const D3DXVECTOR3& centre, float radius, int slices, int stacks);
  // A flat outline in the x–y plane (points clockwise seen from −z), extruded from z0 to z1
  // (z0 < z1: the −z face is the one facing the play camera), sides and both caps.
  void Extrude(const std::vector<std::pair<float, float>>& outline, float z0, float z1);

  std::size_t TriangleCount() const { return triangles_.size(); }
  // Text .x, "xof 0302txt 0032"; false when the file cannot be written.
  bool Write(const std::string& path) const;
  std::string ToText() const;

 private:
  struct Tri {
    int material;
    MeshVertex corners[3];
  };
  MeshVertex Moved(const MeshVertex& v) const;

  std::vector<MaterialSpec> materials_;
  std::vector<Tri> triangles_;
  int material_ = 0;
  D3DXMATRIX transform_ = [] {
    D3DXMATRIX m;
    D3DXMatrixIdentity(&m);
    return m;
  }();
};
