/*
 * Encodes the last presented picture as a PNG and creates a file for it in the screenshot folder,
 * named by the local date and time. When a create fails because the name is taken, the next
 * numbered name is tried. Each outcome is one line on stderr.
 */
#include "app/Screenshot.h"

#include <cerrno>
#include <cstdio>

#include "gfx/GraphicsDevice.h"
#include "platform/image/ImageFile.h"
#include "platform/system/AtomicFile.h"
#include "platform/system/XdgPaths.h"

namespace {

namespace fs = std::filesystem;

// More pictures than this in one second means something else is wrong.
constexpr int kNamesPerSecond = 100;

}  // namespace

std::optional<fs::path> ScreenshotFolder() {
  if (const auto pictures = PicturesDir()) return *pictures / "orvante";
  if (const auto data = DataHome()) return *data / "orvante" / "screenshots";
  return std::nullopt;
}

std::string ScreenshotName(const std::tm& localTime, int attempt) {
  char name[64];
  std::strftime(name, sizeof name, "orvante-%Y-%m-%d-%H-%M-%S", &localTime);
  std::string text = name;
  // Try 1 gives the bare name, and try 3 adds "-3" before ".png".
  if (attempt > 1) text += "-" + std::to_string(attempt);
  return text + ".png";
}

std::optional<fs::path> SaveScreenshotIn(GraphicsDevice& graphics, const fs::path& folder,
                                         const std::tm& localTime) {
  const std::string png =
      EncodePng(Device::kBackBufferWidth, Device::kBackBufferHeight, graphics.ReadPicture());
  // An empty encoding means there is no picture to keep, and no folder or file is touched.
  if (png.empty()) {
    std::fprintf(stderr, "orvante: no screenshot: there is no picture to keep\n");
    return std::nullopt;
  }
  for (int attempt = 1; attempt <= kNamesPerSecond; ++attempt) {
    const fs::path file = folder / ScreenshotName(localTime, attempt);
    if (CreateFileAtomically(file.string(), png)) {
      std::fprintf(stderr, "orvante: screenshot saved to %s\n", file.c_str());
      return file;
    }
    // Only EEXIST, a name already taken, moves on to the next name. Any other failure ends the
    // tries at once, and 100 taken names end them too.
    if (errno != EEXIST) break;
  }
  std::fprintf(stderr, "orvante: no screenshot saved in %s\n", folder.c_str());
  return std::nullopt;
}

void SaveScreenshot(GraphicsDevice& graphics) {
  const auto folder = ScreenshotFolder();
  if (!folder) {
    std::fprintf(stderr, "orvante: no screenshot: neither XDG_DATA_HOME nor HOME names a folder\n");
    return;
  }
  const std::time_t now = std::time(nullptr);
  std::tm localTime{};
  // localtime_r fills the caller's own struct rather than a shared one.
  localtime_r(&now, &localTime);
  SaveScreenshotIn(graphics, *folder, localTime);
}
