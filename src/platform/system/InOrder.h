// Work that can run beside the main thread but whose results must be used on it, in order: the
// pictures and models read at start-up, decoded on other cores while the main thread hands the
// finished ones to OpenGL.
#pragma once

#include <cstddef>
#include <deque>
#include <future>

// Makes make(i) for each i below count on worker threads, no more than inFlight at a time, and
// gives each result to use(i, result) on the calling thread in the order of i, so that only the
// few results in flight wait in memory.
template <typename Make, typename Use>
void MakeInOrder(std::size_t count, Make make, Use use, std::size_t inFlight = 3) {
  using Result = decltype(make(std::size_t{}));
  std::deque<std::future<Result>> pending;
  std::size_t next = 0;
  for (std::size_t i = 0; i < count; ++i) {
    while (next < count && pending.size() < inFlight) {
      pending.push_back(std::async(std::launch::async, make, next++));
    }
    use(i, pending.front().get());
    pending.pop_front();
  }
}
