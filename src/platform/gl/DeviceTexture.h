// A texture on the device: 32-bit ARGB, one level, sampled with Direct3D's v (row 0 on top).
// Render-target textures also hand out their level-0 surface.
#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "platform/gl/AlphaBlocks.h"
#include "platform/gl/D3DTypes.h"
#include "platform/gl/Surface.h"

class DeviceTexture {
 public:
  // Width × height texels; pixels (RGBA rows, top first) may be null for an uninitialised one.
  static std::unique_ptr<DeviceTexture> Create(unsigned width, unsigned height,
                                               const std::uint8_t* rgba);
  DeviceTexture(const DeviceTexture&) = delete;
  DeviceTexture& operator=(const DeviceTexture&) = delete;
  ~DeviceTexture();

  unsigned Width() const { return width_; }
  unsigned Height() const { return height_; }
  GLuint GlName() const { return name_; }
  // Every texel has alpha 255, as far as the texture knows: false once it has been handed out as
  // a surface to draw into, since what is drawn there may be anything.
  bool Opaque() const { return opaque_; }
  // The same for the texels of one rectangle; read back from the texture the first time it is
  // asked, and remembered until the texels change. Never for a texture that can be drawn into.
  bool OpaqueIn(const RECT& rect) const;
  // Where the texels are clear, at the precision of blocks; nothing is known of a texture that
  // can be drawn into.
  const AlphaBlocks& Alpha() const { return alpha_; }
  SurfacePtr GetSurfaceLevel0() const;
  // Replaces a width × height block of texels at (x, y) with RGBA rows, top row first.
  void Update(unsigned x, unsigned y, unsigned width, unsigned height, const std::uint8_t* rgba);
  // All texels as RGBA rows, top row first.
  std::vector<std::uint8_t> ReadPixels() const;

 private:
  DeviceTexture(unsigned width, unsigned height, GLuint name, bool opaque, AlphaBlocks alpha)
      : width_(width), height_(height), name_(name), opaque_(opaque), alpha_(std::move(alpha)) {}

  unsigned width_, height_;
  GLuint name_;
  mutable bool opaque_;
  mutable bool drawnInto_ = false;
  mutable std::vector<std::pair<RECT, bool>> opaqueRects_;
  mutable AlphaBlocks alpha_;
};

// A depth (and, for 24-bit depth, stencil) surface for render targets.
SurfacePtr CreateDepthStencilSurface(unsigned width, unsigned height, bool d16);
