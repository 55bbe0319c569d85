// Runs a program to its end while reading its resident memory every two seconds, for tests that
// check a long run stays flat.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "ResidentMemory.h"

struct WatchedRun {
  int exitStatus = -1;      // -1 when the program did not exit normally
  std::vector<long> kib;    // resident memory, one reading every two seconds

  // The highest reading between two shares of the run (0 the start, 1 the end).
  long PeakBetween(double from, double to) const {
    const auto at = [&](double share) { return kib.begin() + std::ptrdiff_t(share * kib.size()); };
    return *std::max_element(at(from), std::max(at(to), at(from) + 1));
  }
};

inline WatchedRun RunWatched(const std::vector<std::string>& argv) {
  WatchedRun run;
  const pid_t pid = fork();
  if (pid < 0) return run;
  if (pid == 0) {
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execv(args[0], args.data());
    _exit(127);
  }
  int status = 0;
  while (waitpid(pid, &status, WNOHANG) == 0) {
    const long kib = ResidentKiB(pid);
    if (kib > 0) run.kib.push_back(kib);
    std::this_thread::sleep_for(std::chrono::seconds(2));
  }
  if (WIFEXITED(status)) run.exitStatus = WEXITSTATUS(status);
  return run;
}
