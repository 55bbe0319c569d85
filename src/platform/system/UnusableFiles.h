// Files the game reads but cannot use are named on stderr, each once a run however often it is
// asked for (the window's icon is also a picture of the HUD, and many models share one texture),
// with what the game does without it and why: "orvante: the picture Texture/bar.png is left out:
// the file is empty".
#pragma once

#include <string>

// `what` is the file's kind, `without` what the game does in its place. Safe from any thread.
void NameUnusableFile(const std::string& what, const std::string& path, const std::string& without,
                      const std::string& why);
