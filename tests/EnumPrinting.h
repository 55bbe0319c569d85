// A failing check shows a named state number by its number, as the state dump writes it, rather
// than as the bytes GoogleTest falls back to for a scoped enum.
#pragma once

#include <ostream>
#include <type_traits>

template <typename E>
  requires(std::is_enum_v<E> && !std::is_convertible_v<E, int>)
void PrintTo(const E& value, std::ostream* out) {
  *out << static_cast<std::underlying_type_t<E>>(value);
}
