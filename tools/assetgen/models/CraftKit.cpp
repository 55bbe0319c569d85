/*
 * Builds craft meshes from lofted, lathed, tubular, ellipsoidal and plate shapes, and paints the
 * banded skin they are textured with. CraftSkin stacks one 128-row band per colour in a
 * 64-texel-wide image, lighting tone across and craft length down. CraftModel records each face
 * with the material, band and smoothing group set by the last Paint call, under the current
 * transform. Build then blends normals within each group and maps every corner to the texel for
 * its tone under one fixed light and its place along y, so shading lives in the texture
 * coordinates.
 */
#include "models/CraftKit.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "Noise.h"

namespace {

constexpr int kSkinWidth = 64;
// Tall bands keep the seams, a texel or two high, thin on a craft that fills the screen.
constexpr int kBandHeight = 128;
// Rows of a band that carry the length of the craft; the rest repeat its edge rows so that
// filtering never reaches the neighbouring band.
constexpr int kBandMargin = 4;
// 128 − 2 × 4 = 120 rows carry the length; Uv and Paint both map along 0..1 onto rows 0..119 of
// this range.
constexpr int kBandInner = kBandHeight - 2 * kBandMargin;
constexpr int kToneMargin = 3;

D3DXVECTOR3 Normalised(D3DXVECTOR3 v) {
  D3DXVec3Normalize(&v, &v);
  return v;
}

D3DXVECTOR3 Cross(const D3DXVECTOR3& a, const D3DXVECTOR3& b) {
  D3DXVECTOR3 out;
  D3DXVec3Cross(&out, &a, &b);
  return out;
}

float Dot(const D3DXVECTOR3& a, const D3DXVECTOR3& b) { return D3DXVec3Dot(&a, &b); }

Colour Clamped(Colour c) {
  return {std::clamp(c.r, 0.0f, 1.0f), std::clamp(c.g, 0.0f, 1.0f), std::clamp(c.b, 0.0f, 1.0f),
          c.a};
}

Colour Lighter(const Colour& c, float white) {
  return Clamped({c.r + white, c.g + white, c.b + white, c.a});
}

// Shadow, body and highlight of a plate colour, by tone: faces turned to the camera show the
// colour itself, only those tilted into the light shine.
Colour PlateTone(const Colour& base, float t) {
  // Worked: t = 0.65 lies halfway into the body span, giving 0.81 of the base; t = 1 reaches 1.08
  // × base plus 0.16 white, clamped.
  if (t < 0.45f) return Mix(base.Scaled(0.22f), base.Scaled(0.62f), t / 0.45f);
  if (t < 0.85f) return Mix(base.Scaled(0.62f), base, (t - 0.45f) / 0.4f);
  return Mix(base, Lighter(base.Scaled(1.08f), 0.16f), (t - 0.85f) / 0.15f);
}

Colour GlassTone(const Colour& base, float t, float along) {
  Colour c = Mix(base.Scaled(0.25f), base.Scaled(0.85f), t);
  if (t > 0.72f && t < 0.86f) c = Lighter(c, 0.45f);
  return Lighter(c, 0.12f * along);
}

Colour GlowTone(const Colour& base, float t, float along) {
  // core is 1 at mid-length and 0.5 at either end, so the whitening, at most 0.16 at full tone,
  // peaks in the middle of the craft.
  const float core = 1.0f - std::abs(along - 0.5f);
  return Lighter(base.Scaled(0.85f + 0.15f * t), 0.04f + 0.12f * t * core);
}

// Seams every sixth of the craft's length, lighter ones between, the lip behind each seam
// catching the light.
float SeamShade(int innerRow) {
  // A twenty-row period over the 120 inner rows repeats six times: rows 10–11 are the dark seam,
  // row 12 its lit lip, row 0 the lighter seam.
  const int place = innerRow % 20;
  if (place == 10 || place == 11) return 0.55f;
  if (place == 12) return 1.15f;
  if (place == 0) return 0.82f;
  return 1.0f;
}

int PowerOfTwoAtLeast(int n) {
  int p = 1;
  while (p < n) p *= 2;
  return p;
}

}  // namespace

// The height is rounded up to a power of two bands: ten bands round up to 16, 2048 rows, with the
// unused bands painted black.
CraftSkin::CraftSkin(std::string file, std::vector<SkinBand> bands, std::uint32_t seed)
    : file_(std::move(file)),
      bands_(std::move(bands)),
      seed_(seed),
      height_(kBandHeight * PowerOfTwoAtLeast(int(bands_.size()))) {}

