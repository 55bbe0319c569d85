// Runs a program to its end while reading its resident memory every two seconds, for tests that
// check a long run stays flat.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

struct WatchedRun {
  int exitStatus = -1;      // -1 when the program did not exit normally
  std::vector<long> kib;    // resident memory, one reading every two seconds

  // The highest reading once the first fifth of the run is over, against the highest before:
  // by then everything the game loads is loaded.
  long EarlyPeak() const {
    const std::size_t settled = kib.size() / 5;
    return *std::max_element(kib.begin(), kib.begin() + settled + 1);
  }
  long LatePeak() const {
    const std::size_t settled = kib.size() / 5;
    return *std::max_element(kib.begin() + settled, kib.end());
  }
};

inline long ResidentKiB(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  }
  return -1;
}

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
