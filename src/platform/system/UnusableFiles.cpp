/*
 * Prints one stderr line per unusable file and remembers each path under a lock, so later reports
 * of that file stay silent.
 */
#include "platform/system/UnusableFiles.h"

#include <cstdio>
#include <mutex>
#include <set>

void NameUnusableFile(const std::string& what, const std::string& path, const std::string& without,
                      const std::string& why) {
  static std::mutex guard;
  static std::set<std::string> named;
  const std::lock_guard lock(guard);
  // Keyed on the path alone: another reason for the same file prints nothing.
  if (!named.insert(path).second) return;
  std::fprintf(stderr, "orvante: the %s %s %s: %s\n", what.c_str(), path.c_str(), without.c_str(),
               why.c_str());
}