std::pair<float, float> CraftSkin::Uv(int band, float tone, float along) const {
  // Tone maps onto columns 3..60 and along onto the band's inner rows; the +0.5 samples texel
  // centres. Worked: tone 0.5 gives x = 3 + 0.5 × 57 = 31.5, u = 32/64 = 0.5; band 2 at along 0
  // gives y = 256 + 4 = 260.
  const float x = kToneMargin + std::clamp(tone, 0.0f, 1.0f) * (kSkinWidth - 2 * kToneMargin - 1);
  const float y = band * kBandHeight + kBandMargin +
                  std::clamp(along, 0.0f, 1.0f) * (kBandInner - 1);
  return {(x + 0.5f) / kSkinWidth, (y + 0.5f) / float(height_)};
}

Canvas CraftSkin::Paint() const {
  Canvas canvas(kSkinWidth, height_, Colour::Rgb(0, 0, 0));
  canvas.Paint([&](int x, int y) {
    const std::size_t band = std::size_t(y / kBandHeight);
    if (band >= bands_.size()) return Colour::Rgb(0, 0, 0);
    // Margin rows clamp to the nearest inner row, so they copy the band's edge rows; t inverts
    // Uv's column mapping, so margin columns repeat the end tones.
    const int row = std::clamp(y % kBandHeight - kBandMargin, 0, kBandInner - 1);
    const float t =
        std::clamp(float(x - kToneMargin) / (kSkinWidth - 2 * kToneMargin - 1), 0.0f, 1.0f);
    const float along = float(row) / (kBandInner - 1);
    const SkinBand& b = bands_[band];
    switch (b.finish) {
      case SkinFinish::Glass:
        return Clamped(GlassTone(b.colour, t, along));
      case SkinFinish::Glow:
        return Clamped(GlowTone(b.colour, t, along));
      case SkinFinish::Plated:
        break;
    }
    const float grime = 0.93f + 0.12f * FractalNoise(x * 0.11f, float(row) * 0.2f + band * 31.0f,
                                                     3, seed_ + std::uint32_t(band));
    return Clamped(PlateTone(b.colour, t).Scaled(SeamShade(row) * grime));
  });
  return canvas;
}

bool CraftSkin::Write(const std::filesystem::path& root) const {
  std::filesystem::create_directories((root / file_).parent_path());
  return Paint().WritePng((root / file_).string());
}

CraftModel::CraftModel(const CraftSkin& skin) : skin_(skin) { ResetTransform(); }

int CraftModel::AddMaterial(MaterialSpec material) {
  // Every material is textured with this model's skin, whatever the spec held; the returned index
  // is what Paint takes.
  material.texture = skin_.File();
  materials_.push_back(material);
  return int(materials_.size()) - 1;
}

void CraftModel::Paint(int material, int band, bool smooth) {
  material_ = material;
  band_ = band;
  smooth_ = smooth;
}

void CraftModel::ResetTransform() { D3DXMatrixIdentity(&transform_); }

void CraftModel::AddFace(D3DXVECTOR3 a, D3DXVECTOR3 b, D3DXVECTOR3 c, D3DXVECTOR3 inside) {
  D3DXVec3TransformCoord(&a, &a, &transform_);
  D3DXVec3TransformCoord(&b, &b, &transform_);
  D3DXVec3TransformCoord(&c, &c, &transform_);
  D3DXVec3TransformCoord(&inside, &inside, &transform_);
  const D3DXVECTOR3 n = Cross(b - a, c - a);
  // Triangles with near-zero area, such as those at a pointed end where ring points coincide, are
  // dropped.
  if (D3DXVec3Length(&n) < 1e-7f) return;
  const D3DXVECTOR3 out = (a + b + c) * (1.0f / 3) - inside;
  // Winding is settled after the transform: the normal is flipped to point away from the inside
  // point, so a mirroring transform, which reverses winding, still gives outward faces.
  if (Dot(n, out) < 0) std::swap(b, c);
  faces_.push_back({{a, b, c}, material_, band_, smooth_ ? group_ : -1});
}

