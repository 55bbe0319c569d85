// A texture of the OpenGL device: an OpenGL texture, and what is known of where its texels are
// clear.
#pragma once

#include <epoxy/gl.h>

#include <memory>
#include <utility>
#include <vector>

#include "platform/gl/AlphaBlocks.h"
#include "platform/gl/DeviceTexture.h"

class GlTexture final : public DeviceTexture {
 public:
  // Width × height texels; pixels (RGBA rows, top first) may be null for an uninitialised one.
  static std::unique_ptr<GlTexture> Create(unsigned width, unsigned height,
                                           const std::uint8_t* rgba);
  ~GlTexture() override;

  GLuint GlName() const { return name_; }
  bool Opaque() const override { return opaque_; }
  // Read back from the texture the first time it is asked, and remembered until the texels
  // change.
  bool OpaqueIn(const RECT& rect) const override;
  // Where the texels are clear, at the precision of blocks; nothing is known of a texture that
  // can be drawn into.
  const AlphaBlocks& Alpha() const { return alpha_; }
  SurfacePtr GetSurfaceLevel0() const override;
  void Update(unsigned x, unsigned y, unsigned width, unsigned height,
              const std::uint8_t* rgba) override;
  std::vector<std::uint8_t> ReadPixels() const override;

 private:
  GlTexture(unsigned width, unsigned height, GLuint name, bool opaque, AlphaBlocks alpha)
      : DeviceTexture(width, height), name_(name), opaque_(opaque), alpha_(std::move(alpha)) {}

  GLuint name_;
  mutable bool opaque_;
  mutable bool drawnInto_ = false;
  mutable std::vector<std::pair<RECT, bool>> opaqueRects_;
  mutable AlphaBlocks alpha_;
};

// Every texture the OpenGL device is given was made by it.
inline const GlTexture* GlTextureOf(const DeviceTexture* texture) {
  return static_cast<const GlTexture*>(texture);
}

// The OpenGL texture to bind for a texture of the device; 0 for none.
inline GLuint GlNameOf(const DeviceTexture* texture) {
  return texture ? GlTextureOf(texture)->GlName() : 0;
}
