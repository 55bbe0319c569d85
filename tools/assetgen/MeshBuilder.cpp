/*
 * Collects triangles in one flat list and prints them as a text .x mesh. Each shape (quad, box,
 * tube, sphere, extrusion) breaks down into Triangle calls, which move the corners by the current
 * transform and tag the triangle with the current material, so SetTransform and UseMaterial must
 * come before the geometry they should affect. Corners are never shared: ToText writes three
 * vertices per triangle, then normals and texture coordinates in the same order, then one material
 * index per face, then the materials in the order AddMaterial numbered them.
 */
#include "MeshBuilder.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace {

// Takes the vector by value, so the caller's copy is left as it was.
D3DXVECTOR3 Normalised(D3DXVECTOR3 v) {
  D3DXVec3Normalize(&v, &v);
  return v;
}

// Cross product of the two edges from a; for corners that run clockwise seen from the front in
// these left-handed coordinates, it points out of the front.
D3DXVECTOR3 FaceNormal(const D3DXVECTOR3& a, const D3DXVECTOR3& b, const D3DXVECTOR3& c) {
  const D3DXVECTOR3 ab = b - a, ac = c - a;
  D3DXVECTOR3 n;
  D3DXVec3Cross(&n, &ab, &ac);
  return Normalised(n);
}

// Two unit vectors at right angles to the axis, so that (side, up, axis) is left-handed.
void Basis(const D3DXVECTOR3& axis, D3DXVECTOR3& side, D3DXVECTOR3& up) {
  // Any helper not parallel to the axis works; switching to x when the axis is close to ±y keeps
  // the cross product away from zero length.
  const D3DXVECTOR3 helper = std::abs(axis.y) < 0.9f ? D3DXVECTOR3(0, 1, 0) : D3DXVECTOR3(1, 0, 0);
  D3DXVec3Cross(&side, &helper, &axis);
  side = Normalised(side);
  // Axis and side are unit length and at right angles, so up comes out unit length without
  // normalising.
  D3DXVec3Cross(&up, &axis, &side);
}

std::string Number(float v) {
  char text[32];
  // Negative zero is printed as 0.000000 rather than -0.000000, so the same shape gives the same
  // text whichever sign a zero ends up with.
  std::snprintf(text, sizeof text, "%.6f", static_cast<double>(v) == 0.0 ? 0.0 : double(v));
  return text;
}

}  // namespace

// Returns the new material's index but does not select it; UseMaterial must be called to draw with
// it.
int MeshBuilder::AddMaterial(const MaterialSpec& material) {
  materials_.push_back(material);
  return static_cast<int>(materials_.size()) - 1;
}

MeshVertex MeshBuilder::Moved(const MeshVertex& v) const {
  MeshVertex out = v;
  // TransformCoord applies the translation and divides by w; TransformNormal uses only the 3×3
  // part, and renormalising undoes any length change from scaling.
  D3DXVec3TransformCoord(&out.position, &v.position, &transform_);
  D3DXVec3TransformNormal(&out.normal, &v.normal, &transform_);
  out.normal = Normalised(out.normal);
  return out;
}

void MeshBuilder::Triangle(const MeshVertex& a, const MeshVertex& b, const MeshVertex& c) {
  // The material is captured now, so a later UseMaterial leaves triangles already added unchanged.
  triangles_.push_back({material_, {Moved(a), Moved(b), Moved(c)}});
}

void MeshBuilder::FlatTriangle(const D3DXVECTOR3& a, const D3DXVECTOR3& b, const D3DXVECTOR3& c,
                               std::pair<float, float> uvA, std::pair<float, float> uvB,
                               std::pair<float, float> uvC) {
  const D3DXVECTOR3 n = FaceNormal(a, b, c);
  Triangle({a, n, uvA.first, uvA.second}, {b, n, uvB.first, uvB.second},
           {c, n, uvC.first, uvC.second});
}

void MeshBuilder::FlatQuad(const D3DXVECTOR3& a, const D3DXVECTOR3& b, const D3DXVECTOR3& c,
                           const D3DXVECTOR3& d, float uRepeat, float vRepeat) {
  // Both halves share the diagonal a–c and keep the a → b → c order, so they face the same way;
  // texture coordinates run from (0,0) at a to (uRepeat, vRepeat) at c.
  FlatTriangle(a, b, c, {0, 0}, {uRepeat, 0}, {uRepeat, vRepeat});
  FlatTriangle(a, c, d, {0, 0}, {uRepeat, vRepeat}, {0, vRepeat});
}

