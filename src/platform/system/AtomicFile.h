// Files written whole or not at all: the bytes go to a temporary file in the same folder (made
// when missing), which is synced and then renamed into place, so that a crash or a full disk
// leaves either the old file or the new one, never half of one. Each failure is one line on
// stderr naming the file and the reason.
#pragma once

#include <functional>
#include <string>
#include <string_view>

// Replaces the file at path with bytes. beforeReplace runs between the sync and the rename. A
// file its owner made read-only stays as it is. False when any step failed; the old file is
// then untouched and no temporary file is left behind.
bool ReplaceFileAtomically(const std::string& path, std::string_view bytes,
                           const std::function<void()>& beforeReplace = {});

// Puts bytes at path only if nothing is there yet: an existing file is never written over.
// False (with errno EEXIST and nothing on stderr) when the name is taken, or after a failure
// that is reported.
bool CreateFileAtomically(const std::string& path, std::string_view bytes);
