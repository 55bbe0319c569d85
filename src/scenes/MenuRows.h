// A cursor on the rows of a menu numbered from 0 down to its last row, moving with wrap-around
// at either end. A cursor set outside the menu (the headless runner can set any number) moves
// on by one row number.
#pragma once

#include <type_traits>

// Frames before a held key counts again on every menu.
inline constexpr int kMenuKeyRepeat = 60;

template <typename Row>
  requires std::is_enum_v<Row>
constexpr Row RowAbove(Row row, Row last) {
  const auto number = static_cast<std::underlying_type_t<Row>>(row);
  return number == 0 ? last : static_cast<Row>(number - 1);
}

template <typename Row>
  requires std::is_enum_v<Row>
constexpr Row RowBelow(Row row, Row last) {
  const auto number = static_cast<std::underlying_type_t<Row>>(row);
  return row == last ? Row{} : static_cast<Row>(number + 1);
}
