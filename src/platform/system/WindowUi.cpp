#include "platform/system/WindowUi.h"

#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <epoxy/gl.h>
#include <imgui_internal.h>

#include <cstdio>

#include "platform/system/ImGuiFont.h"
#include "platform/system/Window.h"

namespace {

constexpr float kFramePaddingX = 8.0f, kFramePaddingY = 4.0f;
// ImGui's main menu bar is one frame high: the font and the padding above and below it.
static_assert(kGothicFontPixels + 2 * kFramePaddingY == WindowUi::kMenuBarHeight);

// The about box's client area and its parts, in dialog units: a quarter of the average glyph
// width across, an eighth of the font's height down, two pixels each at this font size.
constexpr float kDialogUnit = 2.0f;
ImVec2 Units(float x, float y) { return ImVec2(x * kDialogUnit, y * kDialogUnit); }
const ImVec2 kAboutSize = Units(136, 79);
const ImVec2 kAboutFramePos = Units(14, 18), kAboutFrameSize = Units(108, 31);
const ImVec2 kAboutIconPos = Units(21, 24), kAboutIconSize = {32.0f, 32.0f};
const ImVec2 kAboutNamePos = Units(49, 27);
const ImVec2 kAboutVersionPos = Units(70, 36);
const ImVec2 kAboutButtonPos = Units(77, 54), kAboutButtonSize = Units(52, 14);

// The label as a menu shows it: the "&" that marks the mnemonic is not drawn.
std::string Shown(const std::string& label) {
  std::string shown;
  for (char c : label) {
    if (c != '&') shown += c;
  }
  return shown;
}

std::vector<std::string> TextsOf(const std::vector<MenuSpec>& menus, const AboutBoxSpec& about) {
  std::vector<std::string> texts = {about.caption, about.name, about.version, about.button};
  for (const MenuSpec& menu : menus) {
    texts.push_back(menu.label);
    for (const MenuItemSpec& item : menu.items) texts.push_back(item.label + item.shortcut);
  }
  return texts;
}

void SetLook() {
  ImGui::StyleColorsLight();
  ImGuiStyle& style = ImGui::GetStyle();
  style.FramePadding = ImVec2(kFramePaddingX, kFramePaddingY);
  style.DisplaySafeAreaPadding = ImVec2(0, 0);
  style.WindowRounding = 0;
  style.PopupRounding = 0;
  style.FrameRounding = 0;
  style.Colors[ImGuiCol_ModalWindowDimBg] = ImVec4(0, 0, 0, 0);
}

ImVec2 operator+(ImVec2 a, ImVec2 b) { return ImVec2(a.x + b.x, a.y + b.y); }

}  // namespace

WindowUi::~WindowUi() { Shutdown(); }

bool WindowUi::Init(Window& window, std::vector<MenuSpec> menus, AboutBoxSpec about,
                    bool withMenuBar) {
  Shutdown();
  window_ = &window;
  menus_ = std::move(menus);
  about_ = std::move(about);
  withMenuBar_ = withMenuBar;

  ImGuiContext* previous = ImGui::GetCurrentContext();
  context_ = ImGui::CreateContext();
  ImGui::SetCurrentContext(context_);
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;
  io.LogFilename = nullptr;
  // The cursor is the window's business: hidden in full screen, the arrow in a window.
  io.ConfigFlags |= ImGuiConfigFlags_NoMouseCursorChange;
  SetLook();
  // The font atlas is built here, on the processor, whether or not it is ever drawn.
  AddGothicFont(kGothicFontPixels, TextsOf(menus_, about_), glyphRanges_);
  drawn_ = window.HasOpenGl();
  const bool ready = ImGui_ImplSDL2_InitForOpenGL(window.Handle(), SDL_GL_GetCurrentContext()) &&
                     (!drawn_ || ImGui_ImplOpenGL3_Init("#version 330 core"));
  if (!ready) {
    std::fprintf(stderr, "orvante: the menu bar and the boxes cannot be drawn in this window\n");
    ImGui::DestroyContext(context_);
    context_ = nullptr;
    ImGui::SetCurrentContext(previous);
    return false;
  }
  if (drawn_) CreateIconTexture();
  ImGui::SetCurrentContext(previous);
  window.SetOverlay([this] { Draw(); });
  return true;
}

void WindowUi::ShowMenuBar(bool shown) { withMenuBar_ = shown; }

void WindowUi::CreateIconTexture() {
  if (about_.iconRgba.empty()) return;
  GLint bound = 0;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, about_.iconWidth, about_.iconHeight, 0, GL_RGBA,
               GL_UNSIGNED_BYTE, about_.iconRgba.data());
  glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
  iconTexture_ = texture;
}

void WindowUi::Shutdown() {
  if (!context_) return;
  ImGuiContext* previous = ImGui::GetCurrentContext();
  ImGui::SetCurrentContext(context_);
  if (drawn_) ImGui_ImplOpenGL3_Shutdown();
  ImGui_ImplSDL2_Shutdown();
  ImGui::DestroyContext(context_);
  ImGui::SetCurrentContext(previous == context_ ? nullptr : previous);
  context_ = nullptr;
  if (iconTexture_) {
    GLuint texture = iconTexture_;
    glDeleteTextures(1, &texture);
    iconTexture_ = 0;
  }
  if (window_) window_->SetOverlay(nullptr);
  menuOpen_ = aboutOpen_ = closeMenus_ = false;
  chosen_ = 0;
  mouse_ = kNoMouse;
}

