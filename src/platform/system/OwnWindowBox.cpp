/*
 * Draws a message box with Dear ImGui in an SDL window and OpenGL 3.3 context of its own.
 * BoxWindow saves the GL window, GL context and ImGui context current at construction, makes its
 * own current in Open, and makes the saved ones current again in its destructor, so the game's
 * rendering finds its state as it left it. Ask then reads events and draws frames until a key, a
 * click or a close gives an answer.
 */
#include "platform/system/OwnWindowBox.h"

#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <epoxy/gl.h>
#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <vector>

#include "platform/system/ImGuiFont.h"
#include "platform/system/Window.h"

namespace {

constexpr float kMargin = 16.0f;
constexpr float kIconSize = 32.0f;
const ImVec2 kButtonSize = {96.0f, 26.0f};
constexpr float kButtonGap = 8.0f;
constexpr float kMinWidth = 260.0f;
// The event wait times out after this long, about 60 frames a second, so the box keeps redrawing
// with no events coming.
constexpr Uint32 kFrameMs = 16;

std::vector<BoxAnswer> ButtonsOf(BoxButtons buttons) {
  switch (buttons) {
    case BoxButtons::Ok: return {BoxAnswer::Ok};
    case BoxButtons::OkCancel: return {BoxAnswer::Ok, BoxAnswer::Cancel};
    case BoxButtons::YesNo: return {BoxAnswer::Yes, BoxAnswer::No};
  }
  return {BoxAnswer::Ok};
}

struct Layout {
  ImVec2 window, text, textAt, buttonsAt;
  bool icon;
};

// Sizes the window from the text as measured with the atlas's first font, the icon and the
// buttons. Example: text 200×16, an icon, two buttons: textLeft = 16+32+16 = 64, top = 32, buttons
// 2·96+8 = 200 wide; width = max(260, 64+200+16 = 280, 200+32 = 232) = 280, height =
// 16+32+16+26+16 = 106; the text sits at (64, 24), the buttons at (64, 64).
Layout LayOut(const BoxRequest& request, std::size_t buttonCount) {
  ImFont* font = ImGui::GetIO().Fonts->Fonts[0];
  Layout l{};
  l.icon = request.icon != BoxIcon::None;
  l.text = font->CalcTextSizeA(font->FontSize, FLT_MAX, 0.0f, request.text.c_str());
  const float textLeft = kMargin + (l.icon ? kIconSize + kMargin : 0.0f);
  const float top = std::max(l.text.y, l.icon ? kIconSize : 0.0f);
  const float buttonsWidth =
      float(buttonCount) * kButtonSize.x + float(buttonCount - 1) * kButtonGap;
  l.window.x = std::max({kMinWidth, textLeft + l.text.x + kMargin, buttonsWidth + 2 * kMargin});
  l.window.y = kMargin + top + kMargin + kButtonSize.y + kMargin;
  l.textAt = ImVec2(textLeft, kMargin + (top - l.text.y) / 2);
  l.buttonsAt = ImVec2(l.window.x - kMargin - buttonsWidth, kMargin + top + kMargin);
  return l;
}

// A round badge with an "i" for information, a cross for an error.
void DrawIcon(BoxIcon icon) {
  ImDrawList* draw = ImGui::GetWindowDrawList();
  const ImVec2 centre(kMargin + kIconSize / 2, kMargin + kIconSize / 2);
  const bool error = icon == BoxIcon::Error;
  draw->AddCircleFilled(centre, kIconSize / 2,
                        error ? IM_COL32(200, 40, 40, 255) : IM_COL32(40, 100, 200, 255));
  const ImU32 white = IM_COL32(255, 255, 255, 255);
  if (error) {
    const float d = kIconSize / 5;
    draw->AddLine(ImVec2(centre.x - d, centre.y - d), ImVec2(centre.x + d, centre.y + d), white, 3);
    draw->AddLine(ImVec2(centre.x - d, centre.y + d), ImVec2(centre.x + d, centre.y - d), white, 3);
  } else {
    draw->AddCircleFilled(ImVec2(centre.x, centre.y - 8), 2.5f, white);
    draw->AddRectFilled(ImVec2(centre.x - 2, centre.y - 3), ImVec2(centre.x + 2, centre.y + 9),
                        white);
  }
}

class BoxWindow {
 public:
  explicit BoxWindow(const BoxRequest& request)
      : request_(request),
        buttons_(ButtonsOf(request.buttons)),
        previousWindow_(SDL_GL_GetCurrentWindow()),
        previousContext_(SDL_GL_GetCurrentContext()),
        previousImGui_(ImGui::GetCurrentContext()) {}
  // Each step runs only as far as Open got. The box's ImGui context is made current first because
  // the backends' shutdown acts on the current context; then the caller's ImGui context and, last,
  // its GL window and context are made current again.
  ~BoxWindow() {
    if (imgui_) {
      ImGui::SetCurrentContext(imgui_);
      if (backends_) {
        ImGui_ImplOpenGL3_Shutdown();
        ImGui_ImplSDL2_Shutdown();
      }
      ImGui::DestroyContext(imgui_);
    }
    ImGui::SetCurrentContext(previousImGui_);
    if (gl_) SDL_GL_DeleteContext(gl_);
    if (window_) SDL_DestroyWindow(window_);
    if (previousWindow_) SDL_GL_MakeCurrent(previousWindow_, previousContext_);
  }

