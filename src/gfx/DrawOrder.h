// Drawing the parts of a frame in another order than the frame's own, to shade less (the near
// opaque things first, so that the renderer can skip what they hide), without changing the
// picture or what the frame leaves on the device.
#pragma once

#include "platform/gl/D3DTypes.h"
#include "platform/math/D3DXMath.h"

class Device;
class DeviceTexture;
struct GraphicsDevice;
struct Mesh;

// What drawing leaves on the device for the draws after it that do not set it themselves: the
// world transform, the stage-0 texture, the material, lighting and whether fog is on. A part
// drawn out of its order puts these back as its own order would have left them.
struct DrawLeftovers {
  D3DXMATRIX world;
  const DeviceTexture* texture = nullptr;
  D3DMATERIAL9 material{};
  DWORD lighting = 0;
  DWORD fog = 0;

  static DrawLeftovers Take(const Device& device);
  static DrawLeftovers Take(const GraphicsDevice& graphics);
  // The texture and material as a plain draw of the mesh leaves them: its last subset's. An
  // empty mesh sets neither.
  void AsAfterDrawOf(const Mesh& mesh);
  void PutBack(GraphicsDevice& graphics) const;
};

// While it lives, draws lose to what is already drawn at the same depth, as they would if they
// had been drawn before it (the depth test passes only nearer pixels, not equal ones). Opaque
// things drawn behind the rest of the picture, after it instead of before, keep the picture so.
class DrawnBehind {
 public:
  explicit DrawnBehind(GraphicsDevice& graphics);
  ~DrawnBehind();
  DrawnBehind(const DrawnBehind&) = delete;
  DrawnBehind& operator=(const DrawnBehind&) = delete;

 private:
  Device& device_;
  DWORD func_;
};
