// A texture on the device: 32-bit ARGB, one level, sampled with Direct3D's v (row 0 on top).
// Render-target textures also hand out their level-0 surface. Each device makes its own kind
// (Device::CreateTexture).
#pragma once

#include <cstdint>
#include <vector>

#include "platform/gl/D3DTypes.h"
#include "platform/gl/Surface.h"

class DeviceTexture {
 public:
  DeviceTexture(const DeviceTexture&) = delete;
  DeviceTexture& operator=(const DeviceTexture&) = delete;
  virtual ~DeviceTexture() = default;

  unsigned Width() const { return width_; }
  unsigned Height() const { return height_; }
  // Every texel has alpha 255, as far as the texture knows: false once it has been handed out as
  // a surface to draw into, since what is drawn there may be anything.
  virtual bool Opaque() const = 0;
  // The same for the texels of one rectangle. Never for a texture that can be drawn into.
  virtual bool OpaqueIn(const RECT& rect) const = 0;
  virtual SurfacePtr GetSurfaceLevel0() const = 0;
  // Replaces a width × height block of texels at (x, y) with RGBA rows, top row first.
  virtual void Update(unsigned x, unsigned y, unsigned width, unsigned height,
                      const std::uint8_t* rgba) = 0;
  // All texels as RGBA rows, top row first; empty from a texture that keeps no texels.
  virtual std::vector<std::uint8_t> ReadPixels() const = 0;

 protected:
  DeviceTexture(unsigned width, unsigned height) : width_(width), height_(height) {}

 private:
  unsigned width_, height_;
};
