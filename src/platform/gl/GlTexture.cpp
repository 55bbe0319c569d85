/*
 * Makes single-level RGBA8 textures and keeps what is known of each one's alpha: whether all of it
 * is opaque, an AlphaBlocks summary, and a cache of per-rectangle answers that OpaqueIn fills by
 * reading the texture back. Update can only turn opaque_ off, and it clears the cache. Once
 * GetSurfaceLevel0 hands out a render surface, OpaqueIn answers false from then on.
 */
#include "platform/gl/GlTexture.h"

#include <SDL.h>

#include <vector>

namespace {

bool AllOpaque(const std::uint8_t* rgba, std::size_t texels) {
  for (std::size_t i = 0; i < texels; ++i) {
    if (rgba[i * 4 + 3] != 0xFF) return false;
  }
  return true;
}

}  // namespace

std::unique_ptr<GlTexture> GlTexture::Create(unsigned width, unsigned height,
                                             const std::uint8_t* rgba) {
  if (width == 0 || height == 0) return nullptr;
  // A texture made without pixels starts transparent black rather than with whatever the
  // driver left in its memory: cleared where the driver can clear a texture, else filled.
  const bool clearable = !rgba && epoxy_has_gl_extension("GL_ARB_clear_texture");
  std::vector<std::uint8_t> blank;
  // After this rgba is null only on the clearable path, which is what the check after the upload
  // tests.
  if (!rgba && !clearable) {
    blank.assign(std::size_t{width} * height * 4, 0);
    rgba = blank.data();
  }
  GLuint name = 0;
  glGenTextures(1, &name);
  if (name == 0) return nullptr;
  glBindTexture(GL_TEXTURE_2D, name);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, static_cast<GLsizei>(width),
               static_cast<GLsizei>(height), 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  // With null data glClearTexImage fills the level with zeros.
  if (clearable) glClearTexImage(name, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  // A single level keeps the texture complete without mipmaps under the linear minifying filter.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  if (!rgba) {
    return std::unique_ptr<GlTexture>(
        new GlTexture(width, height, name, false, AlphaBlocks(width, height)));
  }
  // Zero-filled pixels have alpha 0, so a texture made blank is never opaque.
  const bool opaque = AllOpaque(rgba, std::size_t{width} * height);
  return std::unique_ptr<GlTexture>(
      new GlTexture(width, height, name, opaque, AlphaBlocks(width, height, rgba)));
}

GlTexture::~GlTexture() {
  if (SDL_GL_GetCurrentContext() != nullptr) glDeleteTextures(1, &name_);
}

void GlTexture::Update(unsigned x, unsigned y, unsigned width, unsigned height,
                           const std::uint8_t* rgba) {
  // rgba must hold width*height tightly packed RGBA texels. Any translucent texel turns opaque_
  // off for good, and cached rectangle answers may no longer hold.
  opaque_ = opaque_ && AllOpaque(rgba, std::size_t{width} * height);
  opaqueRects_.clear();
  alpha_.Raise(x, y, width, height, rgba);
  glBindTexture(GL_TEXTURE_2D, name_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexSubImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(x), static_cast<GLint>(y),
                  static_cast<GLsizei>(width), static_cast<GLsizei>(height), GL_RGBA,
                  GL_UNSIGNED_BYTE, rgba);
}

std::vector<std::uint8_t> GlTexture::ReadPixels() const {
  std::vector<std::uint8_t> rgba(std::size_t{Width()} * Height() * 4);
  glBindTexture(GL_TEXTURE_2D, name_);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  return rgba;
}

SurfacePtr GlTexture::GetSurfaceLevel0() const {
  opaque_ = false;
  drawnInto_ = true;
  alpha_.Forget();
  return std::make_shared<Surface>(Surface::Colour, Width(), Height(), name_, false);
}

bool GlTexture::OpaqueIn(const RECT& rect) const {
  if (opaque_) return true;
  if (drawnInto_) return false;
  if (rect.left < 0 || rect.top < 0 || rect.right > long(Width()) || rect.bottom > long(Height())) {
    return false;
  }
  // Answers are cached by exact rectangle, and a miss reads the whole texture back. E.g. rect
  // (2,1,6,3) checks rows 1 and 2, four texels each from column 2, stopping at the first row with
  // a translucent texel. A rectangle with no rows answers true.
  for (const auto& [asked, answer] : opaqueRects_) {
    if (asked.left == rect.left && asked.top == rect.top && asked.right == rect.right &&
        asked.bottom == rect.bottom) {
      return answer;
    }
  }
  const std::vector<std::uint8_t> rgba = ReadPixels();
  bool answer = true;
  for (long y = rect.top; y < rect.bottom && answer; ++y) {
    const std::uint8_t* row = rgba.data() + (std::size_t(y) * Width() + std::size_t(rect.left)) * 4;
    answer = AllOpaque(row, std::size_t(rect.right - rect.left));
  }
  opaqueRects_.emplace_back(rect, answer);
  return answer;
}
