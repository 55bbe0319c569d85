// The folders the XDG base-directory rules give a user's files: configuration, data, pictures.
// A folder named by the environment is only ever used as a folder: nothing in it is run.
#pragma once

#include <filesystem>
#include <optional>

// $XDG_CONFIG_HOME, else $HOME/.config; none when neither gives an absolute folder.
std::optional<std::filesystem::path> ConfigHome();
// $XDG_DATA_HOME, else $HOME/.local/share; none when neither gives an absolute folder.
std::optional<std::filesystem::path> DataHome();
// $XDG_PICTURES_DIR when it is set to an absolute folder; none otherwise.
std::optional<std::filesystem::path> PicturesDir();
