// The back buffer, the render targets and the viewport the device draws into.
#include "platform/gl/GlDevice.h"

// Builds the fixed-size back buffer: an RGBA8 colour texture and a 24-bit depth, 8-bit stencil
// renderbuffer on one framebuffer. Returns false if that framebuffer is incomplete, leaving the
// names in the members, where DestroyBackBuffer finds them.
bool GlDevice::CreateBackBuffer() {
  glGenTextures(1, &backBufferColour_);
  glBindTexture(GL_TEXTURE_2D, backBufferColour_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kBackBufferWidth, kBackBufferHeight, 0, GL_RGBA,
               GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);

  glGenRenderbuffers(1, &backBufferDepth_);
  glBindRenderbuffer(GL_RENDERBUFFER, backBufferDepth_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, kBackBufferWidth, kBackBufferHeight);

  glGenFramebuffers(1, &backBufferFbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, backBufferFbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, backBufferColour_, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                            backBufferDepth_);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) return false;

  backBufferSurface_ = std::make_shared<Surface>(Surface::Colour, kBackBufferWidth,
                                                 kBackBufferHeight, backBufferColour_, false);
  backBufferDepthSurface_ = std::make_shared<Surface>(Surface::Depth, kBackBufferWidth,
                                                      kBackBufferHeight, backBufferDepth_, false);
  // Pointing both targets at the back buffer's own surfaces makes BindTarget take its first
  // branch.
  colourTarget_ = backBufferSurface_;
  depthTarget_ = backBufferDepthSurface_;
  BindTarget();
  // New storage has undefined contents, so the first frame starts from black and the current depth
  // and stencil clear values.
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  return true;
}

void GlDevice::DestroyBackBuffer() {
  if (backBufferFbo_) glDeleteFramebuffers(1, &backBufferFbo_);
  if (backBufferColour_) glDeleteTextures(1, &backBufferColour_);
  if (backBufferDepth_) glDeleteRenderbuffers(1, &backBufferDepth_);
  backBufferFbo_ = backBufferColour_ = backBufferDepth_ = 0;
}

void GlDevice::ApplyViewport() {
  glViewport(static_cast<GLint>(viewport_.X), static_cast<GLint>(viewport_.Y),
             static_cast<GLsizei>(viewport_.Width), static_cast<GLsizei>(viewport_.Height));
  // Direct3D's MinZ and MaxZ map straight onto OpenGL's depth range; e.g. 0 and 1 keep the full
  // range.
  glDepthRange(viewport_.MinZ, viewport_.MaxZ);
}

void GlDevice::BindTarget() {
  // Targets are compared by pointer, so only the back buffer's own surface objects select
  // backBufferFbo_, not another surface wrapping the same texture.
  if (colourTarget_ == backBufferSurface_ && depthTarget_ == backBufferDepthSurface_) {
    glBindFramebuffer(GL_FRAMEBUFFER, backBufferFbo_);
  } else {
    // One extra framebuffer, made on first need, serves every other target pair and is reattached
    // on each call.
    if (!targetFbo_) glGenFramebuffers(1, &targetFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, targetFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D,
                           colourTarget_ ? colourTarget_->GlName() : 0, 0);
    // Detaching both points first matters: the attach below may fill only the depth point, which
    // would otherwise leave an earlier target's stencil attached.
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, 0);
    // A depth target without stencil bits goes on the depth point alone; a null depth target
    // attaches 0, leaving no depth.
    GLint stencilBits = 0;
    if (depthTarget_) {
      glBindRenderbuffer(GL_RENDERBUFFER, depthTarget_->GlName());
      glGetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_STENCIL_SIZE, &stencilBits);
    }
    glFramebufferRenderbuffer(GL_FRAMEBUFFER,
                              stencilBits ? GL_DEPTH_STENCIL_ATTACHMENT : GL_DEPTH_ATTACHMENT,
                              GL_RENDERBUFFER, depthTarget_ ? depthTarget_->GlName() : 0);
  }
  // Only the rectangle is set here; the depth range stays as ApplyViewport last set it.
  glViewport(static_cast<GLint>(viewport_.X), static_cast<GLint>(viewport_.Y),
             static_cast<GLsizei>(viewport_.Width), static_cast<GLsizei>(viewport_.Height));
}
