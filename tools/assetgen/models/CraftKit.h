// The shared kit of the craft models: a skin texture of tone ramps and a model that builds
// faceted solids and paints them with it.
//
// The game draws ships and enemies with their material colours overwritten by white, so under
// its full ambient light every face shows exactly its texel. The light therefore has to live in
// the texture: each colour band of a skin runs from shadow (u = 0) to highlight (u = 1), and every
// face looks up the tone its normal earns from one fixed light above and in front of the craft.
// Down a band (v) run the panel seams, mapped along the craft's length.
#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "MeshBuilder.h"

enum class SkinFinish {
  Plated,  // hull plates: tone ramp, seams and grime
  Glass,   // canopies and lenses: dark, with a sharp sky reflection at the lit end
  Glow,    // lights and engines: bright whatever the tone, a little hotter where lit
};

struct SkinBand {
  Colour colour;
  SkinFinish finish = SkinFinish::Plated;
};

class CraftSkin {
 public:
  // file: relative to the game's working directory, e.g. "Texture/craft_player.png".
  CraftSkin(std::string file, std::vector<SkinBand> bands, std::uint32_t seed);

  const std::string& File() const { return file_; }
  // Texture coordinates of a tone (0 shadow … 1 lit) at a place along the craft (0 … 1).
  std::pair<float, float> Uv(int band, float tone, float along) const;
  bool Write(const std::filesystem::path& root) const;

 private:
  Canvas Paint() const;

  std::string file_;
  std::vector<SkinBand> bands_;
  std::uint32_t seed_;
  int height_;
};

// One station of a loft: a cross-section at height y round the centre (x, ·, z), half as wide as
// halfWidth, reaching `top` toward −z (the craft's top) and `bottom` toward +z.
struct LoftSection {
  float y, halfWidth, top, bottom;
  float x = 0, z = 0;
};

class CraftModel {
 public:
  explicit CraftModel(const CraftSkin& skin);

  // Every material wears the skin; its colour comes from the band a part is painted with.
  int AddMaterial(MaterialSpec material);
  // Parts added from now on: their material, skin band and whether their normals are smoothed.
  void Paint(int material, int band, bool smooth = false);
  // Parts added from now on are moved by this matrix (row vectors); a mirror is fine.
  void SetTransform(const D3DXMATRIX& transform) { transform_ = transform; }
  void ResetTransform();

  // A hull along y through its sections, `sides` corners round; squareness 0 makes ellipses,
  // toward 1 boxier sections. Ends with any width are capped.
  void Loft(const std::vector<LoftSection>& sections, int sides, float squareness = 0);
  // A round body along y with radius per station: {y, radius}.
  void Lathe(const std::vector<std::pair<float, float>>& profile, int sides, float x = 0,
             float z = 0);
  // A closed tube between two points, its radius running from r0 to r1.
  void Tube(const D3DXVECTOR3& from, const D3DXVECTOR3& to, float r0, float r1, int sides);
  // A flat plate: a convex outline in the x–y plane, `halfThickness` to either side of z = zMid
  // at the outline's first point, thinning linearly to `tipThickness` at its farthest point.
  void Plate(const std::vector<std::pair<float, float>>& outline, float zMid, float halfThickness,
             float tipThickness);
  void Ellipsoid(const D3DXVECTOR3& centre, const D3DXVECTOR3& radii, int slices, int stacks);

  // For craft that roll over and show their belly to the camera: belly faces are toned by the
  // light mirrored through the x–y plane, so both sides read alike.
  void LightBothSides() { bothSides_ = true; }

  bool Write(const std::filesystem::path& file) const;

 private:
  struct Face {
    D3DXVECTOR3 corner[3];
    int material, band, smoothGroup;
  };
  void AddFace(D3DXVECTOR3 a, D3DXVECTOR3 b, D3DXVECTOR3 c, D3DXVECTOR3 inside);
  MeshBuilder Build() const;

  const CraftSkin& skin_;
  std::vector<MaterialSpec> materials_;
  std::vector<Face> faces_;
  int material_ = 0, band_ = 0;
  bool smooth_ = false, bothSides_ = false;
  int group_ = 0;
  D3DXMATRIX transform_;
};

// Matrices for placing parts: scale · rotate · translate in row-vector order.
D3DXMATRIX Placed(const D3DXVECTOR3& scale, const D3DXVECTOR3& rotationDegrees,
                  const D3DXVECTOR3& position);
// The mirror image across the x = 0 plane, for the port side of a symmetric craft.
D3DXMATRIX MirrorX();
// For a plate drawn in the x–y plane: stands it up with its x axis toward the craft's top (−z),
// leaning `cantDegrees` outward, its root at (x, ·, z).
D3DXMATRIX Upright(float x, float z, float cantDegrees);

// Builds a part where `placement` puts it and again mirrored onto the port side.
template <typename Build>
void BothSides(CraftModel& model, const D3DXMATRIX& placement, Build&& build) {
  model.SetTransform(placement);
  build();
  model.SetTransform(placement * MirrorX());
  build();
  model.ResetTransform();
}

// Material finishes shared by the craft.
MaterialSpec HullFinish();
MaterialSpec TrimFinish();
MaterialSpec GlassFinish();
MaterialSpec GlowFinish(const Colour& colour);

// The four finishes added to a craft model in this order: hull, trim, glass (canopies, lenses,
// cores) and the glow of its lights in `glow`.
struct CraftMaterials {
  int hull, trim, glass, glow;
};
CraftMaterials AddCraftMaterials(CraftModel& model, const Colour& glow);
