/*
 * Hands out one object's values in order from next_, checking the kind and range of each value
 * before it is consumed.
 */
#include "platform/xfile/XValueReader.h"

#include <cfloat>
#include <cmath>

float XValueReader::Float() {
  const double number = NextNumber().number;
  // Tokens are already finite, and this check keeps the cast to float within range.
  if (std::fabs(number) > FLT_MAX) throw XFormatError("value out of float range");
  return static_cast<float>(number);
}

std::uint32_t XValueReader::Unsigned() {
  const double number = NextNumber().number;
  // Refuses negatives, fractions such as 2.5, and anything above UINT32_MAX.
  if (number < 0.0 || number > UINT32_MAX || number != std::floor(number)) {
    throw XFormatError("expected an unsigned integer");
  }
  return static_cast<std::uint32_t>(number);
}

std::uint32_t XValueReader::Count(std::size_t valuesEach) {
  const std::uint32_t count = Unsigned();
  // With 10 values left and 3 values per item, at most 3 items are accepted. next_ never passes
  // values_.size(), so the subtraction cannot wrap.
  if (count > (values_.size() - next_) / valuesEach)
    throw XFormatError("list longer than its data");
  return count;
}

std::uint32_t XValueReader::Index(std::uint32_t limit) {
  const std::uint32_t index = Unsigned();
  if (index >= limit) throw XFormatError("index out of range");
  return index;
}

std::string_view XValueReader::String() {
  if (next_ >= values_.size() || !values_[next_].isString) throw XFormatError("expected a string");
  return values_[next_++].text;
}

void XValueReader::ExpectEnd() const {
  if (next_ != values_.size()) throw XFormatError("unexpected extra values");
}

const XValue& XValueReader::NextNumber() {
  if (next_ >= values_.size() || values_[next_].isString) throw XFormatError("expected a number");
  return values_[next_++];
}
