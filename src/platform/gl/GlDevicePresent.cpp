// The frame: Clear, Present into the window, and reading the picture back.
#include "platform/gl/GlDevice.h"

#include <algorithm>

#include "platform/system/Window.h"

HRESULT GlDevice::Clear(DWORD flags, D3DCOLOR colour, float z, DWORD stencil) {
  FlushBatch();
  BindTarget();
  // The viewport, and within it the scissor rectangle while the scissor test is on.
  RECT area = {long(viewport_.X), long(viewport_.Y), long(viewport_.X + viewport_.Width),
               long(viewport_.Y + viewport_.Height)};
  if (state_.renderStates[D3DRS_SCISSORTESTENABLE]) area = Intersection(area, state_.scissorRect);
  glEnable(GL_SCISSOR_TEST);
  glScissor(GLint(area.left), GLint(area.top), GLsizei(area.right - area.left),
            GLsizei(area.bottom - area.top));
  GLbitfield mask = 0;
  if (flags & D3DCLEAR_TARGET) {
    const D3DXCOLOR c(colour);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(c.r, c.g, c.b, c.a);
    mask |= GL_COLOR_BUFFER_BIT;
  }
  if (flags & D3DCLEAR_ZBUFFER) {
    // Clearing depth ignores the depth-write state, as Direct3D's Clear does.
    glDepthMask(GL_TRUE);
    glClearDepth(z);
    mask |= GL_DEPTH_BUFFER_BIT;
  }
  if (flags & D3DCLEAR_STENCIL) {
    glStencilMask(0xFF);
    glClearStencil(static_cast<GLint>(stencil));
    mask |= GL_STENCIL_BUFFER_BIT;
  }
  glClear(mask);
  glDisable(GL_SCISSOR_TEST);
  return D3D_OK;
}

void GlDevice::PresentToWindow() {
  int width = 0, height = 0;
  window_.DrawableSize(width, height);
  // The picture is scaled to fit what is below the menu bar (all of the screen in full screen)
  // and keeps its 4:3 shape, centred between black bars; a window of the picture's own size
  // shows it unscaled.
  const int top = window_.PictureTop();
  const int areaHeight = std::max(height - top, 1);
  const float scale =
      std::min(width / float(kBackBufferWidth), areaHeight / float(kBackBufferHeight));
  const int shownWidth = static_cast<int>(kBackBufferWidth * scale);
  const int shownHeight = static_cast<int>(kBackBufferHeight * scale);
  const int left = (width - shownWidth) / 2;
  const int pictureTop = top + (areaHeight - shownHeight) / 2;

  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  // The last draw may have left a scissor box (a quad clipped by the screen's edge): the clear
  // and the copy cover the whole window. Every draw sets the scissor test again for itself.
  glDisable(GL_SCISSOR_TEST);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, backBufferFbo_);
  // The back buffer's top row is its first; the window's is its last.
  glBlitFramebuffer(0, 0, kBackBufferWidth, kBackBufferHeight, left, height - pictureTop,
                    left + shownWidth, height - pictureTop - shownHeight, GL_COLOR_BUFFER_BIT,
                    scale == 1.0f ? GL_NEAREST : GL_LINEAR);
  window_.DrawOverlay();
  SDL_GL_SwapWindow(window_.Handle());
  BindTarget();
}

std::vector<std::uint8_t> GlDevice::ReadBackBuffer() {
  FlushBatch();
  std::vector<std::uint8_t> pixels(kBackBufferWidth * kBackBufferHeight * 4);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, backBufferFbo_);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, kBackBufferWidth, kBackBufferHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  for (std::size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 0xFF;
  return pixels;
}

std::vector<float> GlDevice::ReadBackDepth() {
  FlushBatch();
  std::vector<float> depth(kBackBufferWidth * kBackBufferHeight);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, backBufferFbo_);
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  glReadPixels(0, 0, kBackBufferWidth, kBackBufferHeight, GL_DEPTH_COMPONENT, GL_FLOAT, depth.data());
  return depth;
}

const char* GlDevice::RendererName() const {
  return reinterpret_cast<const char*>(glGetString(GL_RENDERER));
}