void MeshBuilder::Box(const D3DXVECTOR3& l, const D3DXVECTOR3& h) {
  using V = D3DXVECTOR3;
  // Each face lists its corners clockwise seen from outside, so its normal points away from the
  // box; for this −z face the edge cross product is (0, 0, −Δx·Δy).
  FlatQuad(V(l.x, h.y, l.z), V(h.x, h.y, l.z), V(h.x, l.y, l.z), V(l.x, l.y, l.z));  // −z
  FlatQuad(V(h.x, h.y, h.z), V(l.x, h.y, h.z), V(l.x, l.y, h.z), V(h.x, l.y, h.z));  // +z
  FlatQuad(V(l.x, h.y, h.z), V(l.x, h.y, l.z), V(l.x, l.y, l.z), V(l.x, l.y, h.z));  // −x
  FlatQuad(V(h.x, h.y, l.z), V(h.x, h.y, h.z), V(h.x, l.y, h.z), V(h.x, l.y, l.z));  // +x
  FlatQuad(V(l.x, h.y, h.z), V(h.x, h.y, h.z), V(h.x, h.y, l.z), V(l.x, h.y, l.z));  // +y
  FlatQuad(V(l.x, l.y, l.z), V(h.x, l.y, l.z), V(h.x, l.y, h.z), V(l.x, l.y, h.z));  // −y
}

void MeshBuilder::Tube(const D3DXVECTOR3& from, const D3DXVECTOR3& to, float r0, float r1,
                       int segments, bool capFrom, bool capTo) {
  const D3DXVECTOR3 axis = Normalised(to - from);
  D3DXVECTOR3 side, up;
  Basis(axis, side, up);
  const D3DXVECTOR3 span = to - from;
  const float length = D3DXVec3Length(&span);
  // Tilting the side normals along the axis by the radius change per unit length matches a cone's
  // surface: r0 = 1, r1 = 0 over length 2 gives slope 0.5, leaning each normal toward the narrow
  // end.
  const float slope = length > 0 ? (r0 - r1) / length : 0.0f;
  auto ring = [&](const D3DXVECTOR3& centre, float r, int i) {
    // Point i of the circle round centre; i = segments lands on the same spot as i = 0, closing
    // the ring while u reaches 1 there.
    const float a = 2 * kPi * i / segments;
    return centre + side * (r * std::cos(a)) + up * (r * std::sin(a));
  };
  auto normal = [&](int i) {
    const float a = 2 * kPi * i / segments;
    return Normalised(side * std::cos(a) + up * std::sin(a) + axis * slope);
  };
  for (int i = 0; i < segments; ++i) {
    const float u0 = float(i) / segments, u1 = float(i + 1) / segments;
    const MeshVertex a{ring(from, r0, i), normal(i), u0, 1}, b{ring(from, r0, i + 1), normal(i + 1), u1, 1};
    const MeshVertex c{ring(to, r1, i + 1), normal(i + 1), u1, 0}, d{ring(to, r1, i), normal(i), u0, 0};
    // When one radius is zero two corners of the quad coincide and one triangle is enough: with r1
    // ≤ 0, c and d meet at the tip and (a, b, d) is kept; otherwise a and b meet and (a, c, d) is
    // kept.
    if (r1 > 0 && r0 > 0) {
      Triangle(a, b, c);
      Triangle(a, c, d);
    } else if (r1 <= 0) {
      Triangle(a, b, d);
    } else {
      Triangle(a, c, d);
    }
    // Caps are fans from each end's centre; the two ends take ring points in opposite order so
    // each cap faces away from the tube.
    if (capFrom && r0 > 0) FlatTriangle(from, ring(from, r0, i + 1), ring(from, r0, i));
    if (capTo && r1 > 0) FlatTriangle(to, ring(to, r1, i), ring(to, r1, i + 1));
  }
}

void MeshBuilder::Sphere(const D3DXVECTOR3& centre, float radius, int slices, int stacks) {
  // b is the angle from +y, so j = 0 is the top pole with v = 0; slice i = slices repeats the
  // position of i = 0 but with u = 1, giving the texture a seam instead of wrapping back.
  auto point = [&](int i, int j) {
    const float a = 2 * kPi * i / slices, b = kPi * j / stacks;
    const D3DXVECTOR3 n(std::sin(b) * std::cos(a), std::cos(b), std::sin(b) * std::sin(a));
    return MeshVertex{centre + n * radius, n, float(i) / slices, float(j) / stacks};
  };
  for (int j = 0; j < stacks; ++j) {
    for (int i = 0; i < slices; ++i) {
      const MeshVertex a = point(i, j), b = point(i + 1, j), c = point(i + 1, j + 1),
                       d = point(i, j + 1);
      // In the top row a and b both sit on the pole, and in the bottom row c and d do, so the
      // degenerate half is skipped: 16 slices and 8 stacks give 16 × (2·8 − 2) = 224 triangles.
      if (j > 0) Triangle(a, b, c);
      if (j < stacks - 1) Triangle(a, c, d);
    }
  }
}

