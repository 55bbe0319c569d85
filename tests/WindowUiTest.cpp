#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <thread>
#include <vector>

#include "gfx/GraphicsDevice.h"
#include "platform/system/ImGuiFont.h"
#include "platform/system/OwnWindowBox.h"
#include "platform/system/Window.h"
#include "platform/system/WindowUi.h"

namespace {

std::vector<MenuSpec> TwoMenus() {
  return {{"ファイル(&F)", {{"終了(&X)", "Ctrl+Shift+X", 40003}}},
          {"ヘルプ(&H)", {{"バージョン情報(&V)", "Ctrl+Shift+V", 40005}}}};
}

AboutBoxSpec About() { return {"バージョン情報", "ORVANTE", "Version 1.00", "OK", {}, 0, 0}; }

// The window's own pixels as they are about to be shown: what the picture, the bar and the box
// left in it. (0, 0) is the window's top-left.
class WindowPixels {
 public:
  void Read(const Window& window) {
    window.DrawableSize(width_, height_);
    rgba_.assign(std::size_t(width_) * height_ * 4, 0);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, rgba_.data());
  }
  std::uint32_t At(int x, int y) const {
    const std::uint8_t* p = &rgba_[(std::size_t(height_ - 1 - y) * width_ + x) * 4];
    return std::uint32_t(p[0]) << 16 | std::uint32_t(p[1]) << 8 | p[2];
  }
  int Height() const { return height_; }

 private:
  int width_ = 0, height_ = 0;
  std::vector<std::uint8_t> rgba_;
};

class WindowUiTest : public ::testing::Test {
 protected:
  // Without drawing, the window has no OpenGL and its device draws nothing: the bar and the box
  // run their frames unseen.
  void Start(bool fullScreen, bool drawing = true) {
    ASSERT_TRUE(window.Create("ORVANTE", 50, 50, 800, 600, fullScreen, WindowUi::kMenuBarHeight,
                              drawing))
        << SDL_GetError();
    ASSERT_EQ(graphics.Init(window, 800, 600, D3DFMT_X8R8G8B8, fullScreen ? 1 : 0, drawing), 1);
    ASSERT_TRUE(ui.Init(window, TwoMenus(), About(), !fullScreen));
    if (!drawing) return;
    // Look at the window just before it is shown, after the bar and the box are drawn.
    window.SetOverlay([this] {
      ui.Draw();
      pixels.Read(window);
    });
  }
  // A red picture, shown.
  void ShowRedPicture() {
    Device& d = *graphics.Device;
    d.BeginScene();
    d.Clear(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFFFF0000u, 1.0f, 0);
    d.EndScene();
    d.Present();
  }
  void TearDown() override {
    ui.Shutdown();
    graphics.ReleaseTextures();
    graphics.Release();
  }

  Window window;
  GraphicsDevice graphics{};
  WindowUi ui;
  WindowPixels pixels;
};

TEST_F(WindowUiTest, TheMenuBarSitsAboveTheWholePictureInAWindowTallerByItsHeight) {
  Start(false);
  const int bar = ui.MenuBarHeight();
  EXPECT_GE(bar, 18);
  EXPECT_EQ(window.PictureTop(), bar);
  int width = 0, height = 0;
  SDL_GetWindowSize(window.Handle(), &width, &height);
  EXPECT_EQ(width, 800);
  EXPECT_EQ(height, 600 + bar);

  ShowRedPicture();
  ShowRedPicture();  // a new ImGui window shows from its second frame
  ASSERT_EQ(pixels.Height(), 600 + bar);
  // The bar: light grey (its rim a little darker) from the top row to the last row above the
  // picture.
  for (int y = 0; y < bar; ++y) {
    const std::uint32_t c = pixels.At(700, y);
    EXPECT_GE(c & 0xFF, 0x90u) << "row " << y << ": " << std::hex << c;
    EXPECT_EQ(c & 0xFF, (c >> 16) & 0xFF) << "row " << y << ": " << std::hex << c;
  }
  // The picture, every row of it, right below.
  for (int y : {bar, bar + 300, bar + 599}) {
    EXPECT_EQ(pixels.At(10, y), 0xFF0000u) << "row " << y;
    EXPECT_EQ(pixels.At(790, y), 0xFF0000u) << "row " << y;
  }
}

