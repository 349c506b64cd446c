#include "MessageText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr char16_t FSI = shell::firstStrongIsolate;
constexpr char16_t PDI = shell::popDirectionalIsolate;
constexpr char16_t LRI = shell::leftToRightIsolate;
constexpr char16_t RLO = 0x202E;

std::u16string s(std::initializer_list<char16_t> units)
{
    return std::u16string(units);
}

// Every character is 10 pixels wide.
class FixedWidth final : public shell::TextMeasure {
public:
    mutable std::size_t longestPiece = 0;
    mutable std::size_t measured = 0;

    std::size_t fittingLength(std::u16string_view piece, int width) const override
    {
        longestPiece = std::max(longestPiece, piece.size());
        measured += piece.size();
        return std::min(piece.size(), static_cast<std::size_t>(width / 10));
    }
};

std::vector<std::u16string> wrapped(std::u16string_view shown, int width)
{
    std::vector<std::u16string> lines;
    for (const shell::WrappedLine& line : shell::wrapText(shown, width, FixedWidth()))
        lines.emplace_back(shown.substr(line.start, line.length));
    return lines;
}

} // namespace

struct QuotedCase {
    std::u16string typed;
    std::u16string shown; // of the typed part, in its quotes
    std::u16string read;  // what assistive technology gets of it
};

class QuotedText : public testing::TestWithParam<QuotedCase> {};

// Shown isolated, with its controls made visible; read as typed, without the isolation (a
// matter of drawing), with symbols only for the controls that have no printable form.
TEST_P(QuotedText, IsShownIsolatedAndReadAsTyped)
{
    const std::u16string message = u"'" + GetParam().typed + u"' is not a valid integer value.";
    const std::size_t length = GetParam().typed.size();
    EXPECT_EQ(shell::shownText(message, 1, length),
              u"'" + GetParam().shown + u"' is not a valid integer value.");
    EXPECT_EQ(shell::accessibleText(message, 1, length),
              u"'" + GetParam().read + u"' is not a valid integer value.");
}

INSTANTIATE_TEST_SUITE_P(
    MessageText, QuotedText,
    testing::Values(
        QuotedCase{u"abc", s({FSI, 'a', 'b', 'c', PDI}), u"abc"}, QuotedCase{u"", u"", u""},
        // C0 controls and DEL as their pictures, C1 as the replacement character; tab and line
        // breaks are read as they are.
        QuotedCase{s({'1', 0, '\t', '\n', '\r', 0x1B, 0x7F, 0x85}),
                   s({FSI, '1', 0x2400, 0x2409, 0x240A, 0x240D, 0x241B, 0x2421, 0xFFFD, PDI}),
                   s({'1', 0x2400, '\t', '\n', '\r', 0x241B, 0x2421, 0xFFFD})},
        // Every paragraph end of the bidi algorithm, and the line separator, shown as a symbol:
        // a paragraph's end would end the quote's isolation. Read as typed where it is a break.
        QuotedCase{s({0x0A, 0x0D, 0x1C, 0x1D, 0x1E, 0x85, 0x2029, 0x2028}),
                   s({FSI, 0x240A, 0x240D, 0x241C, 0x241D, 0x241E, 0xFFFD, 0x00B6, 0x2424, PDI}),
                   s({0x0A, 0x0D, 0x241C, 0x241D, 0x241E, 0xFFFD, 0x2029, 0x2028})},
        // An override typed in cannot reach the message's own words: its isolate closes first...
        QuotedCase{s({RLO, 'a', 'b'}), s({FSI, RLO, 'a', 'b', PDI}), s({RLO, 'a', 'b'})},
        // ...not even after a typed paragraph or line break.
        QuotedCase{s({'x', 0x2029, RLO, 'a', 'b', 'c'}),
                   s({FSI, 'x', 0x00B6, RLO, 'a', 'b', 'c', PDI}),
                   s({'x', 0x2029, RLO, 'a', 'b', 'c'})},
        QuotedCase{s({'x', 0x2028, RLO, 'a', 'b', 'c'}),
                   s({FSI, 'x', 0x2424, RLO, 'a', 'b', 'c', PDI}),
                   s({'x', 0x2028, RLO, 'a', 'b', 'c'})},
        // Isolates the text opens are closed at its end...
        QuotedCase{s({0x2067, 'x'}), s({FSI, 0x2067, 'x', PDI, PDI}), s({0x2067, 'x'})},
        // ...and a close it has no opening for gets one of its own.
        QuotedCase{s({'x', PDI}), s({FSI, LRI, 'x', PDI, PDI}), s({'x', PDI})},
        // Right-to-left letters and digits stay as typed, inside the isolate.
        QuotedCase{u"\u0633\u0631\u0639\u0629 \u0661\u0662",
                   u"\u2068\u0633\u0631\u0639\u0629 \u0661\u0662\u2069",
                   u"\u0633\u0631\u0639\u0629 \u0661\u0662"},
        // Letters from outside the basic plane stay whole; a typed control picture is a letter.
        QuotedCase{u"\U0001F600\u2400", s({FSI, 0xD83D, 0xDE00, 0x2400, PDI}),
                   u"\U0001F600\u2400"}));

