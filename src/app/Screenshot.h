// F12: the picture as it was last presented, 800 × 600, kept as a PNG named by the date and
// time, in $XDG_PICTURES_DIR/orvante or else $XDG_DATA_HOME/orvante/screenshots.
#pragma once

#include <ctime>
#include <filesystem>
#include <optional>
#include <string>

struct GraphicsDevice;

// The folder screenshots go to; none without a home.
std::optional<std::filesystem::path> ScreenshotFolder();
// "orvante-2026-12-14-01-45-12" for that local time, then "-2", "-3"… for the nth try.
std::string ScreenshotName(const std::tm& localTime, int attempt);
// Saves the picture in folder, made when missing, under the first name no file has; gives the
// file's path, or none after a failure. Either way one line on stderr says what happened.
std::optional<std::filesystem::path> SaveScreenshotIn(GraphicsDevice& graphics,
                                                      const std::filesystem::path& folder,
                                                      const std::tm& localTime);
// In ScreenshotFolder at the present local time.
void SaveScreenshot(GraphicsDevice& graphics);
