#include "MessageText.h"

#include "Utf16.h"

#include <algorithm>
#include <cmath>

namespace shell {

namespace {

// Text from outside, made safe to stand inside the message: controls made visible, and the
// whole isolated, its own isolates balanced within it.
std::u16string quoted(std::u16string_view outside)
{
    const IsolateBalance balance = isolateBalance(outside);
    std::u16string result;
    result.reserve(outside.size() + balance.unmatchedCloses + balance.leftOpen + 2);
    result += firstStrongIsolate;
    result.append(balance.unmatchedCloses, leftToRightIsolate);
    for (const char16_t c : outside)
        result += visibleCharacter(c);
    result.append(balance.leftOpen + 1, popDirectionalIsolate);
    return result;
}

// The end of the line that starts `paragraph` at `width`, as an offset into it. `guess` is how
// many characters to measure first: a little more than the line before took, so that each
// character is measured about once, whatever the length of the text.
std::size_t lineEnd(std::u16string_view paragraph, int width, const TextMeasure& measure,
                    std::size_t guess)
{
    std::u16string_view piece =
        paragraph.substr(0, std::clamp<std::size_t>(guess, 16, pieceLength));
    std::size_t fit = std::min(measure.fittingLength(piece, width), piece.size());
    // All of it fits and the paragraph goes on: the line may be longer still.
    while (fit == piece.size() && piece.size() < std::min(paragraph.size(), pieceLength)) {
        piece = paragraph.substr(0, std::min(piece.size() * 2, pieceLength));
        fit = std::min(measure.fittingLength(piece, width), piece.size());
    }
    if (fit == paragraph.size())
        return fit;
    // Break after the last space that fits, spaces included, so the next line starts on a word.
    if (paragraph[fit] == u' ') {
        while (fit < paragraph.size() && paragraph[fit] == u' ')
            ++fit;
        return fit;
    }
    const std::size_t space =
        fit == 0 ? std::u16string_view::npos : paragraph.substr(0, fit).find_last_of(u' ');
    if (space != std::u16string_view::npos)
        return space + 1;
    // A word wider than the line: break inside it, but never inside a surrogate pair.
    if (fit == 0)
        fit = 1;
    if (fit < paragraph.size() && isLowSurrogate(paragraph[fit]) &&
        isHighSurrogate(paragraph[fit - 1]))
        fit = fit > 1 ? fit - 1 : fit + 1;
    return fit;
}

} // namespace

IsolateBalance isolateBalance(std::u16string_view text)
{
    IsolateBalance balance;
    for (const char16_t c : text) {
        if (opensIsolate(c))
            ++balance.leftOpen;
        else if (closesIsolate(c))
            balance.leftOpen > 0 ? --balance.leftOpen : ++balance.unmatchedCloses;
    }
    return balance;
}

std::u16string shownText(std::u16string_view text, std::size_t quotedStart,
                         std::size_t quotedLength)
{
    if (quotedLength == 0 || quotedStart > text.size())
        return std::u16string(text);
    quotedLength = std::min(quotedLength, text.size() - quotedStart);
    std::u16string shown(text.substr(0, quotedStart));
    shown += quoted(text.substr(quotedStart, quotedLength));
    shown += text.substr(quotedStart + quotedLength);
    return shown;
}

char16_t accessibleCharacter(char16_t c)
{
    return c == u'\t' || c == u'\n' || c == u'\r' || c == 0x2028 || c == 0x2029
               ? c
               : visibleCharacter(c);
}

std::u16string accessibleText(std::u16string_view text, std::size_t quotedStart,
                              std::size_t quotedLength, std::size_t from, std::size_t length)
{
    from = std::min(from, text.size());
    length = std::min(length, text.size() - from);
    std::u16string result(text.substr(from, length));
    quotedStart = std::min(quotedStart, text.size());
    quotedLength = std::min(quotedLength, text.size() - quotedStart);
    const std::size_t first = std::max(from, quotedStart);
    const std::size_t end = std::min(from + length, quotedStart + quotedLength);
    for (std::size_t i = first; i < end; ++i)
        result[i - from] = accessibleCharacter(text[i]);
    return result;
}

int isolatesOpenAfter(std::u16string_view line, int openAtStart)
{
    for (const char16_t c : line) {
        if (opensIsolate(c))
            ++openAtStart;
        else if (closesIsolate(c) && openAtStart > 0)
            --openAtStart;
    }
    return openAtStart;
}

std::u16string drawnLine(std::u16string_view shown, const WrappedLine& line)
{
    std::u16string drawn(static_cast<std::size_t>(line.openIsolates), firstStrongIsolate);
    drawn += shown.substr(line.start, line.length);
    return drawn;
}

int naturalWidth(std::u16string_view shown, int limit,
                 const std::function<double(std::u16string_view piece)>& widthOf)
{
    double widest = 0;
    std::size_t start = 0;
    for (;;) {
        std::size_t end = shown.find(u'\n', start);
        if (end == std::u16string_view::npos)
            end = shown.size();
        // A piece at a time, stopping as soon as the line is wider than the limit.
        double width = 0;
        for (std::size_t piece = start; piece < end && width <= limit; piece += pieceLength)
            width += widthOf(shown.substr(piece, std::min(pieceLength, end - piece)));
        widest = std::max(widest, width);
        if (widest > limit)
            return limit;
        if (end == shown.size())
            return static_cast<int>(std::ceil(widest));
        start = end + 1;
    }
}

std::vector<WrappedLine> wrapText(std::u16string_view shown, int width, const TextMeasure& measure)
{
    std::vector<WrappedLine> lines;
    std::size_t start = 0;
    for (;;) {
        const std::size_t newline = shown.find(u'\n', start);
        const std::size_t end = newline == std::u16string_view::npos ? shown.size() : newline;
        // A paragraph's end closes every isolate.
        int open = 0;
        std::size_t lineStart = start;
        std::size_t guess = 0;
        do {
            const std::size_t length =
                lineEnd(shown.substr(lineStart, end - lineStart), width, measure, guess);
            guess = length + length / 4 + 1;
            lines.push_back({lineStart, length, open});
            open = isolatesOpenAfter(shown.substr(lineStart, length), open);
            lineStart += length;
        } while (lineStart < end);
        if (newline == std::u16string_view::npos)
            return lines;
        start = newline + 1;
    }
}

} // namespace shell
