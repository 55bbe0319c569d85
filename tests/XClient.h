// The tests' own client of an X server: it reads the whole screen back, and puts up a small
// window of its own that can take the focus from another. Xlib's headers stay in XClient.cpp:
// their macros (None, Bool, Status…) would clash with the code of the tests.
#pragma once

#include <optional>
#include <string>

#include "ContactSheet.h"  // RgbaImage

struct _XDisplay;

class XClient {
 public:
  // Connects to the display (":3"); Connected() says whether that worked.
  explicit XClient(const std::string& display);
  ~XClient();
  XClient(const XClient&) = delete;
  XClient& operator=(const XClient&) = delete;

  bool Connected() const { return display_ != nullptr; }
  // Everything the screen shows, as the root window holds it; none when the server would not
  // give it, or gives it in a layout other than 8 bits a colour channel.
  std::optional<RgbaImage> ReadScreen();
  // A white window of the size at (x, y), shown; its id as xdotool takes it, or none.
  std::optional<std::string> ShowWindow(int x, int y, int width, int height);
  void CloseWindow();

 private:
  _XDisplay* display_ = nullptr;
  unsigned long window_ = 0;
};
