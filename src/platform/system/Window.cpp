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
  menuRows_ = top;
  pictureTop_ = fullScreen ? 0 : top;
  commands_.clear();
  // The player may size the window; the picture is scaled into it with its shape kept.
  Uint32 flags = SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE;
  if (withOpenGl) flags |= SDL_WINDOW_OPENGL;
  if (fullScreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  // The window's own size leaves room for the menu bar even when it starts in full screen, so
  // that it has it when the player switches to the window.
  window_ = SDL_CreateWindow(caption, x, y, width, height + top, flags);
  windowed_ = {x, y, width, height + top};
  quitPosted_ = false;
  if (window_) SDL_SetWindowMinimumSize(window_, width / 4, height / 4 + top);
  return window_ != nullptr;
}

bool Window::SetFullScreen(bool fullScreen) {
  if (!window_) return false;
  // Without a window manager nothing moves or sizes the window for desktop full screen, nor
  // back, though SDL reports that it did: the window takes the desktop's place and size itself,
  // and its own again on the way back.
  if (fullScreen) KeepWindowedPlaceAndCoverTheDesktop();
  if (SDL_SetWindowFullscreen(window_, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    return false;
  }
  if (!fullScreen) {
    SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
    SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
  }
  fullScreen_ = fullScreen;
  pictureTop_ = fullScreen ? 0 : menuRows_;
  return true;
}

void Window::KeepWindowedPlaceAndCoverTheDesktop() {
  if (!fullScreen_) {
    SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
    SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
  }
  SDL_Rect desktop;
  if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window_), &desktop) != 0) return;
  SDL_SetWindowPosition(window_, desktop.x, desktop.y);
  SDL_SetWindowSize(window_, desktop.w, desktop.h);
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
    case SDL_WINDOWEVENT_DISPLAY_CHANGED:
      return WindowEvent::DisplayChanged;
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
      event.scancode = raw.key.keysym.scancode;
      event.control = (raw.key.keysym.mod & KMOD_CTRL) != 0;
      event.shift = (raw.key.keysym.mod & KMOD_SHIFT) != 0;
      event.alt = (raw.key.keysym.mod & KMOD_ALT) != 0;
      break;
    case SDL_CONTROLLERBUTTONDOWN:
      event.kind = WindowEvent::PadButtonDown;
      event.padButton = raw.cbutton.button;
      break;
    default:
      break;
  }
  return true;
}
