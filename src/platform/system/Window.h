// The game's one top-level window and its event queue. Events arrive translated into the few
// kinds the game's window procedure handles; destroying the window posts the quit that ends the
// main loop, as WM_DESTROY does.
#pragma once

#include <SDL.h>

struct WindowEvent {
  enum Kind { Quit, Close, KeyDown, FocusGained, FocusLost, Minimized, Restored, Other };
  Kind kind = Other;
  int virtualKey = 0;  // KeyDown: the key's virtual-key code
  bool control = false;
  bool shift = false;
  SDL_Event raw{};
};

class Window {
 public:
  Window() = default;
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;
  ~Window();

  // Client area width × height at (x, y). Full screen covers the desktop; the game's 800 × 600
  // picture is then scaled to fit by the device's Present.
  bool Create(const char* caption, int x, int y, int width, int height, bool fullScreen);
  // Destroys the window and posts the quit event.
  void Destroy();
  void Show();
  // One waiting event, or false when the queue is empty. After Destroy the next call gives Quit.
  bool PollEvent(WindowEvent& event);

  SDL_Window* Handle() const { return window_; }
  bool Exists() const { return window_ != nullptr; }
  bool FullScreen() const { return fullScreen_; }
  bool HasFocus() const;
  bool IsMinimized() const;
  void SetCursorVisible(bool visible);
  // Size of the drawable area in pixels (the full-screen desktop, or the client area).
  void DrawableSize(int& width, int& height) const;

 private:
  SDL_Window* window_ = nullptr;
  bool fullScreen_ = false;
  bool quitPosted_ = false;
};
