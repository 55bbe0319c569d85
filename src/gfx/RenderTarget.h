// One of the ten off-screen pictures the title scene draws into: an 800 × 600 colour texture,
// its level-0 surface and a 16-bit depth surface, about 2.8 MiB.
#pragma once

#include <memory>

#include "platform/gl/DeviceTexture.h"

class Device;

struct RenderTarget {
  static constexpr unsigned kWidth = 800;
  static constexpr unsigned kHeight = 600;

  std::unique_ptr<DeviceTexture> texture;
  SurfacePtr surface;
  SurfacePtr depthSurface;
  bool made = false;  // tried: a target the device could not make is not tried again

  void Create(Device& device);
  void Release();
};
