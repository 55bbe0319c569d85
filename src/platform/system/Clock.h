// The game's sense of time: a 32-bit millisecond clock that wraps like timeGetTime, and a sleep
// that is accurate to about a millisecond.
#pragma once

#include <cstdint>

class Clock {
 public:
  virtual ~Clock() = default;
  virtual std::uint32_t Now() = 0;
  virtual void Sleep(std::uint32_t ms) = 0;
};

class SystemClock final : public Clock {
 public:
  std::uint32_t Now() override;
  // Sleeps all but the last millisecond, then spins: the OS sleep alone overshoots by up to a
  // millisecond or two, which would drag the 16 ms frame towards 17 or 18.
  void Sleep(std::uint32_t ms) override;
};
