#include "XClient.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <bit>
#include <cstdint>

namespace {

// Xlib's own handler ends the process on any error the server reports; a test wants to fail
// instead, which it does when the call's result is missing.
int IgnoreError(Display*, XErrorEvent*) { return 0; }

// Where a channel's 8 bits sit in a pixel, by its mask; none for a mask of any other shape.
std::optional<int> ChannelShift(unsigned long mask) {
  if (mask == 0) return std::nullopt;
  const int shift = std::countr_zero(mask);
  if (mask >> shift != 0xFF) return std::nullopt;
  return shift;
}

std::optional<RgbaImage> PixelsOf(XImage* image) {
  const std::optional<int> shifts[3] = {ChannelShift(image->red_mask),
                                        ChannelShift(image->green_mask),
                                        ChannelShift(image->blue_mask)};
  if (!shifts[0] || !shifts[1] || !shifts[2]) return std::nullopt;
  RgbaImage screen;
  screen.width = unsigned(image->width);
  screen.height = unsigned(image->height);
  screen.rgba.resize(std::size_t(screen.width) * screen.height * 4);
  std::uint8_t* out = screen.rgba.data();
  for (int y = 0; y < image->height; ++y) {
    for (int x = 0; x < image->width; ++x, out += 4) {
      const unsigned long pixel = XGetPixel(image, x, y);
      for (int c = 0; c < 3; ++c) out[c] = static_cast<std::uint8_t>(pixel >> *shifts[c]);
      out[3] = 0xFF;
    }
  }
  return screen;
}

}  // namespace

XClient::XClient(const std::string& display) {
  XSetErrorHandler(IgnoreError);
  display_ = XOpenDisplay(display.c_str());
}

XClient::~XClient() {
  if (display_) XCloseDisplay(display_);
}

std::optional<RgbaImage> XClient::ReadScreen() {
  if (!display_) return std::nullopt;
  const int screen = DefaultScreen(display_);
  XImage* image =
      XGetImage(display_, RootWindow(display_, screen), 0, 0, DisplayWidth(display_, screen),
                DisplayHeight(display_, screen), AllPlanes, ZPixmap);
  if (!image) return std::nullopt;
  std::optional<RgbaImage> pixels = PixelsOf(image);
  XDestroyImage(image);
  return pixels;
}

std::optional<std::string> XClient::ShowWindow(int x, int y, int width, int height) {
  if (!display_) return std::nullopt;
  CloseWindow();
  const int screen = DefaultScreen(display_);
  window_ = XCreateSimpleWindow(display_, RootWindow(display_, screen), x, y, unsigned(width),
                                unsigned(height), 0, BlackPixel(display_, screen),
                                WhitePixel(display_, screen));
  XStoreName(display_, window_, "another window");
  XMapWindow(display_, window_);
  XSync(display_, False);
  // With no window manager to ask, the window is on the screen once the server has mapped it.
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display_, window_, &attributes) || attributes.map_state != IsViewable) {
    return std::nullopt;
  }
  return std::to_string(window_);
}

void XClient::CloseWindow() {
  if (!display_ || window_ == 0) return;
  XDestroyWindow(display_, window_);
  XSync(display_, False);
  window_ = 0;
}