  // A false return leaves whatever was built to the destructor; AskInOwnWindow then gives no
  // answer.
  bool Open() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    window_ =
        SDL_CreateWindow(request_.caption.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         int(kMinWidth), 120, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!window_) return false;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    gl_ = SDL_GL_CreateContext(window_);
    if (!gl_ || SDL_GL_MakeCurrent(window_, gl_) != 0) return false;

    imgui_ = ImGui::CreateContext();
    ImGui::SetCurrentContext(imgui_);
    ImGui::GetIO().IniFilename = nullptr;
    ImGui::GetIO().LogFilename = nullptr;
    ImGui::StyleColorsLight();
    // Only the glyphs of the text, the caption and the button captions go into the atlas; ranges_
    // lives as long as the box, as AddGothicFont requires.
    std::vector<std::string> texts = {request_.text, request_.caption};
    for (BoxAnswer b : buttons_) texts.push_back(ButtonText(b));
    AddGothicFont(kGothicFontPixels, texts, ranges_);
    backends_ =
        ImGui_ImplSDL2_InitForOpenGL(window_, gl_) && ImGui_ImplOpenGL3_Init("#version 330 core");
    if (!backends_) return false;

    // Runs after the font is added, since the layout measures the text with the atlas's first
    // font.
    layout_ = LayOut(request_, buttons_.size());
    SDL_SetWindowSize(window_, int(layout_.window.x), int(layout_.window.y));
    PlaceOverOwner();
    SDL_ShowWindow(window_);
    SDL_RaiseWindow(window_);
    return true;
  }

  // Each pass waits up to one frame for an event, then drains every queued event so ImGui sees
  // them all, and draws a frame unless an event already answered. The first answer wins; later
  // events of the same batch still reach ImGui and are checked for a quit.
  BoxAnswer Ask() {
    std::optional<BoxAnswer> answer;
    bool quit = false;
    while (!answer) {
      SDL_Event event;
      if (SDL_WaitEventTimeout(&event, int(kFrameMs))) {
        do {
          ImGui_ImplSDL2_ProcessEvent(&event);
          quit = quit || event.type == SDL_QUIT;
          if (!answer) answer = AnswerOfEvent(event);
        } while (SDL_PollEvent(&event));
      }
      if (!answer) answer = DrawFrame();
    }
    // A request to end the program that came while the box was up is for the program too.
    if (quit) {
      SDL_Event event{};
      event.type = SDL_QUIT;
      SDL_PushEvent(&event);
    }
    GiveKeysBackToOwner();
    return *answer;
  }

 private:
  // The keys go back to the window that asked: a desktop without a window manager would
  // otherwise leave them with no window at all once the box is gone.
  void GiveKeysBackToOwner() {
    SDL_Window* owner = request_.owner ? request_.owner->Handle() : nullptr;
    if (!owner) return;
    SDL_RaiseWindow(owner);
    SDL_SetWindowInputFocus(owner);
  }

