// Reads the values of one .x data object in the order its layout lists them. Every read checks
// what it gets, so a short, garbled or hostile object ends in XFormatError rather than in an
// out-of-range index or a giant allocation.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/xfile/XDataObjects.h"

class XValueReader {
 public:
  explicit XValueReader(const XDataObject& object) : values_(object.values) {}

  float Float();
  std::uint32_t Unsigned();
  // The length of a list whose items take at least `valuesEach` (one or more) values: a length
  // the rest of the object cannot hold is refused before anyone reserves room for it.
  std::uint32_t Count(std::size_t valuesEach);
  // An index into a list of `limit` items.
  std::uint32_t Index(std::uint32_t limit);
  std::string_view String();
  // Left-over values mean the object is not laid out the way it claims.
  void ExpectEnd() const;

 private:
  const XValue& NextNumber();

  const std::vector<XValue>& values_;
  std::size_t next_ = 0;
};