// The pointer moved to (x, y) of the window.
void MoveTo(WindowUi& ui, int x, int y) {
  SDL_Event move{};
  move.type = SDL_MOUSEMOTION;
  move.motion.x = x;
  move.motion.y = y;
  ui.ProcessEvent(move);
}

// The left button pressed at (x, y); the next picture sees it down, the one after up again.
void ClickAt(WindowUi& ui, int x, int y) {
  MoveTo(ui, x, y);
  SDL_Event press{};
  press.type = SDL_MOUSEBUTTONDOWN;
  press.button.button = SDL_BUTTON_LEFT;
  press.button.state = SDL_PRESSED;
  press.button.x = x;
  press.button.y = y;
  ui.ProcessEvent(press);
}

// The commands the bar has posted to the window's queue.
std::vector<int> PostedCommands(Window& window) {
  std::vector<int> commands;
  for (WindowEvent event; window.PollEvent(event);) {
    if (event.kind == WindowEvent::Command) commands.push_back(event.command);
  }
  return commands;
}

// Drawn or not, the bar follows the pointer through the frames the window shows.
class WindowUiOnEachDevice : public WindowUiTest, public ::testing::WithParamInterface<bool> {};

INSTANTIATE_TEST_SUITE_P(DrawnAndUndrawn, WindowUiOnEachDevice, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Drawn" : "Undrawn"; });

TEST_P(WindowUiOnEachDevice, AMenuAsksTheRuleAsItOpensAndAGrayedItemCannotBeChosen) {
  Start(false, GetParam());
  bool exitAllowed = false;
  int asked = 0;
  ui.SetEnablingRule([&](int command) {
    ++asked;
    return command == 40003 ? exitAllowed : true;
  });
  const auto openFirstMenu = [&] {
    ShowRedPicture();  // the bar is on the screen before it is clicked
    ClickAt(ui, 24, 12);
    ShowRedPicture();
    ShowRedPicture();
    ASSERT_TRUE(ui.MenuOpen());
    ASSERT_TRUE(ui.HoldsFrames());
  };
  // The pointer over the menu's one item, then a click on it.
  const auto clickTheItem = [&] {
    const int itemY = WindowUi::kMenuBarHeight + 12;
    MoveTo(ui, 40, itemY);
    ShowRedPicture();
    ClickAt(ui, 40, itemY);
    ShowRedPicture();  // pressed
    ShowRedPicture();  // released: an enabled item is chosen and its menu closes
    ShowRedPicture();  // drawn closed: the command goes out
  };
  const auto closeMenus = [&] {
    SDL_Event escape{};
    escape.type = SDL_KEYDOWN;
    escape.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
    ui.ProcessEvent(escape);
    escape.type = SDL_KEYUP;
    ui.ProcessEvent(escape);
    ShowRedPicture();
    ShowRedPicture();
    ASSERT_FALSE(ui.MenuOpen());
  };

  openFirstMenu();
  EXPECT_FALSE(ui.ItemEnabled(40003));
  EXPECT_TRUE(ui.ItemEnabled(40005));
  // While the menu stays open the rule is not asked again.
  const int askedOnOpening = asked;
  EXPECT_GT(askedOnOpening, 0);
  exitAllowed = true;
  ShowRedPicture();
  EXPECT_EQ(asked, askedOnOpening);
  EXPECT_FALSE(ui.ItemEnabled(40003));
  // Its one item, grayed, does nothing when clicked: the menu stays open.
  clickTheItem();
  EXPECT_TRUE(ui.MenuOpen());
  EXPECT_TRUE(PostedCommands(window).empty());
  closeMenus();

  // Opened again, the rule's new answer shows, and the item is chosen by a click.
  openFirstMenu();
  EXPECT_TRUE(ui.ItemEnabled(40003));
  clickTheItem();
  EXPECT_FALSE(ui.MenuOpen());
  EXPECT_EQ(PostedCommands(window), std::vector<int>{40003});
}

TEST_F(WindowUiTest, FullScreenHasNoBar) {
  Start(true);
  EXPECT_EQ(ui.MenuBarHeight(), 0);
  EXPECT_EQ(window.PictureTop(), 0);
  EXPECT_FALSE(ui.HoldsFrames());
}

TEST_F(WindowUiTest, TheAboutBoxIsDrawnOverThePictureUntilEnterOrEscapeClosesIt) {
  Start(false);
  const int middleY = ui.MenuBarHeight() + 300;
  ShowRedPicture();
  EXPECT_EQ(pixels.At(400, middleY), 0xFF0000u);

  for (SDL_Scancode key : {SDL_SCANCODE_ESCAPE, SDL_SCANCODE_RETURN}) {
    ui.OpenAbout();
    EXPECT_TRUE(ui.HoldsFrames());
    ShowRedPicture();
    ShowRedPicture();  // a modal appears once it has been opened in a frame
    EXPECT_NE(pixels.At(400, middleY), 0xFF0000u) << "the box covers the middle";

    SDL_Event press{};
    press.type = SDL_KEYDOWN;
    press.key.keysym.scancode = key;
    ui.ProcessEvent(press);
    EXPECT_FALSE(ui.AboutOpen());
    ShowRedPicture();
    ShowRedPicture();
    EXPECT_EQ(pixels.At(400, middleY), 0xFF0000u) << "closed by " << key;
  }
}

TEST_F(WindowUiTest, EscapeDoesNotOpenOrCloseAnythingWhenNothingIsOpen) {
  Start(false);
  SDL_Event press{};
  press.type = SDL_KEYDOWN;
  press.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
  ui.ProcessEvent(press);
  EXPECT_FALSE(ui.HoldsFrames());
}

TEST(ImGuiFont, HoldsTheJapaneseOfTheTextsGivenAndNoMore) {
  ImGuiContext* context = ImGui::CreateContext();
  ImGui::SetCurrentContext(context);
  ImVector<ImWchar> ranges;
  ASSERT_TRUE(AddGothicFont(16.0f, {"終了確認", "バージョン情報"}, ranges));
  const ImFont* font = ImGui::GetIO().Fonts->Fonts[0];
  for (ImWchar c : {ImWchar(u'終'), ImWchar(u'確'), ImWchar(u'バ'), ImWchar(u'報'), ImWchar('A')}) {
    EXPECT_NE(font->FindGlyphNoFallback(c), nullptr) << int(c);
  }
  EXPECT_EQ(font->FindGlyphNoFallback(u'龍'), nullptr);
  EXPECT_TRUE(ImGui::GetIO().Fonts->IsBuilt());
  ImGui::DestroyContext(context);
}

// The box of our own opens its window and waits; a request to end the program closes it with
// its escape answer and is passed on to the program.
TEST(OwnWindowBox, AQuitRequestGivesTheEscapeAnswerAndIsPassedOn) {
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  for (const auto& [buttons, escape] :
       {std::pair{BoxButtons::YesNo, BoxAnswer::No}, {BoxButtons::OkCancel, BoxAnswer::Cancel}}) {
    std::thread quitter([] {
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      SDL_Event event{};
      event.type = SDL_QUIT;
      SDL_PushEvent(&event);
    });
    const auto answer = AskInOwnWindow({nullptr, "終了してよろしいですか？", "終了確認", buttons,
                                        BoxIcon::Information});
    quitter.join();
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(*answer, escape);
    int quits = 0;
    for (SDL_Event next{}; SDL_PollEvent(&next);) quits += next.type == SDL_QUIT;
    EXPECT_EQ(quits, 1);
  }
}

}  // namespace