void MeshBuilder::Extrude(const std::vector<std::pair<float, float>>& outline, float z0,
                          float z1) {
  const std::size_t n = outline.size();
  // Fewer than three points enclose nothing, so nothing is added.
  if (n < 3) return;
  for (std::size_t i = 0; i < n; ++i) {
    const auto [x0, y0] = outline[i];
    const auto [x1, y1] = outline[(i + 1) % n];
    // The modulo joins the last point back to the first, closing the side wall.
    FlatQuad({x0, y0, z1}, {x1, y1, z1}, {x1, y1, z0}, {x0, y0, z0});
  }
  // Caps as fans from the first point: right for the convex outlines the game's parts use.
  for (std::size_t i = 1; i + 1 < n; ++i) {
    // The z0 and z1 caps take the corners in opposite orders so one faces −z and the other +z.
    const auto [ax, ay] = outline[0];
    const auto [bx, by] = outline[i];
    const auto [cx, cy] = outline[i + 1];
    FlatTriangle({ax, ay, z0}, {bx, by, z0}, {cx, cy, z0});
    FlatTriangle({ax, ay, z1}, {cx, cy, z1}, {bx, by, z1});
  }
}

std::string MeshBuilder::ToText() const {
  std::ostringstream x;
  // Vertices are not shared, so there are three per triangle and face i is simply 3i, 3i+1, 3i+2.
  const std::size_t count = triangles_.size() * 3;
  x << "xof 0302txt 0032\n\nMesh {\n " << count << ";\n";
  for (std::size_t i = 0; i < triangles_.size(); ++i) {
    for (int k = 0; k < 3; ++k) {
      const D3DXVECTOR3& p = triangles_[i].corners[k].position;
      const bool last = i + 1 == triangles_.size() && k == 2;
      // Entries are separated by ";," and the final one ends with ";;", which closes the list.
      x << " " << Number(p.x) << ";" << Number(p.y) << ";" << Number(p.z) << (last ? ";;\n" : ";,\n");
    }
  }
  auto faces = [&] {
    x << " " << triangles_.size() << ";\n";
    for (std::size_t i = 0; i < triangles_.size(); ++i) {
      x << " 3;" << i * 3 << "," << i * 3 + 1 << "," << i * 3 + 2
        << (i + 1 == triangles_.size() ? ";;\n" : ";,\n");
    }
  };
  // The same face list is written again inside MeshNormals, since normals are stored per corner in
  // the same order as the positions.
  faces();
  x << " MeshNormals {\n " << count << ";\n";
  for (std::size_t i = 0; i < triangles_.size(); ++i) {
    for (int k = 0; k < 3; ++k) {
      const D3DXVECTOR3& n = triangles_[i].corners[k].normal;
      const bool last = i + 1 == triangles_.size() && k == 2;
      x << " " << Number(n.x) << ";" << Number(n.y) << ";" << Number(n.z) << (last ? ";;\n" : ";,\n");
    }
  }
  faces();
  x << " }\n MeshTextureCoords {\n " << count << ";\n";
  for (std::size_t i = 0; i < triangles_.size(); ++i) {
    for (int k = 0; k < 3; ++k) {
      const MeshVertex& v = triangles_[i].corners[k];
      const bool last = i + 1 == triangles_.size() && k == 2;
      x << " " << Number(v.u) << ";" << Number(v.v) << (last ? ";;\n" : ";,\n");
    }
  }
  // Material count, then face count, then one material index per face in triangle order, followed
  // by the materials inline so the indices refer to their order here.
  x << " }\n MeshMaterialList {\n " << materials_.size() << ";\n " << triangles_.size() << ";\n";
  for (std::size_t i = 0; i < triangles_.size(); ++i) {
    x << " " << triangles_[i].material << (i + 1 == triangles_.size() ? ";;\n" : ",\n");
  }
  for (const MaterialSpec& m : materials_) {
    x << " Material {\n  " << Number(m.diffuse.r) << ";" << Number(m.diffuse.g) << ";"
      << Number(m.diffuse.b) << ";" << Number(m.diffuse.a) << ";;\n  " << Number(m.power)
      << ";\n  " << Number(m.specular.x) << ";" << Number(m.specular.y) << ";"
      << Number(m.specular.z) << ";;\n  " << Number(m.emissive.x) << ";" << Number(m.emissive.y)
      << ";" << Number(m.emissive.z) << ";;\n";
    // Materials without a texture omit TextureFilename altogether.
    if (!m.texture.empty()) x << "  TextureFilename { \"" << m.texture << "\"; }\n";
    x << " }\n";
  }
  x << " }\n}\n";
  return x.str();
}

bool MeshBuilder::Write(const std::string& path) const {
  // Binary mode keeps the generated line ends unchanged on every platform; the result is the
  // stream's state after the text is written.
  std::ofstream out(path, std::ios::binary);
  out << ToText();
  return static_cast<bool>(out);
}
