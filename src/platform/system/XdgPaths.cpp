/*
 * Resolves the user's configuration, data and pictures folders from environment variables.
 * Configuration and data fall back to a folder under HOME. Each answer is empty when no absolute
 * folder can be found.
 */
#include "platform/system/XdgPaths.h"

#include <cstdlib>

namespace {

namespace fs = std::filesystem;

// The base-directory rules ignore a relative or empty value as if it were unset.
std::optional<fs::path> AbsoluteFolderFrom(const char* variable) {
  const char* value = std::getenv(variable);
  if (!value || !*value) return std::nullopt;
  fs::path folder(value);
  if (!folder.is_absolute()) return std::nullopt;
  return folder;
}

std::optional<fs::path> FolderOrUnderHome(const char* variable, const char* underHome) {
  // An XDG variable that is set but relative is skipped like an unset one, so XDG_CONFIG_HOME=cfg
  // with HOME=/home/u gives /home/u/.config.
  if (auto folder = AbsoluteFolderFrom(variable)) return folder;
  if (auto home = AbsoluteFolderFrom("HOME")) return *home / underHome;
  return std::nullopt;
}

}  // namespace

std::optional<fs::path> ConfigHome() { return FolderOrUnderHome("XDG_CONFIG_HOME", ".config"); }

std::optional<fs::path> DataHome() { return FolderOrUnderHome("XDG_DATA_HOME", ".local/share"); }

std::optional<fs::path> PicturesDir() { return AbsoluteFolderFrom("XDG_PICTURES_DIR"); }
