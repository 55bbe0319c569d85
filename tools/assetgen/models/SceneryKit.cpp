/*
 * Shared building blocks for the scenery families: where textures and models are written, three
 * material presets, and mesh helpers over MeshBuilder. TiledBox and Ground are made of Face calls
 * and inherit its corner order. InwardSphere builds an outline and hands it to InwardLathe, while
 * QuadFacing and TriangleFacing pick a winding from a cross product. A failed write only prints to
 * stderr, and the caller goes on to the next file.
 */
#include "models/SceneryKit.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

D3DXVECTOR3 Cross(const D3DXVECTOR3& a, const D3DXVECTOR3& b) {
  D3DXVECTOR3 out;
  D3DXVec3Cross(&out, &a, &b);
  return out;
}

}  // namespace

std::string SceneryTexture(const std::string& name) { return "Texture/scenery_" + name + ".png"; }

// The file lands at the path SceneryTexture gives materials, taken relative to the target root, so
// a model that names the texture finds it there.
void WriteSceneryTexture(const AssetTarget& target, const std::string& name, const Canvas& picture) {
  const auto path = target.root / SceneryTexture(name);
  if (!picture.WritePng(path.string())) std::fprintf(stderr, "assetgen: cannot write %s\n", path.c_str());
}

void WriteSceneryModel(const AssetTarget& target, const std::string& file, const MeshBuilder& model) {
  const auto path = target.root / "X_File" / file;
  if (!model.Write(path.string())) std::fprintf(stderr, "assetgen: cannot write %s\n", path.c_str());
}

MaterialSpec Matte(const Colour& diffuse, const std::string& texture) {
  MaterialSpec m;
  m.diffuse = diffuse;
  m.power = 10.0f;
  m.specular = {0.15f, 0.15f, 0.15f};
  m.texture = texture;
  return m;
}

// Under a unit light from straight above, an upturned face gets 0.6 × colour from diffuse plus
// 0.45 × colour from emission, about 1.05 for white; a vertical wall gets no diffuse and keeps
// only the 0.45.
MaterialSpec Daylit(const Colour& colour, const std::string& texture) {
  constexpr float kSunlight = 0.6f;
  constexpr float kDaylightGlow = 0.45f;
  MaterialSpec m = Matte(colour.Scaled(kSunlight), texture);
  m.emissive = {colour.r * kDaylightGlow, colour.g * kDaylightGlow, colour.b * kDaylightGlow};
  return m;
}

MaterialSpec SelfLit(const std::string& texture) {
  MaterialSpec m;
  m.diffuse = Colour::Rgb(1, 1, 1);
  m.specular = {0, 0, 0};
  m.emissive = {1, 1, 1};
  m.texture = texture;
  return m;
}

// Corners go top-left, top-right, bottom-right, bottom-left as seen from the front. up must be a
// unit vector at right angles to normal: its length scales the height, and the cross product's
// length scales the width.
void Face(MeshBuilder& model, const D3DXVECTOR3& centre, const D3DXVECTOR3& normal,
          const D3DXVECTOR3& up, float halfWidth, float halfHeight, float uRepeat, float vRepeat) {
  // Seen from the front (looking along −normal) with `up` on top, `right` points right.
  const D3DXVECTOR3 right = Cross(up, normal * -1.0f) * halfWidth;
  const D3DXVECTOR3 top = up * halfHeight;
  model.FlatQuad(centre - right + top, centre + right + top, centre + right - top,
                 centre - right - top, uRepeat, vRepeat);
}

void TiledBox(MeshBuilder& model, const D3DXVECTOR3& low, const D3DXVECTOR3& high,
              const D3DXVECTOR3& up, float unit, const std::string& skip) {
  const D3DXVECTOR3 centre = (low + high) * 0.5f;
  const D3DXVECTOR3 half = (high - low) * 0.5f;
  const bool upIsY = std::abs(up.y) > 0.5f;
  // The faces across `up` take the horizontal axis that is left as their own up.
  const D3DXVECTOR3 across = upIsY ? D3DXVECTOR3(0, 0, -1) : D3DXVECTOR3(0, 1, 0);
  struct Side {
    const char* name;
    D3DXVECTOR3 normal;
  };
  const Side sides[] = {{"-x", {-1, 0, 0}}, {"+x", {1, 0, 0}}, {"-y", {0, -1, 0}},
                        {"+y", {0, 1, 0}},  {"-z", {0, 0, -1}}, {"+z", {0, 0, 1}}};
  for (const Side& side : sides) {
    if (skip.find(side.name) != std::string::npos) continue;
    const D3DXVECTOR3& n = side.normal;
    // The two sides lying along up take across as their texture up; the four others take up
    // itself.
    const bool facesUp = std::abs(D3DXVec3Dot(&n, &up)) > 0.5f;
    const D3DXVECTOR3 faceUp = facesUp ? across : up;
    const D3DXVECTOR3 right = Cross(faceUp, n * -1.0f);
    // right and faceUp are axis vectors, so each dot product picks one half-extent: with up
    // (0,0,−1) on the +x side, right is (0,1,0), so w is half.y and h is half.z.
    const float w = std::abs(D3DXVec3Dot(&right, &half));
    const float h = std::abs(D3DXVec3Dot(&faceUp, &half));
    const D3DXVECTOR3 at(centre.x + n.x * half.x, centre.y + n.y * half.y, centre.z + n.z * half.z);
    Face(model, at, n, faceUp, w, h, std::max(1.0f, std::round(2 * w / unit)),
         std::max(1.0f, std::round(2 * h / unit)));
  }
}