  // Centred over the window that asks, as the system's boxes are; on the screen without one.
  void PlaceOverOwner() {
    SDL_Window* owner = request_.owner ? request_.owner->Handle() : nullptr;
    if (!owner) {
      SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
      return;
    }
    int x = 0, y = 0, width = 0, height = 0;
    SDL_GetWindowPosition(owner, &x, &y);
    SDL_GetWindowSize(owner, &width, &height);
    SDL_SetWindowPosition(window_, x + (width - int(layout_.window.x)) / 2,
                          y + (height - int(layout_.window.y)) / 2);
  }

  // A quit or the box's own close gives the escape answer; Enter gives the first button's answer,
  // Escape the escape answer, and Y or N answer only a Yes/No box. Keys and closes of other
  // windows give nothing.
  std::optional<BoxAnswer> AnswerOfEvent(const SDL_Event& event) const {
    const BoxAnswer escape = EscapeAnswer(request_.buttons);
    if (event.type == SDL_QUIT) return escape;
    const Uint32 mine = SDL_GetWindowID(window_);
    if (event.type == SDL_WINDOWEVENT && event.window.windowID == mine &&
        event.window.event == SDL_WINDOWEVENT_CLOSE) {
      return escape;
    }
    if (event.type != SDL_KEYDOWN || event.key.windowID != mine) return std::nullopt;
    switch (event.key.keysym.scancode) {
      case SDL_SCANCODE_RETURN:
      case SDL_SCANCODE_KP_ENTER: return buttons_.front();
      case SDL_SCANCODE_ESCAPE: return escape;
      case SDL_SCANCODE_Y:
        if (request_.buttons == BoxButtons::YesNo) return BoxAnswer::Yes;
        break;
      case SDL_SCANCODE_N:
        if (request_.buttons == BoxButtons::YesNo) return BoxAnswer::No;
        break;
      default: break;
    }
    return std::nullopt;
  }

  // Draws one whole frame: an undecorated ImGui window filling the box, then the icon, the text
  // and the buttons at the places LayOut gave. A button clicked in this frame gives its answer.
  std::optional<BoxAnswer> DrawFrame() {
    std::optional<BoxAnswer> answer;
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    ImGui::SetNextWindowPos(ImVec2(0, 0));
    ImGui::SetNextWindowSize(ImGui::GetIO().DisplaySize);
    ImGui::Begin(
        "box", nullptr,
        ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings);
    if (layout_.icon) DrawIcon(request_.icon);
    ImGui::SetCursorPos(layout_.textAt);
    ImGui::TextUnformatted(request_.text.c_str());
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
      ImGui::SetCursorPos(ImVec2(layout_.buttonsAt.x + float(i) * (kButtonSize.x + kButtonGap),
                                 layout_.buttonsAt.y));
      if (ImGui::Button(ButtonText(buttons_[i]), kButtonSize)) answer = buttons_[i];
    }
    ImGui::End();
    ImGui::Render();
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(window_, &width, &height);
    glViewport(0, 0, width, height);
    glClearColor(0.94f, 0.94f, 0.94f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    SDL_GL_SwapWindow(window_);
    return answer;
  }

  // A reference: the request must outlive the box, as it does within AskInOwnWindow.
  const BoxRequest& request_;
  std::vector<BoxAnswer> buttons_;
  SDL_Window* previousWindow_;
  SDL_GLContext previousContext_;
  ImGuiContext* previousImGui_;
  SDL_Window* window_ = nullptr;
  SDL_GLContext gl_ = nullptr;
  ImGuiContext* imgui_ = nullptr;
  bool backends_ = false;
  ImVector<ImWchar> ranges_;
  Layout layout_{};
};

}  // namespace

// No answer when the window, its GL context or the ImGui backends could not be set up; on every
// path the destructor tears the box down.
std::optional<BoxAnswer> AskInOwnWindow(const BoxRequest& request) {
  BoxWindow box(request);
  if (!box.Open()) return std::nullopt;
  return box.Ask();
}
