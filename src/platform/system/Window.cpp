#include "platform/system/Window.h"

#include "platform/system/Keyboard.h"

Window::~Window() {
  if (window_) SDL_DestroyWindow(window_);
}

bool Window::Create(const char* caption, int x, int y, int width, int height, bool fullScreen,
                    int top, bool withOpenGl) {
  // Closing the window is a request the game may turn down; only a signal (an interrupt, the
  // session ending) quits without asking.
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
  fullScreen_ = fullScreen;
  withOpenGl_ = withOpenGl;
  pictureTop_ = fullScreen ? 0 : top;
  commands_.clear();
  Uint32 flags = SDL_WINDOW_HIDDEN;
  if (withOpenGl) flags |= SDL_WINDOW_OPENGL;
  if (fullScreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_ = SDL_CreateWindow(caption, x, y, width, height + pictureTop_, flags);
  quitPosted_ = false;
  return window_ != nullptr;
}

void Window::Destroy() {
  if (window_) SDL_DestroyWindow(window_);
  window_ = nullptr;
  quitPosted_ = true;
}

void Window::Show() {
  if (window_) SDL_ShowWindow(window_);
}

bool Window::HasFocus() const {
  return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_INPUT_FOCUS) != 0;
}

bool Window::IsMinimized() const {
  return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED) != 0;
}

void Window::SetCursorVisible(bool visible) { SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE); }

void Window::DrawableSize(int& width, int& height) const {
  width = height = 0;
  if (window_) SDL_GL_GetDrawableSize(window_, &width, &height);
}

namespace {

WindowEvent::Kind KindOfWindowEvent(Uint8 event) {
  switch (event) {
    case SDL_WINDOWEVENT_CLOSE: return WindowEvent::Close;
    case SDL_WINDOWEVENT_FOCUS_GAINED: return WindowEvent::FocusGained;
    case SDL_WINDOWEVENT_FOCUS_LOST: return WindowEvent::FocusLost;
    case SDL_WINDOWEVENT_MINIMIZED: return WindowEvent::Minimized;
    case SDL_WINDOWEVENT_RESTORED: return WindowEvent::Restored;
    default: return WindowEvent::Other;
  }
}

}  // namespace

void Window::PostCommand(int command) { commands_.push_back(command); }

void Window::SetIcon(const std::uint8_t* rgba, int width, int height) {
  if (!window_) return;
  SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<std::uint8_t*>(rgba), width, height, 32, width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!icon) return;
  SDL_SetWindowIcon(window_, icon);
  SDL_FreeSurface(icon);
}

bool Window::PollEvent(WindowEvent& event) {
  if (quitPosted_) {
    event = WindowEvent{};
    event.kind = WindowEvent::Quit;
    return true;
  }
  if (!commands_.empty()) {
    event = WindowEvent{};
    event.kind = WindowEvent::Command;
    event.command = commands_.front();
    commands_.pop_front();
    return true;
  }
  SDL_Event raw;
  if (!SDL_PollEvent(&raw)) return false;
  event = WindowEvent{};
  event.raw = raw;
  switch (raw.type) {
    case SDL_QUIT:
      event.kind = WindowEvent::Quit;
      break;
    case SDL_WINDOWEVENT:
      event.kind = KindOfWindowEvent(raw.window.event);
      break;
    case SDL_KEYDOWN:
      event.kind = WindowEvent::KeyDown;
      event.virtualKey = VirtualKeyFromScancode(raw.key.keysym.scancode);
      event.control = (raw.key.keysym.mod & KMOD_CTRL) != 0;
      event.shift = (raw.key.keysym.mod & KMOD_SHIFT) != 0;
      break;
    default:
      break;
  }
  return true;
}
