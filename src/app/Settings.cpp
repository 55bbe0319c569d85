#include "app/Settings.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>

#include "platform/system/AtomicFile.h"
#include "platform/system/KeyValueText.h"
#include "platform/system/XdgPaths.h"

namespace {

constexpr const char* kDisplayName = "display";
constexpr const char* kHeader =
    "# ORVANTE's settings: one \"name = value\" a line; '#' starts a comment.\n"
    "# display: window or fullscreen (Alt+Enter or F11 switches in the game).\n";

constexpr struct {
  DisplayMode mode;
  const char* text;
} kDisplayModes[] = {{DisplayMode::Window, "window"}, {DisplayMode::FullScreen, "fullscreen"}};

std::optional<DisplayMode> DisplayModeOf(const std::string& text) {
  for (const auto& m : kDisplayModes) {
    if (text == m.text) return m.mode;
  }
  return std::nullopt;
}

const char* TextOf(DisplayMode mode) {
  for (const auto& m : kDisplayModes) {
    if (m.mode == mode) return m.text;
  }
  return kDisplayModes[0].text;
}

void ReportBrokenLine(const std::filesystem::path& file, int line, const char* why) {
  std::fprintf(stderr, "orvante: %s:%d: %s; the line is ignored\n", file.c_str(), line, why);
}

}  // namespace

std::optional<std::filesystem::path> SettingsFileOfUser() {
  if (const auto config = ConfigHome()) return *config / "orvante" / "settings.ini";
  std::fprintf(stderr,
               "orvante: neither XDG_CONFIG_HOME nor HOME names a folder; settings are not kept\n");
  return std::nullopt;
}

void Settings::Load() {
  if (file_.empty()) return;
  std::ifstream in(file_, std::ios::binary);
  if (!in) return;
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) {
    std::fprintf(stderr, "orvante: cannot read %s; the settings start afresh\n", file_.c_str());
    return;
  }
  const KeyValueText parsed = ParseKeyValueText(text);
  for (const int line : parsed.brokenLines) ReportBrokenLine(file_, line, "not \"name = value\"");
  for (const KeyValueLine& entry : parsed.entries) Take(entry.name, entry.value, entry.number);
}

void Settings::Take(const std::string& name, const std::string& value, int line) {
  if (name != kDisplayName) {
    const bool seen = std::any_of(othersKept_.begin(), othersKept_.end(),
                                  [&name](const auto& other) { return other.first == name; });
    if (seen) {
      ReportBrokenLine(file_, line, "a setting given twice");
      return;
    }
    othersKept_.emplace_back(name, value);
    return;
  }
  if (display_) {
    ReportBrokenLine(file_, line, "a setting given twice");
    return;
  }
  display_ = DisplayModeOf(value);
  if (!display_) ReportBrokenLine(file_, line, "display is window or fullscreen");
}

void Settings::SetDisplay(DisplayMode mode) {
  if (display_ == mode) return;
  display_ = mode;
  Save();
}

std::string Settings::Text() const {
  std::string text = kHeader;
  if (display_) text += KeyValueLineText(kDisplayName, TextOf(*display_));
  for (const auto& [name, value] : othersKept_) text += KeyValueLineText(name, value);
  return text;
}

void Settings::Save() {
  if (file_.empty() || keptForThisRunOnly_) return;
  // A folder that refused once will refuse again: it is said once, not at every change.
  if (!ReplaceFileAtomically(file_.string(), Text())) {
    std::fprintf(stderr, "orvante: the settings are kept for this run only\n");
    keptForThisRunOnly_ = true;
  }
}
