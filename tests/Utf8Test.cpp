/*
 * Checks DecodeUtf8 against tables of well-formed and ill-formed byte strings, each run as its own
 * parameterized case named after its `name` field. A further test decodes every prefix of one
 * mixed text. The ill-formed table sets the replacement rule: a lead byte whose next byte is out
 * of range is replaced on its own, and the bytes after it are judged afresh. A valid but
 * unfinished prefix gives a single replacement.
 */
#include "platform/text/Utf8.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// One table row: `bytes` is the input, `expected` the code points, and `name` becomes the case's
// suffix through the lambda given to each instantiation.
struct DecodeCase {
  const char* name;
  std::string bytes;
  std::u32string expected;
};

class DecodeUtf8Cases : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeUtf8Cases, GivesTheExpectedCodePoints) {
  EXPECT_EQ(DecodeUtf8(GetParam().bytes), GetParam().expected);
}

// A one-character string, so expected results can be built by concatenation, with one kBad for
// each replaced piece of input.
const std::u32string kBad(1, kReplacementCharacter);

INSTANTIATE_TEST_SUITE_P(
    WellFormed, DecodeUtf8Cases,
    ::testing::Values(DecodeCase{"Empty", "", U""}, DecodeCase{"Ascii", "LIFE:", U"LIFE:"},
                      DecodeCase{"EmbeddedNul", std::string("A\0B", 3), std::u32string(U"A\0B", 3)},
                      DecodeCase{"TwoBytes", "\xC3\xA9", U"\u00E9"},
                      DecodeCase{"ThreeBytes", "【5】機", U"【5】機"},
                      DecodeCase{"Katakana", "ICBM(ボム):", U"ICBM(ボム):"},
                      DecodeCase{"FourBytes", "\xF0\x9F\x98\x80", U"\U0001F600"},
                      DecodeCase{"LowestThreeByte", "\xE0\xA0\x80", U"\u0800"},
                      DecodeCase{"LastBeforeSurrogates", "\xED\x9F\xBF", U"\uD7FF"},
                      DecodeCase{"HighestCodePoint", "\xF4\x8F\xBF\xBF", U"\U0010FFFF"}),
    [](const auto& info) { return std::string(info.param.name); });

// Overlong, surrogate and past-the-top forms give one replacement per byte, because their second
// byte is already out of range. A cut sequence collapses: "\xE6\xA9" before "A" gives kBad then A,
// and before a fresh lead the new sequence still decodes.
INSTANTIATE_TEST_SUITE_P(
    IllFormed, DecodeUtf8Cases,
    ::testing::Values(
        DecodeCase{"StrayContinuation",
                   "A\x80"
                   "B",
                   U"A" + kBad + U"B"},
        DecodeCase{"BytesThatNeverLead", "\xC0\xC1\xF5\xFF", kBad + kBad + kBad + kBad},
        DecodeCase{"OverlongTwoByte", "\xC0\xAF", kBad + kBad},
        DecodeCase{"OverlongThreeByte", "\xE0\x80\xAF", kBad + kBad + kBad},
        DecodeCase{"OverlongFourByte", "\xF0\x80\x80\xAF", kBad + kBad + kBad + kBad},
        DecodeCase{"Surrogate", "\xED\xA0\x80", kBad + kBad + kBad},
        DecodeCase{"PastHighestCodePoint", "\xF4\x90\x80\x80", kBad + kBad + kBad + kBad},
        DecodeCase{"CutShortBeforeAscii",
                   "\xE6\xA9"
                   "A",
                   kBad + U"A"},
        DecodeCase{"CutShortBeforeNewLead", "\xE6\xA9\xE6\xA9\x9F", kBad + U"機"},
        DecodeCase{"LoneLeadAtEnd", "A\xC3", U"A" + kBad},
        DecodeCase{"ThreeByteCutAtEnd", "5\xE6\xA9", U"5" + kBad},
        DecodeCase{"FourByteCutAtEnd", "\xF0\x9F\x98", kBad}),
    [](const auto& info) { return std::string(info.param.name); });

// Every prefix of a text in a buffer of exactly that size: a cut inside a sequence must give
// the whole characters before it and one replacement, and nothing may be read past the end.
TEST(DecodeUtf8, EveryPrefixOfMixedTextDecodesToWholeCharactersAndAtMostOneReplacement) {
  // Characters of 1, 2, 3, 4 and 1 bytes, so they end at the offsets listed in `boundaries`.
  const std::string full = "a\xC3\xA9機\xF0\x9F\x98\x80z";
  const std::vector<std::size_t> boundaries{0, 1, 3, 6, 10, 11};
  const std::u32string characters = U"a\u00E9機\U0001F600z";

  for (std::size_t length = 0; length <= full.size(); ++length) {
    // A copy of exactly `length` bytes, with nothing after it, handed over as a string_view.
    const std::vector<char> exact(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(length));
    const std::u32string decoded = DecodeUtf8(std::string_view(exact.data(), exact.size()));

    // The number of boundaries not above `length`, minus one, is the number of whole characters.
    // For length 8, upper_bound stops at 10 (index 4), so `whole` is 3; boundaries[3] is 6, not 8,
    // so one replacement follows a, é and 機.
    const auto whole =
        std::upper_bound(boundaries.begin(), boundaries.end(), length) - boundaries.begin() - 1;
    std::u32string expected = characters.substr(0, static_cast<std::size_t>(whole));
    if (boundaries[static_cast<std::size_t>(whole)] != length) expected += kReplacementCharacter;
    EXPECT_EQ(decoded, expected) << "prefix of " << length << " bytes";
  }
}

}  // namespace
