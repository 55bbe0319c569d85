/*
 * Tracks the last scene, stage and phase, and the frame at which they changed. moment_ starts
 * empty, so the first call counts as a change and draws that frame and the 59 after it.
 */
#include "DrawSample.h"

#include <algorithm>
#include <utility>

DrawSample::DrawSample(long every, std::vector<FrameSpan> asked)
    : every_(every), asked_(std::move(asked)) {}

bool DrawSample::Draws(long frame, const SharedState& state) {
  const Moment now{state.Scene, state.StageId, state.GamePhase};
  if (moment_ != now) {
    moment_ = now;
    changedAt_ = frame;
  }
  if (frame - changedAt_ < kFramesAfterChange || frame % every_ == 0) return true;
  return std::any_of(asked_.begin(), asked_.end(), [frame](const FrameSpan& span) {
    return span.first <= frame && frame <= span.last;
  });
}
