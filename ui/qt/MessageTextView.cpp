/*
 * Wraps, scrolls and paints a message's plain text. setText keeps the given text and derives the
 * shown text from it; wrapTo then cuts the shown text into lines_, and paintEvent draws the lines
 * in view. The lines are only starts and lengths within shown_, so setText empties them and wrapTo
 * must run again before there is anything to draw. Screen readers are served from the given text
 * instead of the shown one.
 */
#include "MessageTextView.h"

#include "BoxSizing.h"
#include "MessageText.h"

#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <climits>

namespace {

constexpr QChar firstStrongIsolate(shell::firstStrongIsolate);

// Measures as the view draws: a line's width is its text's advance in the view's font, shaped
// as a whole, so the shared line breaker breaks where every shell does, and each line fits.
class FontMeasure final : public shell::TextMeasure {
public:
    explicit FontMeasure(const QFont& font)
        : metrics_(font)
    {
    }

    std::size_t fittingLength(std::u16string_view piece, int width) const override
    {
        // The longest start of `piece` no wider than `width`, found by halving.
        std::size_t fits = 0;
        // `fits` is a length known to fit and `tooLong` one taken not to, at first one past the
        // end, so the whole piece can win. If 3 of 5 units fit, the pair goes from (0, 6) to (3,
        // 6) to (3, 4) and stops. The result is 0 when not even the first unit fits.
        std::size_t tooLong = piece.size() + 1;
        while (tooLong - fits > 1) {
            const std::size_t length = fits + (tooLong - fits) / 2;
            // Wraps the characters without copying them; the string is used only while `piece` is
            // alive.
            const QString start = QString::fromRawData(reinterpret_cast<const QChar*>(piece.data()),
                                                       static_cast<qsizetype>(length));
            (metrics_.horizontalAdvance(start) <= width ? fits : tooLong) = length;
        }
        return fits;
    }

private:
    QFontMetricsF metrics_;
};

} // namespace

MessageTextView::MessageTextView(QWidget* parent)
    : QAbstractScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The view never takes the keyboard focus, so keys stay with the dialog and its button.
    setFocusPolicy(Qt::NoFocus);
    viewport()->setAutoFillBackground(false);
}

void MessageTextView::setText(const QString& text, qsizetype quotedStart, qsizetype quotedLength)
{
    text_ = text;
    quotedStart_ = quotedStart;
    quotedLength_ = quotedLength;
    const std::u16string_view whole(reinterpret_cast<const char16_t*>(text.utf16()),
                                    static_cast<std::size_t>(text.size()));
    shown_ = QString::fromStdU16String(shell::shownText(
        whole, static_cast<std::size_t>(quotedStart), static_cast<std::size_t>(quotedLength)));
    lines_.clear();
    viewport()->update();
}

QString MessageTextView::accessibleText(qsizetype from, qsizetype length) const
{
    const std::u16string_view whole(reinterpret_cast<const char16_t*>(text_.utf16()),
                                    static_cast<std::size_t>(text_.size()));
    // A negative number becomes npos; a plain cast would only happen to give the same value.
    const auto size = [](qsizetype n) {
        return n < 0 ? std::u16string_view::npos : static_cast<std::size_t>(n);
    };
    return QString::fromStdU16String(shell::accessibleText(
        whole, size(quotedStart_), size(quotedLength_), size(from), size(length)));
}

int MessageTextView::naturalWidth(int limit) const
{
    const QFontMetricsF metrics(font());
    // Measured on the shown text with the same kind of metrics as wrapTo, so that a width found
    // here suits the wrapping that follows.
    return shell::naturalWidth(
        std::u16string_view(reinterpret_cast<const char16_t*>(shown_.utf16()),
                            static_cast<std::size_t>(shown_.size())),
        limit, [&](std::u16string_view piece) {
            return metrics.horizontalAdvance(
                QString::fromRawData(reinterpret_cast<const QChar*>(piece.data()),
                                     static_cast<qsizetype>(piece.size())));
        });
}

int MessageTextView::wrapTo(int width)
{
    lines_.clear();
    const std::u16string_view shown(reinterpret_cast<const char16_t*>(shown_.utf16()),
                                    static_cast<std::size_t>(shown_.size()));
    // Lines are measured in the font of this moment, so a change of font calls for another wrapTo.
    for (const shell::WrappedLine& line : shell::wrapText(shown, width, FontMeasure(font())))
        lines_.push_back({static_cast<qsizetype>(line.start), static_cast<qsizetype>(line.length),
                          line.openIsolates});
    updateScrollBar();
    viewport()->update();
    // INT_MAX sets no height limit: the result is the height of the whole text, not of the part in
    // view.
    return shell::fitText(lines_.size(), lineHeight(), INT_MAX).textHeight;
}

QString MessageTextView::lineAt(int index) const
{
    const Line& line = lines_.at(static_cast<std::size_t>(index));
    return shown_.mid(line.start, line.length);
}

QString MessageTextView::drawnLineAt(int index) const
{
    const Line& line = lines_.at(static_cast<std::size_t>(index));
    // Each line is drawn by itself, so isolates opened on earlier lines and still open are opened
    // again in front of it; otherwise its text direction could come out differently.
    return QString(line.openIsolates, firstStrongIsolate) + shown_.mid(line.start, line.length);
}

void MessageTextView::updateScrollBar()
{
    const int spacing = lineHeight();
    // Multiplied in 64 bits, as many lines could overflow an int. 10 lines of 20 pixels in a
    // viewport of 150 give a range of 0 to 50; text that fits gives 0 to 0.
    const qint64 height = qint64(lines_.size()) * spacing;
    verticalScrollBar()->setRange(
        0, static_cast<int>(std::clamp<qint64>(height - viewport()->height(), 0, INT_MAX)));
    verticalScrollBar()->setSingleStep(spacing);
    verticalScrollBar()->setPageStep(viewport()->height());
}

void MessageTextView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    // A new height changes how far the text scrolls; the lines stay as wrapTo cut them.
    updateScrollBar();
}

void MessageTextView::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(viewport());
    painter.setPen(palette().color(QPalette::WindowText));
    const QFontMetrics metrics(font());
    const int spacing = metrics.lineSpacing();
    const int offset = verticalScrollBar()->value();
    const shell::LinesInView inView =
        shell::linesInView(offset, viewport()->height(), spacing, lines_.size());
    for (std::size_t i = inView.first; i < inView.first + inView.count; ++i) {
        const int top = static_cast<int>(static_cast<qint64>(i) * spacing - offset);
        painter.drawText(QPoint(0, top + metrics.ascent()), drawnLineAt(static_cast<int>(i)));
    }
}
