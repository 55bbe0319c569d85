// Prints the pacing table: for each refresh rate, frame cost and vsync mode, what the player sees
// over ten simulated seconds (PacingModel.h defines the figures). A Markdown table, ready for a
// note.
#include <cstdio>

#include "PacingModel.h"

namespace {

constexpr double kRefreshRates[] = {60, 75, 120, 144, 165};
constexpr struct {
  const char* name;
  double ms;
} kFrameCosts[] = {{"fast (2 ms)", 2}, {"slow (20 ms)", 20}};
constexpr VsyncMode kModes[] = {VsyncMode::On, VsyncMode::Off, VsyncMode::Adaptive};

void PrintRow(const char* display, const char* frame, VsyncMode mode, const PacingFigures& f) {
  std::printf("| %s | %s | %s | %.1f | %.1f %% | %d | %.1f |\n", display, frame, NameOf(mode),
              f.stepsPerSecond, 100 * f.doubledShare, f.droppedSteps, f.longestGapMs);
}

}  // namespace

int main() {
  std::printf("Over %.0f simulated seconds after %.0f s of settling.\n\n", kPacingStretchSeconds,
              kPacingWarmUpMs / 1000);
  std::printf("| display | frame | vsync | steps/s | doubled | dropped | longest gap (ms) |\n");
  std::printf("|---|---|---|---|---|---|---|\n");
  for (const double hz : kRefreshRates) {
    char display[32];
    std::snprintf(display, sizeof display, "%.0f Hz", hz);
    for (const auto& frame : kFrameCosts) {
      for (const VsyncMode mode : kModes) {
        PrintRow(display, frame.name, mode, MeasurePacing(PacingSetup{hz, frame.ms, mode}));
      }
    }
  }
  for (const auto& frame : kFrameCosts) {
    PrintRow("60 Hz, swap never waits", frame.name, VsyncMode::On,
             MeasurePacing(PacingSetup{60, frame.ms, VsyncMode::On, false}));
  }
  return 0;
}