void WindowUi::ProcessEvent(const SDL_Event& event) {
  if (!context_) return;
  FollowMouse(event);
  if (event.type == SDL_KEYDOWN && !event.key.repeat) {
    const SDL_Scancode key = event.key.keysym.scancode;
    const bool escape = key == SDL_SCANCODE_ESCAPE;
    const bool enter = key == SDL_SCANCODE_RETURN || key == SDL_SCANCODE_KP_ENTER;
    if (aboutOpen_ && (escape || enter)) {
      aboutOpen_ = false;
    } else if (menuOpen_ && escape) {
      closeMenus_ = true;
    }
  }
  ImGui::SetCurrentContext(context_);
  ImGui_ImplSDL2_ProcessEvent(&event);
}

// The pointer where the window's own events last put it. Asking the desktop for it instead can
// be wrong: X servers that are not told of every move (a pointer warped by a program) leave it
// where it was, and the offscreen driver gives none.
void WindowUi::FollowMouse(const SDL_Event& event) {
  switch (event.type) {
    case SDL_MOUSEMOTION: mouse_ = ImVec2(float(event.motion.x), float(event.motion.y)); break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: mouse_ = ImVec2(float(event.button.x), float(event.button.y)); break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_LEAVE) mouse_ = kNoMouse;
      break;
    default: break;
  }
}

bool WindowUi::ItemEnabled(int command) const {
  const auto it = itemEnabled_.find(command);
  return it != itemEnabled_.end() && it->second;
}

void WindowUi::Draw() {
  if (!context_) return;
  ImGuiContext* previous = ImGui::GetCurrentContext();
  ImGui::SetCurrentContext(context_);
  if (drawn_) ImGui_ImplOpenGL3_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  ImGui::GetIO().MousePos = mouse_;
  ImGui::NewFrame();
  if (closeMenus_) {
    ImGui::ClosePopupToLevel(0, true);
    closeMenus_ = false;
  }
  if (withMenuBar_) DrawMenuBar();
  DrawAboutBox();
  ImGui::Render();
  if (drawn_) ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
  ImGui::SetCurrentContext(previous);
  // The command goes out once a picture without the menu is up, so that a box it opens does
  // not stand over a menu frozen open.
  if (chosen_ && !menuOpen_) {
    window_->PostCommand(chosen_);
    chosen_ = 0;
  }
}

void WindowUi::DrawMenuBar() {
  if (!ImGui::BeginMainMenuBar()) return;
  bool anyOpen = false;
  for (const MenuSpec& menu : menus_) {
    if (!ImGui::BeginMenu(Shown(menu.label).c_str())) continue;
    // Opening the bar asks for the state of every item once, as the bar is entered.
    if (!menuOpen_ && !anyOpen) {
      for (const MenuSpec& m : menus_) {
        for (const MenuItemSpec& item : m.items) {
          if (item.command) itemEnabled_[item.command] = !enabled_ || enabled_(item.command);
        }
      }
    }
    anyOpen = true;
    for (const MenuItemSpec& item : menu.items) {
      if (item.label.empty()) {
        ImGui::Separator();
        continue;
      }
      if (ImGui::MenuItem(Shown(item.label).c_str(), item.shortcut.c_str(), false,
                          ItemEnabled(item.command))) {
        chosen_ = item.command;
      }
    }
    ImGui::EndMenu();
  }
  ImGui::EndMainMenuBar();
  menuOpen_ = anyOpen;
}

void WindowUi::DrawAboutBox() {
  const char* id = about_.caption.c_str();
  if (aboutOpen_ && !ImGui::IsPopupOpen(id)) ImGui::OpenPopup(id);
  const ImGuiViewport* screen = ImGui::GetMainViewport();
  ImGui::SetNextWindowPos(screen->GetCenter(), ImGuiCond_Always, ImVec2(0.5f, 0.5f));
  const float titleBar = ImGui::GetFrameHeight();
  ImGui::SetNextWindowSize(ImVec2(kAboutSize.x, kAboutSize.y + titleBar));
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
  const ImGuiWindowFlags flags =
      ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings;
  if (!ImGui::BeginPopupModal(id, nullptr, flags)) {
    ImGui::PopStyleVar();
    return;
  }
  const ImVec2 client = ImGui::GetCursorScreenPos();
  ImGui::GetWindowDrawList()->AddRect(
      client + kAboutFramePos, client + kAboutFramePos + kAboutFrameSize, IM_COL32(0, 0, 0, 255));
  const ImVec2 origin = ImGui::GetCursorPos();
  if (iconTexture_) {
    ImGui::SetCursorPos(origin + kAboutIconPos);
    ImGui::Image(reinterpret_cast<ImTextureID>(static_cast<std::intptr_t>(iconTexture_)),
                 kAboutIconSize);
  }
  ImGui::SetCursorPos(origin + kAboutNamePos);
  ImGui::TextUnformatted(about_.name.c_str());
  ImGui::SetCursorPos(origin + kAboutVersionPos);
  ImGui::TextUnformatted(about_.version.c_str());
  ImGui::SetCursorPos(origin + kAboutButtonPos);
  if (ImGui::Button(about_.button.c_str(), kAboutButtonSize)) aboutOpen_ = false;
  if (!aboutOpen_) ImGui::CloseCurrentPopup();
  ImGui::EndPopup();
  ImGui::PopStyleVar();
}
