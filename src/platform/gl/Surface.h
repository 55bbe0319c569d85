// A colour or depth surface the device can draw into: the back buffer's own two, or those of a
// render target. The OpenGL device owns the GL objects behind its back buffer; a render target's
// surfaces share them with their texture. The null device's surfaces have none (GL name 0).
#pragma once

#include <epoxy/gl.h>

#include <memory>

class Surface {
 public:
  enum Kind { Colour, Depth };

  Surface(Kind kind, unsigned width, unsigned height, GLuint glName, bool ownsGlName)
      : kind_(kind), width_(width), height_(height), glName_(glName), owns_(ownsGlName) {}
  Surface(const Surface&) = delete;
  Surface& operator=(const Surface&) = delete;
  ~Surface();

  Kind GetKind() const { return kind_; }
  unsigned Width() const { return width_; }
  unsigned Height() const { return height_; }
  // A texture for colour surfaces, a renderbuffer for depth surfaces.
  GLuint GlName() const { return glName_; }

 private:
  Kind kind_;
  unsigned width_, height_;
  GLuint glName_;
  bool owns_;
};

using SurfacePtr = std::shared_ptr<Surface>;
