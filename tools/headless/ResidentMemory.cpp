/*
 * Reads the VmRSS figure from /proc/self/status; without that line, returns -1.
 */
#include "ResidentMemory.h"

#include <fstream>
#include <string>

long ResidentKiB() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  }
  return -1;
}
