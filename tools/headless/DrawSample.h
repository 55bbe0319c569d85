// The frames a run draws when it draws only a sample of them. A change of scene, stage or game
// phase brings a new picture, with new models, pictures and states to draw it with: the first
// 60 frames after each change are drawn, the run's first frame counting as one. Between them
// every Nth frame is drawn, and every frame of the stretches the run asks for (a picture to save,
// a moment a check must see). The frames between go by unseen, as while the device is lost, and
// the game goes exactly as it does drawn.
#pragma once

#include <optional>
#include <vector>

#include "game/SharedState.h"

// Frames first … last, both drawn.
struct FrameSpan {
  long first, last;
};

class DrawSample {
 public:
  static constexpr long kFramesAfterChange = 60;
  static constexpr long kMostBetween = 10;

  DrawSample(long every, std::vector<FrameSpan> asked);

  // Whether the frame about to run is drawn, from the state the frames before it left. Asked
  // once a frame, in order.
  bool Draws(long frame, const SharedState& state);

 private:
  struct Moment {
    Scene scene;
    StageId stage;
    GamePhase phase;
    bool operator==(const Moment&) const = default;
  };

  long every_;
  std::vector<FrameSpan> asked_;
  std::optional<Moment> moment_;
  long changedAt_ = 0;
};
