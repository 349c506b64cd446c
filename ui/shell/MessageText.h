#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace shell {

// The text of a message box as it is drawn. Part of the text may be quoted from outside (what
// the user typed). That part is shown as it is, except that control characters are shown as
// visible symbols (U+2400 ␀ for NUL), and it is isolated for bidirectional display, so that
// nothing in it can reorder the message's own words. Each drawn line is laid out on its own,
// so isolates still open from the lines above are opened again at its start.

inline constexpr char16_t leftToRightIsolate = 0x2066;
inline constexpr char16_t firstStrongIsolate = 0x2068;
inline constexpr char16_t popDirectionalIsolate = 0x2069;

constexpr bool opensIsolate(char16_t c)
{
    return c >= 0x2066 && c <= 0x2068;
}

constexpr bool closesIsolate(char16_t c)
{
    return c == popDirectionalIsolate;
}

// How the isolates in a text from outside pair up: the closes it has no opening for, and the
// opens it leaves unclosed. Whoever isolates the text gives the first an opening before it and
// closes the second after it, so that nothing typed can end the isolation early or reach past it.
struct IsolateBalance {
    std::size_t unmatchedCloses = 0;
    std::size_t leftOpen = 0;
};
IsolateBalance isolateBalance(std::u16string_view text);

// Control characters have no picture of their own: C0 and DEL are shown by the symbols Unicode
// has for them, C1 by the replacement character, the line and paragraph separators by ␤ and ¶.
// So nothing typed can end a line or a paragraph, and with it the quote's isolation.
// Inline: it runs once for each character quoted, a megabyte of them for a pasted text.
constexpr char16_t visibleCharacter(char16_t c)
{
    if (c < 0x20)
        return static_cast<char16_t>(0x2400 + c);
    if (c == 0x7F)
        return 0x2421;
    if (c >= 0x80 && c < 0xA0)
        return 0xFFFD;
    // The line and paragraph separators would end the quote's line, and a paragraph's end ends
    // every isolate with it: shown as the symbols for a new line and a paragraph instead.
    if (c == 0x2028)
        return 0x2424;
    if (c == 0x2029)
        return 0x00B6;
    return c;
}

// `text` as shown, with its part [quotedStart, quotedStart + quotedLength) quoted from outside.
std::u16string shownText(std::u16string_view text, std::size_t quotedStart = 0,
                         std::size_t quotedLength = 0);

// A character from outside as screen readers and braille displays get it: as it is, unless it
// has no printable form (tab and line breaks have one), when it is given its symbol as above.
// Speech would drop it unsaid, and an accessibility bus cannot carry NUL at all.
char16_t accessibleCharacter(char16_t c);

// The characters [from, from + length) of `text` as assistive technology reads them: the
// isolation is a matter of drawing and is left out, so each character stands at its own offset
// and any range is produced on its own, however long the text.
std::u16string accessibleText(std::u16string_view text, std::size_t quotedStart,
                              std::size_t quotedLength, std::size_t from = 0,
                              std::size_t length = std::u16string_view::npos);

// How many isolates are open at the end of `line` when `openAtStart` were open at its start.
int isolatesOpenAfter(std::u16string_view line, int openAtStart);

// One wrapped line of the shown text: where it starts, how long it is, and how many isolates
// opened on the lines above are still open at its start.
struct WrappedLine {
    std::size_t start;
    std::size_t length;
    int openIsolates;

    friend bool operator==(const WrappedLine&, const WrappedLine&) = default;
};

// A line as drawn on its own: the isolates still open from above opened again in front of it.
std::u16string drawnLine(std::u16string_view shown, const WrappedLine& line);

// Characters measured or laid out at once: more than any line holds, few enough that measuring
// one piece costs the same whatever the length of the text.
inline constexpr std::size_t pieceLength = 2048;

// The width of the widest line of `shown` unwrapped (its lines end at '\n'), or `limit` as soon
// as one is wider. `widthOf` measures a piece of a line, pieceLength characters at most, so a
// huge text costs no more than its length.
int naturalWidth(std::u16string_view shown, int limit,
                 const std::function<double(std::u16string_view piece)>& widthOf);

// How many characters of `piece`, from its start, fit within `width` pixels.
class TextMeasure {
public:
    virtual ~TextMeasure() = default;
    virtual std::size_t fittingLength(std::u16string_view piece, int width) const = 0;
};

// Wraps the shown text to `width`: at its line breaks, then at the last space that lets a line
// fit, and inside a word only where the word alone is wider than `width`. A surrogate pair is
// never split, and every line but an empty paragraph holds at least one character. The text is
// measured a bounded piece at a time, so the cost grows with its length and no faster.
std::vector<WrappedLine> wrapText(std::u16string_view shown, int width, const TextMeasure& measure);

} // namespace shell
