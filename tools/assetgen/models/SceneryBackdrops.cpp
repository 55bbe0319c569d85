// The sky round the base and the town, seen from inside. The game turns it by RotationX(−π/2), so
// the model's +y pole is the zenith above the town (world −z) and lies straight ahead at the end
// of the base run.
#include <cmath>

#include "Noise.h"
#include "models/SceneryKit.h"

namespace {

// From the zenith (top row) through a pale horizon (the middle) to the hazy sea below it.
Canvas Sky() {
  constexpr int kW = 256, kH = 512;
  Canvas c(kW, kH);
  c.Paint([&](int x, int y) {
    const float v = y / float(kH - 1);
    Colour sky = v < 0.5f ? Mix(Colour::Hex(0x1f5fb8), Colour::Hex(0xbfe3f7), std::pow(v * 2, 1.6f))
                          : Mix(Colour::Hex(0xa9d3ea), Colour::Hex(0x2a6b9c), std::pow((v - 0.5f) * 2, 0.6f));
    if (v > 0.2f && v < 0.48f) {
      const float cloud = FractalNoise(x * 8.0f / kW, y * 16.0f / kH, 5, 501, 8);
      const float amount = std::max(0.0f, cloud - 0.52f) * 2.5f * std::sin((v - 0.2f) / 0.28f * 3.14159f);
      sky = Mix(sky, Colour::Rgb(1, 1, 1), std::min(1.0f, amount));
    }
    return sky.WithAlpha(1);
  });
  return c;
}

MeshBuilder SkySphere() {
  MeshBuilder m;
  m.AddMaterial(SelfLit(SceneryTexture("sky")));
  InwardSphere(m, 1, 32, 16);
  return m;
}

}  // namespace

void WriteBackdropScenery(const AssetTarget& target) {
  WriteSceneryTexture(target, "sky", Sky());
  WriteSceneryModel(target, "back_graund.x", SkySphere());
}