void CraftModel::Loft(const std::vector<LoftSection>& sections, int sides, float squareness) {
  // Squareness 0 keeps the ring round (exponent 1); 1 gives exponent 0.25. At squareness 0.5, a
  // 45° point has cos 0.707 raised to 0.625, about 0.80, pushing it toward a square corner.
  const float power = 1.0f - 0.75f * std::clamp(squareness, 0.0f, 1.0f);
  auto shaped = [&](float v) { return std::copysign(std::pow(std::abs(v), power), v); };
  auto ring = [&](const LoftSection& s, int k) {
    // Half-step angles keep every vertex off the axes; positive sine goes toward −z by top,
    // negative toward +z by bottom.
    const float a = 2 * kPi * (k + 0.5f) / sides;
    const float c = shaped(std::cos(a)), e = shaped(std::sin(a));
    return D3DXVECTOR3(s.x + s.halfWidth * c, s.y, s.z - (e > 0 ? s.top : s.bottom) * e);
  };
  auto centre = [&](const LoftSection& s) {
    return D3DXVECTOR3(s.x, s.y, s.z + 0.5f * (s.bottom - s.top));
  };
  ++group_;
  for (std::size_t i = 0; i + 1 < sections.size(); ++i) {
    const D3DXVECTOR3 inside = (centre(sections[i]) + centre(sections[i + 1])) * 0.5f;
    for (int k = 0; k < sides; ++k) {
      const D3DXVECTOR3 a = ring(sections[i], k), b = ring(sections[i], k + 1);
      const D3DXVECTOR3 c = ring(sections[i + 1], k + 1), d = ring(sections[i + 1], k);
      AddFace(a, b, c, inside);
      AddFace(a, c, d, inside);
    }
  }
  auto cap = [&](const LoftSection& s, const LoftSection& next) {
    // A section of zero width or height needs no cap: its ring collapses onto the axis.
    if (s.halfWidth <= 0 || s.top + s.bottom <= 0) return;
    ++group_;
    const D3DXVECTOR3 middle = centre(s);
    // The inside point is nudged 0.01 toward the next section, off the cap's plane, so AddFace can
    // tell which way is out.
    const D3DXVECTOR3 inside = middle + Normalised(centre(next) - middle) * 0.01f;
    for (int k = 0; k < sides; ++k) AddFace(middle, ring(s, k), ring(s, k + 1), inside);
  };
  if (sections.size() >= 2) {
    // Caps are always flat and in a group of their own, so the rim keeps a hard edge against
    // smooth sides.
    const bool smooth = smooth_;
    smooth_ = false;
    cap(sections.front(), sections[1]);
    cap(sections.back(), sections[sections.size() - 2]);
    smooth_ = smooth;
  }
}

void CraftModel::Lathe(const std::vector<std::pair<float, float>>& profile, int sides, float x,
                       float z) {
  std::vector<LoftSection> sections;
  for (const auto& [y, r] : profile) sections.push_back({y, r, r, r, x, z});
  Loft(sections, sides);
}

void CraftModel::Tube(const D3DXVECTOR3& from, const D3DXVECTOR3& to, float r0, float r1,
                      int sides) {
  const D3DXVECTOR3 span = to - from;
  const float length = D3DXVec3Length(&span);
  const D3DXVECTOR3 axis = span * (1.0f / length);
  const D3DXVECTOR3 helper = std::abs(axis.z) < 0.9f ? D3DXVECTOR3(0, 0, 1) : D3DXVECTOR3(1, 0, 0);
  const D3DXVECTOR3 side = Normalised(Cross(helper, axis));
  const D3DXVECTOR3 up = Cross(axis, side);
  D3DXMATRIX frame;
  D3DXMatrixIdentity(&frame);
  frame._11 = side.x, frame._12 = side.y, frame._13 = side.z;
  frame._21 = axis.x, frame._22 = axis.y, frame._23 = axis.z;
  frame._31 = up.x, frame._32 = up.y, frame._33 = up.z;
  frame._41 = from.x, frame._42 = from.y, frame._43 = from.z;
  const D3DXMATRIX outer = transform_;
  // The frame maps local y onto the from→to axis and the local origin onto from, then the model's
  // current transform applies on top; it is restored afterwards.
  D3DXMatrixMultiply(&transform_, &frame, &outer);
  Lathe({{0, r0}, {length, r1}}, sides);
  transform_ = outer;
}

