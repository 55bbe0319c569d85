/*
 * Shading helpers shared by the effect pictures: SmoothStep, Glow (which stores additive light as
 * colour plus alpha), a five-stop fire palette, and SaveTexture, which picks BMP or PNG from the
 * name's extension.
 */
#include "pictures/EffectShading.h"

#include <cctype>
#include <stdexcept>

namespace effects {

namespace {

// How fast alpha climbs with light: opaque from a light of 1/12 on, and past the alpha test's 0.4
// from a light of 1/30, about 8 of 255 on the screen.
constexpr float kAlphaRise = 12.0f;

bool EndsWithBmp(const std::string& name) {
  if (name.size() < 4) return false;
  std::string tail = name.substr(name.size() - 4);
  for (char& c : tail) c = char(std::tolower(static_cast<unsigned char>(c)));
  return tail == ".bmp";
}

}  // namespace

float SmoothStep(float edge0, float edge1, float x) {
  // With edge0 > edge1 the scale is negative, so the curve falls: SmoothStep(0.98, 0.8, 0.9) gives
  // t ≈ 0.44, about 0.42.
  const float t = Clamp01((x - edge0) / (edge1 - edge0));
  return t * t * (3 - 2 * t);
}

Colour Glow(const Light& light) {
  // A brightest channel of 0.05 gives alpha 0.6, and dividing by 0.6 keeps colour × alpha equal to
  // the light.
  const float alpha = Clamp01(light.Brightest() * kAlphaRise);
  if (alpha <= 0) return {};
  return {Clamp01(light.r / alpha), Clamp01(light.g / alpha), Clamp01(light.b / alpha), alpha};
}

Colour FireColour(float heat) {
  struct Stop {
    float at;
    Colour colour;
  };
  static const Stop stops[] = {
      {0.00f, {0.06f, 0.02f, 0.02f, 1}}, {0.25f, {0.55f, 0.07f, 0.02f, 1}},
      {0.50f, {1.00f, 0.40f, 0.05f, 1}}, {0.75f, {1.00f, 0.78f, 0.25f, 1}},
      {1.00f, {1.00f, 0.98f, 0.88f, 1}},
  };
  const float h = Clamp01(heat);
  // Blends linearly between the stops around h: heat 0.6 lies 0.4 of the way from orange to
  // yellow.
  for (std::size_t i = 1; i < std::size(stops); ++i) {
    if (h <= stops[i].at) {
      return Mix(stops[i - 1].colour, stops[i].colour,
                 (h - stops[i - 1].at) / (stops[i].at - stops[i - 1].at));
    }
  }
  return stops[std::size(stops) - 1].colour;
}

void SaveTexture(const Canvas& picture, const std::filesystem::path& root,
                 const std::string& name) {
  const std::string path = (root / "Texture" / name).string();
  const bool written = EndsWithBmp(name) ? picture.WriteBmp(path) : picture.WritePng(path);
  if (!written) throw std::runtime_error("cannot write " + path);
}

}  // namespace effects
