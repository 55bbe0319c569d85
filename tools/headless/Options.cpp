#include "Options.h"

#include <cstdlib>
#include <cstring>

namespace {

bool ParseLong(const std::string& text, long& value) {
  if (text.empty()) return false;
  char* end = nullptr;
  value = std::strtol(text.c_str(), &end, 10);
  return *end == '\0';
}

bool ParseFrameFile(const std::string& text, bool allowEnd, FrameFile& out) {
  const auto colon = text.find(':');
  if (colon == std::string::npos || colon + 1 == text.size()) return false;
  const std::string frame = text.substr(0, colon);
  out.path = text.substr(colon + 1);
  if (allowEnd && frame == "end") {
    out.frame = HeadlessOptions::kEndFrame;
    return true;
  }
  return ParseLong(frame, out.frame) && out.frame >= 0;
}

}  // namespace

bool ParseOptions(int argc, char** argv, HeadlessOptions& o, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    const std::string flag = argv[i];
    if (flag == "--realtime") {
      o.realtime = true;
      continue;
    }
    if (flag == "--reference-drawing") {
      o.referenceDrawing = true;
      continue;
    }
    if (i + 1 >= argc) {
      error = flag + " needs a value";
      return false;
    }
    const std::string value = argv[++i];
    long number = 0;
    bool ok = true;
    if (flag == "--data") {
      o.dataDir = value;
    } else if (flag == "--frames") {
      ok = ParseLong(value, number) && number >= 0;
      o.frames = number;
    } else if (flag == "--seed") {
      ok = ParseLong(value, number) && number >= 0;
      o.seed = static_cast<unsigned>(number);
    } else if (flag == "--scene") {
      ok = ParseLong(value, number) && number >= 0 && number <= 3;
      o.scene = static_cast<int>(number);
    } else if (flag == "--ship") {
      ok = ParseLong(value, number) && (number == 25 || number == 27);
      o.ship = static_cast<int>(number);
    } else if (flag == "--input") {
      o.inputScript = value;
    } else if (flag == "--set") {
      const auto eq = value.find('=');
      ok = eq != std::string::npos && eq > 0;
      if (ok) o.sets.emplace_back(value.substr(0, eq), value.substr(eq + 1));
    } else if (flag == "--shot") {
      o.shots.emplace_back();
      ok = ParseFrameFile(value, false, o.shots.back());
    } else if (flag == "--dump") {
      o.dumps.emplace_back();
      ok = ParseFrameFile(value, true, o.dumps.back());
    } else if (flag == "--gallery") {
      o.galleryDir = value;
    } else if (flag == "--audio") {
      o.audioPath = value;
    } else {
      error = "unknown option " + flag;
      return false;
    }
    if (!ok) {
      error = "bad value for " + flag + ": " + value;
      return false;
    }
  }
  return true;
}
