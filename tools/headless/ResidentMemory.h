// The memory this process holds in RAM, as the kernel counts it, for the runner's memory log and
// the benchmark's start-up figure.
#pragma once

// VmRSS in KiB; −1 when it cannot be read.
long ResidentKiB();
