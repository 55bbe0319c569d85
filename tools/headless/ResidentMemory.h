// The memory a process holds in RAM, as the kernel counts it, for the runner's memory log, the
// benchmark's start-up figure and the tests that watch a long run.
#pragma once

#include <sys/types.h>

// VmRSS of the process (this one for 0) in KiB; −1 when it cannot be read.
long ResidentKiB(pid_t pid = 0);