void CraftModel::Plate(const std::vector<std::pair<float, float>>& outline, float zMid,
                       float halfThickness, float tipThickness) {
  const std::size_t n = outline.size();
  if (n < 3) return;
  const auto [rx, ry] = outline[0];
  float reach = 0;
  // reach is the greatest distance from the first outline point; thickness runs linearly from
  // halfThickness there to tipThickness at that farthest point.
  for (const auto& [x, y] : outline) reach = std::max(reach, std::hypot(x - rx, y - ry));
  auto thickness = [&](std::size_t i) {
    const float d =
        reach > 0 ? std::hypot(outline[i].first - rx, outline[i].second - ry) / reach : 0;
    return halfThickness + (tipThickness - halfThickness) * d;
  };
  D3DXVECTOR3 middle(0, 0, zMid);
  for (const auto& [x, y] : outline) {
    middle = middle + D3DXVECTOR3(x, y, 0) * (1.0f / float(n));
  }
  auto top = [&](std::size_t i) {
    return D3DXVECTOR3(outline[i].first, outline[i].second, zMid - thickness(i));
  };
  auto bottom = [&](std::size_t i) {
    return D3DXVECTOR3(outline[i].first, outline[i].second, zMid + thickness(i));
  };
  ++group_;
  for (std::size_t i = 0; i < n; ++i) {
    const std::size_t j = (i + 1) % n;
    AddFace(top(i), top(j), bottom(j), middle);
    AddFace(top(i), bottom(j), bottom(i), middle);
  }
  for (std::size_t i = 1; i + 1 < n; ++i) {
    // Top faces sit at zMid − thickness; their inside point is nudged a hair toward +z, off the
    // face's plane, so they face −z, and the bottom ones the reverse.
    AddFace(top(0), top(i), top(i + 1), middle + D3DXVECTOR3(0, 0, 0.001f));
    AddFace(bottom(0), bottom(i), bottom(i + 1), middle - D3DXVECTOR3(0, 0, 0.001f));
  }
}

void CraftModel::Ellipsoid(const D3DXVECTOR3& centre, const D3DXVECTOR3& radii, int slices,
                           int stacks) {
  std::vector<LoftSection> sections;
  // j runs 0..stacks: sections from y = centre.y − radii.y to centre.y + radii.y, width and height
  // scaled by sin, so both ends are points.
  for (int j = 0; j <= stacks; ++j) {
    const float b = kPi * j / stacks;
    const float r = std::sin(b);
    sections.push_back({centre.y - radii.y * std::cos(b), radii.x * r, radii.z * r, radii.z * r,
                        centre.x, centre.z});
  }
  Loft(sections, slices);
}

MeshBuilder CraftModel::Build() const {
  // faces_.front() needs at least one face; Write checks that before calling.
  D3DXVECTOR3 low = faces_.front().corner[0], high = low;
  for (const Face& f : faces_) {
    for (const D3DXVECTOR3& p : f.corner) {
      low = {std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z)};
      high = {std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z)};
    }
  }
  using Key = std::tuple<int, long, long, long>;
  auto key = [](int group, const D3DXVECTOR3& p) {
    // Corners are keyed by group and position rounded to 1e-4, so coincident corners of one shape
    // share normals while other shapes' do not.
    return Key{group, std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f)};
  };
  // Face normals meeting at each corner of a smooth part; a corner only blends the faces that
  // turn less than 60° from its own, so a flat belly keeps its edge against a domed top.
  std::map<Key, std::vector<D3DXVECTOR3>> meeting;
  for (const Face& f : faces_) {
    if (f.smoothGroup < 0) continue;
    const D3DXVECTOR3 n = Cross(f.corner[1] - f.corner[0], f.corner[2] - f.corner[0]);
    for (const D3DXVECTOR3& p : f.corner) meeting[key(f.smoothGroup, p)].push_back(n);
  }
  auto blended = [&](const Face& f, const D3DXVECTOR3& p, const D3DXVECTOR3& own) {
    D3DXVECTOR3 sum;
    for (const D3DXVECTOR3& n : meeting.at(key(f.smoothGroup, p))) {
      if (Dot(Normalised(n), own) > 0.5f) sum = sum + n;
    }
    return Normalised(sum);
  };
  // One light, above the craft and toward the play camera, a little from the left.
  const D3DXVECTOR3 light = Normalised({-0.45f, 0.55f, -0.7f});
  // Materials nothing was painted with are left out: the game draws every subset it is given.
  std::vector<int> renumbered(materials_.size(), -1);
  MeshBuilder builder;
  for (const Face& f : faces_) {
    if (renumbered[f.material] < 0) {
      renumbered[f.material] = builder.AddMaterial(materials_[f.material]);
    }
  }
  const float length = std::max(high.y - low.y, 1e-3f);
  for (const Face& f : faces_) {
    const D3DXVECTOR3 faceNormal =
        Normalised(Cross(f.corner[1] - f.corner[0], f.corner[2] - f.corner[0]));
    MeshVertex corners[3];
    for (int k = 0; k < 3; ++k) {
      const D3DXVECTOR3& p = f.corner[k];
      const D3DXVECTOR3 n = f.smoothGroup < 0 ? faceNormal : blended(f, p, faceNormal);
      const D3DXVECTOR3 seen = bothSides_ && n.z > 0 ? D3DXVECTOR3(n.x, n.y, -n.z) : n;
      // Worked: a face toward −z has dot 0.70 with the light, tone 0.5 + 0.52 × 0.70 ≈ 0.87, just
      // into PlateTone's highlight; a belly face gives about 0.13, unless both sides are lit, when
      // its z is flipped and it reads 0.87 too. Uv clamps the range to 0..1.
      const float tone = 0.5f + 0.52f * Dot(seen, light);
      // along is 0 at the nose (lowest y) and 1 at the tail; length is floored at 1e-3 so a flat
      // model does not divide by zero.
      const auto [u, v] = skin_.Uv(f.band, tone, (p.y - low.y) / length);
      corners[k] = {p, n, u, v};
    }
    builder.UseMaterial(renumbered[f.material]);
    builder.Triangle(corners[0], corners[1], corners[2]);
  }
  return builder;
}

