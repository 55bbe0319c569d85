// UTF-8 text as the font sees it: a string of code points.
#pragma once

#include <string>
#include <string_view>

// What stands in for bytes that are not well-formed UTF-8.
constexpr char32_t kReplacementCharacter = U'\uFFFD';

// Decodes UTF-8 into code points. Each ill-formed part (a stray continuation byte, an overlong
// form, a surrogate, a value past U+10FFFF, or a sequence cut short, also at the very end)
// becomes one U+FFFD per maximal subpart, as Unicode recommends, so a bad string still shows
// where it went wrong and the bytes after it keep their meaning.
std::u32string DecodeUtf8(std::string_view text);
