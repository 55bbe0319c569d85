// The game's icon for the desktop's menus: the first ship from above, as the window's corner
// shows it, on a round badge of night sky with a cyan rim, drawn afresh at each size the icon
// theme asks for rather than scaled from one picture.
#include <filesystem>
#include <string>

#include "Generators.h"
#include "pictures/InterfaceKit.h"

namespace {

using namespace ink;

constexpr int kIconSizes[] = {48, 64, 128, 256};

Canvas AppIcon(int size) {
  const float s = static_cast<float>(size);
  Canvas c(size, size);
  Mask badge(size, size);
  badge.FillCircle(s / 2, s / 2, s * 0.45f);
  Glow(c, badge.Blurred(s * 0.04f), kCyan.WithAlpha(0.6f));
  Fill(c, badge, [&](int, int y) {
    // Night at the top to deep steel at the foot, as the title's sky.
    return Mix(kNight, kSteelLight, static_cast<float>(y) / s);
  });
  Mask rim(size, size);
  rim.Ring(s / 2, s / 2, s * 0.44f, s * 0.025f);
  Fill(c, rim, kCyan);
  DrawShip(c, FirstShip(), s / 2, s * 0.52f, s * 0.66f, 0, true);
  return c;
}

}  // namespace

void WriteAppIcons(const std::filesystem::path& iconTheme, const std::string& name) {
  for (const int size : kIconSizes) {
    const std::string dimension = std::to_string(size) + "x" + std::to_string(size);
    const auto folder = iconTheme / "hicolor" / dimension / "apps";
    std::filesystem::create_directories(folder);
    SavePicture(AppIcon(size), folder / (name + ".png"));
  }
}