bool CraftModel::Write(const std::filesystem::path& file) const {
  if (faces_.empty()) return false;
  std::filesystem::create_directories(file.parent_path());
  return Build().Write(file.string());
}

D3DXMATRIX Placed(const D3DXVECTOR3& scale, const D3DXVECTOR3& rotationDegrees,
                  const D3DXVECTOR3& position) {
  const float toRadians = kPi / 180;
  D3DXMATRIX s, rx, ry, rz, t, out;
  D3DXMatrixScaling(&s, scale.x, scale.y, scale.z);
  D3DXMatrixRotationX(&rx, rotationDegrees.x * toRadians);
  D3DXMatrixRotationY(&ry, rotationDegrees.y * toRadians);
  D3DXMatrixRotationZ(&rz, rotationDegrees.z * toRadians);
  D3DXMatrixTranslation(&t, position.x, position.y, position.z);
  D3DXMatrixMultiply(&out, &s, &rx);
  D3DXMatrixMultiply(&out, &out, &ry);
  D3DXMatrixMultiply(&out, &out, &rz);
  D3DXMatrixMultiply(&out, &out, &t);
  return out;
}

D3DXMATRIX MirrorX() {
  D3DXMATRIX m;
  D3DXMatrixScaling(&m, -1, 1, 1);
  return m;
}

D3DXMATRIX Upright(float x, float z, float cantDegrees) {
  // Cant 0 turns 90° about y, so a Plate's outline x becomes height toward −z: a fin standing
  // straight up at (x, z), and a larger cant tips it over.
  return Placed({1, 1, 1}, {0, 90 - cantDegrees, 0}, {x, 0, z});
}

MaterialSpec HullFinish() {
  MaterialSpec m;
  m.diffuse = Colour::Rgb(1, 1, 1);
  m.power = 16;
  m.specular = {0.3f, 0.3f, 0.32f};
  m.emissive = {0.22f, 0.22f, 0.24f};
  return m;
}

MaterialSpec TrimFinish() {
  MaterialSpec m;
  m.diffuse = Colour::Rgb(1, 1, 1);
  m.power = 40;
  m.specular = {0.6f, 0.6f, 0.6f};
  m.emissive = {0.3f, 0.3f, 0.3f};
  return m;
}

MaterialSpec GlassFinish() {
  MaterialSpec m;
  m.diffuse = Colour::Rgb(1, 1, 1);
  m.power = 80;
  m.specular = {0.9f, 0.9f, 0.95f};
  m.emissive = {0.35f, 0.35f, 0.35f};
  return m;
}

MaterialSpec GlowFinish(const Colour& colour) {
  MaterialSpec m;
  m.diffuse = Colour::Rgb(1, 1, 1);
  m.power = 8;
  m.specular = {0, 0, 0};
  // Emissive is 0.75 plus a quarter of each channel: a full channel gives 1.0, an empty one 0.75;
  // specular is zero.
  m.emissive = {0.75f + 0.25f * colour.r, 0.75f + 0.25f * colour.g, 0.75f + 0.25f * colour.b};
  return m;
}

CraftMaterials AddCraftMaterials(CraftModel& model, const Colour& glow) {
  return {model.AddMaterial(HullFinish()), model.AddMaterial(TrimFinish()),
          model.AddMaterial(GlassFinish()), model.AddMaterial(GlowFinish(glow))};
}
