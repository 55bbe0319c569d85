// What the window shows over the game's picture, drawn with Dear ImGui: the menu bar above the
// picture (windowed mode only; the window is taller by its height, so nothing of the picture is
// covered) and the modal about box. A command chosen from the bar is posted to the window's
// queue, where the game handles it between frames. While a menu or the box is open the game's
// frames wait; the window keeps showing the last picture under them.
#pragma once

#include <SDL.h>
#include <imgui.h>

#include <cfloat>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

class Window;

struct MenuItemSpec {
  std::string label;     // "&" marks the mnemonic, as in "中断(&W)"; empty for a separator
  std::string shortcut;  // shown beside the label
  int command = 0;
};

struct MenuSpec {
  std::string label;
  std::vector<MenuItemSpec> items;
};

struct AboutBoxSpec {
  std::string caption;
  std::string name;
  std::string version;
  std::string button;
  std::vector<std::uint8_t> iconRgba;  // rows top first; none draws no icon
  int iconWidth = 0, iconHeight = 0;
};

class WindowUi {
 public:
  // Rows of the window above the picture that the bar takes: the window is made that much
  // taller from the start (an offscreen surface cannot grow later).
  static constexpr int kMenuBarHeight = 24;

  WindowUi() = default;
  WindowUi(const WindowUi&) = delete;
  WindowUi& operator=(const WindowUi&) = delete;
  ~WindowUi();

  // Over the window's OpenGL context, which must be current; from then on every picture the
  // window shows has the bar and the box drawn over it. A window with a menu bar must have been
  // created with kMenuBarHeight rows above the picture. Without a menu bar (full screen) only
  // the box is ever drawn. False when ImGui cannot draw in this window. In a window without
  // OpenGL the bar and the box are not drawn, but still run a frame whenever the window shows
  // one: they follow the mouse and keys, hold the frames and post their commands as they do on
  // screen.
  bool Init(Window& window, std::vector<MenuSpec> menus, AboutBoxSpec about, bool withMenuBar);
  void Shutdown();

  // Every event of the window passes here first: the mouse drives the bar and the box, Escape
  // closes an open menu, Enter or Escape closes the about box as its OK button does.
  void ProcessEvent(const SDL_Event& event);
  // Asked for each item whenever a menu is opened from a closed bar; grayed items cannot be
  // chosen.
  void SetEnablingRule(std::function<bool(int)> enabled) { enabled_ = std::move(enabled); }

  int MenuBarHeight() const { return withMenuBar_ ? kMenuBarHeight : 0; }
  // The bar is drawn in a window and not in full screen; the switch keeps everything else.
  void ShowMenuBar(bool shown);
  bool MenuOpen() const { return menuOpen_; }
  bool AboutOpen() const { return aboutOpen_; }
  // A menu or the box is open, or a chosen command waits for the menu to be drawn closed: no
  // game frame may run.
  bool HoldsFrames() const { return menuOpen_ || aboutOpen_ || chosen_ != 0; }
  void OpenAbout() { aboutOpen_ = true; }
  void CloseAbout() { aboutOpen_ = false; }
  // What the last frame drew, for tests: whether each command's item was enabled.
  bool ItemEnabled(int command) const;

  // One ImGui frame drawn into the window: the bar and the box.
  void Draw();

 private:
  inline static const ImVec2 kNoMouse{-FLT_MAX, -FLT_MAX};  // ImGui's "not over the window"

  void FollowMouse(const SDL_Event& event);
  void DrawMenuBar();
  void DrawAboutBox();
  void CreateIconTexture();

  Window* window_ = nullptr;
  ImGuiContext* context_ = nullptr;
  bool drawn_ = false;  // ImGui's frames are drawn with OpenGL
  bool withMenuBar_ = false;
  std::vector<MenuSpec> menus_;
  AboutBoxSpec about_;
  unsigned iconTexture_ = 0;
  std::function<bool(int)> enabled_;
  std::map<int, bool> itemEnabled_;
  bool menuOpen_ = false;
  int chosen_ = 0;  // the item chosen in the last frame, posted once the menu is drawn closed
  bool closeMenus_ = false;
  bool aboutOpen_ = false;
  ImVec2 mouse_ = kNoMouse;
  ImVector<ImWchar> glyphRanges_;
};