namespace {

// A ring on the axis is a single point: the triangles that would end there have no area.
bool OffTheAxis(const LathePoint& p) { return std::fabs(p.r) > 1e-5f; }

}  // namespace

void InwardLathe(MeshBuilder& model, const std::vector<LathePoint>& outline, int slices,
                 float uRepeat, float vUnit) {
  // Running length in the (h, r) plane: points (1,0) then (0,1) give {0, √2}.
  std::vector<float> along{0};
  for (std::size_t j = 1; j < outline.size(); ++j) {
    along.push_back(along.back() + std::hypot(outline[j].h - outline[j - 1].h, outline[j].r - outline[j - 1].r));
  }
  auto point = [&](int i, std::size_t j) {
    const float a = 2 * kPi * i / slices;
    const LathePoint& p = outline[j];
    return MeshVertex{D3DXVECTOR3(p.r * std::sin(a), p.h, p.r * std::cos(a)),
                      D3DXVECTOR3(p.nr * std::sin(a), p.nh, p.nr * std::cos(a)),
                      uRepeat * i / slices, along[j] / vUnit};
  };
  for (std::size_t j = 0; j + 1 < outline.size(); ++j) {
    // A zero-length step adds no band; the two normals at that one spot make the crease.
    if (along[j + 1] == along[j]) continue;
    for (int i = 0; i < slices; ++i) {
      const MeshVertex a = point(i, j), b = point(i + 1, j), c = point(i + 1, j + 1),
                       d = point(i, j + 1);
      // On an axis ring a and b coincide, so a b c would have no area; likewise d and c on the
      // next ring.
      if (OffTheAxis(outline[j])) model.Triangle(a, b, c);
      if (OffTheAxis(outline[j + 1])) model.Triangle(a, c, d);
    }
  }
}

void InwardSphere(MeshBuilder& model, float radius, int slices, int stacks) {
  std::vector<LathePoint> outline;
  for (int j = 0; j <= stacks; ++j) {
    const float b = kPi * j / stacks;
    outline.push_back({radius * std::cos(b), radius * std::sin(b), -std::cos(b), -std::sin(b)});
  }
  // v runs along the outline's chords, which all have this length.
  const float chord = 2 * radius * std::sin(kPi / (2 * stacks));
  // chord × stacks is the whole outline's length, so v ends at 1: stacks = 2 gives a chord of R√2
  // and an outline 2R√2 long.
  InwardLathe(model, outline, slices, 1, chord * stacks);
}

void QuadFacing(MeshBuilder& model, const D3DXVECTOR3& a, const D3DXVECTOR3& b, const D3DXVECTOR3& c,
                const D3DXVECTOR3& d, const D3DXVECTOR3& outward, float uRepeat, float vRepeat) {
  const D3DXVECTOR3 n = Cross(b - a, c - a);
  // The front is where (b−a)×(c−a) points; the order b a d c reverses the loop and mirrors the
  // texture across the quad. A zero dot keeps the given order.
  if (D3DXVec3Dot(&n, &outward) >= 0) {
    model.FlatQuad(a, b, c, d, uRepeat, vRepeat);
  } else {
    model.FlatQuad(b, a, d, c, uRepeat, vRepeat);
  }
}

void TriangleFacing(MeshBuilder& model, const D3DXVECTOR3& a, const D3DXVECTOR3& b,
                    const D3DXVECTOR3& c, const D3DXVECTOR3& outward) {
  const D3DXVECTOR3 n = Cross(b - a, c - a);
  if (D3DXVec3Dot(&n, &outward) >= 0) {
    model.FlatTriangle(a, b, c);
  } else {
    model.FlatTriangle(a, c, b);
  }
}

void Ground(MeshBuilder& model, float x0, float y0, float x1, float y1, float z, float uRepeat,
            float vRepeat) {
  Face(model, D3DXVECTOR3((x0 + x1) / 2, (y0 + y1) / 2, z), D3DXVECTOR3(0, 0, -1),
       D3DXVECTOR3(0, 1, 0), std::abs(x1 - x0) / 2, std::abs(y1 - y0) / 2, uRepeat, vRepeat);
}
