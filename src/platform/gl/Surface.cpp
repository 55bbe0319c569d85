#include "platform/gl/Surface.h"

#include <SDL.h>

Surface::~Surface() {
  // A surface outliving the GL context has nothing left to free: the context took it along.
  if (!owns_ || glName_ == 0 || SDL_GL_GetCurrentContext() == nullptr) return;
  if (kind_ == Colour) {
    glDeleteTextures(1, &glName_);
  } else {
    glDeleteRenderbuffers(1, &glName_);
  }
}