TEST(MessageText, AccessibleTextOfARangeIsThatRangeOfTheWhole)
{
    const std::u16string message = s({'\'', 'a', 0, 'b', '\'', ' ', 0, '.'});
    const std::u16string whole = shell::accessibleText(message, 1, 3);
    EXPECT_EQ(whole, s({'\'', 'a', 0x2400, 'b', '\'', ' ', 0, '.'})); // only the quoted part
    for (std::size_t from = 0; from <= message.size(); ++from)
        for (std::size_t length = 0; from + length <= message.size() + 1; ++length)
            EXPECT_EQ(shell::accessibleText(message, 1, 3, from, length),
                      whole.substr(from, length))
                << from << "+" << length;
}

TEST(MessageText, AMessageWithNothingQuotedIsShownAsItIs)
{
    const std::u16string text = s({'a', '\n', RLO, 'b'});
    EXPECT_EQ(shell::shownText(text), text);
}

struct WrapCase {
    std::u16string text;
    int width;
    std::vector<std::u16string> lines;
};

class Wrapping : public testing::TestWithParam<WrapCase> {};

TEST_P(Wrapping, BreaksAtWordsAndInsideAWordOnlyWhenItIsTooWide)
{
    EXPECT_EQ(wrapped(GetParam().text, GetParam().width), GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(
    MessageText, Wrapping,
    testing::Values(WrapCase{u"one two three", 1000, {u"one two three"}},
                    WrapCase{u"one two three", 80, {u"one two ", u"three"}},
                    WrapCase{u"one two three", 70, {u"one two ", u"three"}},
                    WrapCase{u"one two three", 50, {u"one ", u"two ", u"three"}},
                    // A word wider than the line is broken inside.
                    WrapCase{u"abcdefgh ij", 30, {u"abc", u"def", u"gh ", u"ij"}},
                    // Line breaks end lines; empty paragraphs are lines too.
                    WrapCase{u"a\n\nb\n", 100, {u"a", u"", u"b", u""}}, WrapCase{u"", 100, {u""}},
                    // Narrower than one character: still one character a line.
                    WrapCase{u"ab", 5, {u"a", u"b"}},
                    // A surrogate pair is never split.
                    WrapCase{
                        s({'a', 0xD83D, 0xDE00, 'b'}), 20, {u"a", s({0xD83D, 0xDE00}), u"b"}}));

TEST(MessageText, IsolatesStillOpenAreOpenedAgainOnEachDrawnLine)
{
    // An override in a quote that wraps over several lines: every line after the first starts
    // inside the quote's isolate, so it must be drawn inside one of its own.
    const std::u16string typed = s({RLO, 'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i'});
    const std::u16string shown = shell::shownText(u"'" + typed + u"' is not", 1, typed.size());
    const auto lines = shell::wrapText(shown, 40, FixedWidth());
    ASSERT_EQ(lines.size(), 6u);
    const std::vector<int> open{0, 1, 1, 1, 0, 0};
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].openIsolates, open[i]) << "line " << i;
        const std::u16string drawn = shell::drawnLine(shown, lines[i]);
        EXPECT_EQ(drawn.substr(0, static_cast<std::size_t>(open[i])),
                  std::u16string(static_cast<std::size_t>(open[i]), FSI));
    }
    EXPECT_EQ(shell::drawnLine(shown, lines[1]), s({FSI, 'b', 'c', 'd', 'e'}));
}

