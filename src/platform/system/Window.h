// The game's one top-level window and its event queue. Events arrive translated into the few
// kinds the game's window procedure handles; destroying the window posts the quit that ends the
// main loop, as WM_DESTROY does. Commands chosen from the window's menu wait in the same queue,
// ahead of the system's events.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <deque>
#include <functional>

struct WindowEvent {
  enum Kind {
    Quit,
    Close,
    KeyDown,
    PadButtonDown,
    FocusGained,
    FocusLost,
    Minimized,
    Restored,
    DisplayChanged,  // the window moved to another display
    Command,
    Other
  };
  Kind kind = Other;
  int virtualKey = 0;  // KeyDown: the key's virtual-key code
  int command = 0;     // Command: the menu command's number
  int scancode = 0;    // KeyDown: SDL's scancode, for keys with no virtual-key code (F11, F12)
  int padButton = 0;   // PadButtonDown: SDL's game-controller button
  bool control = false;
  bool shift = false;
  bool alt = false;
  SDL_Event raw{};
};

class Window {
 public:
  Window() = default;
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;
  ~Window();

  // Client area width × height at (x, y), with `top` more rows above the picture for the menu
  // bar in a window. Full screen covers the desktop; the game's 800 × 600 picture is then scaled
  // to fit by the device's Present, as it is in a window the player has resized. A window for a
  // device that draws nothing needs no OpenGL.
  bool Create(const char* caption, int x, int y, int width, int height, bool fullScreen,
              int top = 0, bool withOpenGl = true);
  // Destroys the window and posts the quit event.
  void Destroy();
  void Show();
  // Between the window (with its `top` rows for the menu bar) and the desktop's full screen,
  // keeping the OpenGL context and all that was made with it. False when the system refused;
  // the window is then as it was.
  bool SetFullScreen(bool fullScreen);
  // One waiting event, or false when the queue is empty. After Destroy, or once a signal has
  // asked the program to end, the next call gives Quit.
  bool PollEvent(WindowEvent& event);
  // Queues a menu command; PollEvent hands it out before any system event.
  void PostCommand(int command);

  // Rows of the client area above the picture (the menu bar).
  int PictureTop() const { return pictureTop_; }
  // What is drawn over the picture once it is in the window, before it is shown (the menu bar
  // and the boxes drawn in the window).
  void SetOverlay(std::function<void()> draw) { overlay_ = std::move(draw); }
  void DrawOverlay() const {
    if (overlay_) overlay_();
  }
  // The icon the desktop shows for the window: RGBA rows, top first.
  void SetIcon(const std::uint8_t* rgba, int width, int height);

  SDL_Window* Handle() const { return window_; }
  bool Exists() const { return window_ != nullptr; }
  // Made for an OpenGL context: what is drawn over the picture can be drawn.
  bool HasOpenGl() const { return withOpenGl_; }
  bool FullScreen() const { return fullScreen_; }
  bool HasFocus() const;
  bool IsMinimized() const;
  void SetCursorVisible(bool visible);
  // Size of the drawable area in pixels (the full-screen desktop, or the client area).
  void DrawableSize(int& width, int& height) const;

 private:
  void KeepWindowedPlaceAndCoverTheDesktop();

  SDL_Window* window_ = nullptr;
  bool fullScreen_ = false;
  bool withOpenGl_ = false;
  bool quitPosted_ = false;
  int pictureTop_ = 0;
  int menuRows_ = 0;  // the rows above the picture while in a window
  SDL_Rect windowed_{};  // where the window was, and its size, before full screen
  std::deque<int> commands_;
  std::function<void()> overlay_;
};
