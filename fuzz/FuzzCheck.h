// What every fuzz target checks beyond the sanitizers: a promise the reader makes about what it
// gives back. A broken one is named in the sanitizers' report and aborts, which libFuzzer reports
// as a crash and keeps the input of.
#pragma once

#include <sanitizer/common_interface_defs.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

inline void Require(bool kept, const char* promise) {
  if (kept) return;
  __sanitizer_report_error_summary(("broken promise: " + std::string(promise)).c_str());
  std::abort();
}

inline std::string_view TextOf(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}