TEST(MessageText, IsolatesAreCountedAcrossALine)
{
    EXPECT_EQ(shell::isolatesOpenAfter(s({FSI, 'a'}), 0), 1);
    EXPECT_EQ(shell::isolatesOpenAfter(s({PDI, PDI}), 1), 0);
    EXPECT_EQ(shell::isolatesOpenAfter(s({LRI, 0x2067, PDI}), 2), 3);
}

TEST(MessageText, AHugeTextIsMeasuredABoundedPieceAtATime)
{
    const std::u16string huge(1 << 20, u'x');
    FixedWidth measure;
    const auto lines = shell::wrapText(huge, 6400, measure);
    EXPECT_EQ(lines.size(), ((1u << 20) + 639) / 640);
    EXPECT_LE(measure.longestPiece, 4096u);
    // Each character measured a few times at most, not once for every line before it.
    EXPECT_LE(measure.measured, 4 * huge.size());
}

TEST(MessageText, ALongLineIsMeasuredInGrowingPieces)
{
    // From a short first guess up to the whole line, on a line far longer than the guess.
    const std::u16string line(3000, u'x');
    FixedWidth measure;
    const auto lines = shell::wrapText(line, 100'000, measure);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].length, 2048u);
    EXPECT_EQ(lines[1].length, 952u);
}

struct NaturalWidthCase {
    std::u16string text;
    int limit;
    int width;
};

class NaturalWidth : public testing::TestWithParam<NaturalWidthCase> {};

// The widest line at 10 pixels a character, or the limit once a line is wider.
TEST_P(NaturalWidth, IsTheWidestLineUpToTheLimit)
{
    const auto tenEach = [](std::u16string_view piece) { return 10.0 * double(piece.size()); };
    EXPECT_EQ(shell::naturalWidth(GetParam().text, GetParam().limit, tenEach), GetParam().width);
}

INSTANTIATE_TEST_SUITE_P(
    MessageText, NaturalWidth,
    testing::Values(NaturalWidthCase{u"", 100, 0}, NaturalWidthCase{u"abc", 100, 30},
                    NaturalWidthCase{u"short\nlonger line\nmid", 1000, 110},
                    NaturalWidthCase{u"abc\n", 100, 30}, NaturalWidthCase{u"abcdef", 50, 50},
                    NaturalWidthCase{u"ab\nabcdefgh\nab", 50, 50},
                    // Across pieces of a long line, which are summed.
                    NaturalWidthCase{std::u16string(5000, u'x'), 100'000, 50'000},
                    NaturalWidthCase{std::u16string(10'000'000, u'x'), 640, 640}));

TEST(MessageText, NaturalWidthOfAHugeLineStopsMeasuringAtTheLimit)
{
    std::size_t measured = 0;
    const std::u16string huge(10'000'000, u'x');
    shell::naturalWidth(huge, 640, [&](std::u16string_view piece) {
        measured += piece.size();
        return 10.0 * double(piece.size());
    });
    EXPECT_LE(measured, shell::pieceLength);
}
