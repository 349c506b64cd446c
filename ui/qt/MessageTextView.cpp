#include "MessageTextView.h"

#include "MessageText.h"

#include <QPainter>
#include <QScrollBar>
#include <QTextLayout>

#include <algorithm>
#include <climits>

namespace {

// Laid out a piece at a time, as the shared layer measures: a few lines of any width.
constexpr auto pieceLength = static_cast<qsizetype>(shell::pieceLength);

constexpr QChar firstStrongIsolate(shell::firstStrongIsolate);

} // namespace

MessageTextView::MessageTextView(QWidget* parent)
    : QAbstractScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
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
    const auto size = [](qsizetype n) {
        return n < 0 ? std::u16string_view::npos : static_cast<std::size_t>(n);
    };
    return QString::fromStdU16String(shell::accessibleText(
        whole, size(quotedStart_), size(quotedLength_), size(from), size(length)));
}

int MessageTextView::naturalWidth(int limit) const
{
    const QFontMetricsF metrics(font());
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
    qsizetype start = 0;
    for (;;) {
        qsizetype end = shown_.indexOf(QLatin1Char('\n'), start);
        if (end < 0)
            end = shown_.size();
        wrapParagraph(start, end, width);
        if (end == shown_.size())
            break;
        start = end + 1;
    }
    updateScrollBar();
    viewport()->update();
    return lineCount() * fontMetrics().lineSpacing();
}

void MessageTextView::wrapParagraph(qsizetype start, qsizetype end, int width)
{
    int openIsolates = 0; // a paragraph's end closes every isolate
    const auto addLine = [&](qsizetype lineStart, qsizetype length) {
        lines_.push_back({lineStart, length, openIsolates});
        const QStringView line = QStringView(shown_).mid(lineStart, length);
        openIsolates = shell::isolatesOpenAfter(
            std::u16string_view(line.utf16(), static_cast<std::size_t>(line.size())), openIsolates);
    };
    if (start == end) {
        addLine(start, 0);
        return;
    }

    QTextOption wrapping;
    wrapping.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    wrapping.setTextDirection(Qt::LeftToRight);
    qsizetype pieceStart = start;
    while (pieceStart < end) {
        qsizetype pieceEnd = std::min(end, pieceStart + pieceLength);
        if (pieceEnd < end && shown_.at(pieceEnd - 1).isHighSurrogate())
            ++pieceEnd;
        QTextLayout layout(shown_.mid(pieceStart, pieceEnd - pieceStart), font());
        layout.setTextOption(wrapping);
        layout.beginLayout();
        std::vector<std::pair<qsizetype, qsizetype>> found;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            found.emplace_back(line.textStart(), line.textLength());
        }
        layout.endLayout();

        // Where the paragraph goes on past this piece, its last line may go on too: that line
        // is laid out again at the start of the next piece.
        const bool carryLastLine = pieceEnd < end && found.size() > 1;
        const std::size_t keep = carryLastLine ? found.size() - 1 : found.size();
        for (std::size_t i = 0; i < keep; ++i)
            addLine(pieceStart + found[i].first, found[i].second);
        pieceStart = carryLastLine ? pieceStart + found.back().first : pieceEnd;
    }
}

QString MessageTextView::lineAt(int index) const
{
    const Line& line = lines_.at(static_cast<std::size_t>(index));
    return shown_.mid(line.start, line.length);
}

QString MessageTextView::drawnLineAt(int index) const
{
    const Line& line = lines_.at(static_cast<std::size_t>(index));
    return QString(line.openIsolates, firstStrongIsolate) + shown_.mid(line.start, line.length);
}

void MessageTextView::updateScrollBar()
{
    const int lineHeight = fontMetrics().lineSpacing();
    const qint64 height = qint64(lines_.size()) * lineHeight;
    verticalScrollBar()->setRange(
        0, static_cast<int>(std::clamp<qint64>(height - viewport()->height(), 0, INT_MAX)));
    verticalScrollBar()->setSingleStep(lineHeight);
    verticalScrollBar()->setPageStep(viewport()->height());
}

void MessageTextView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBar();
}

void MessageTextView::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(viewport());
    painter.setPen(palette().color(QPalette::WindowText));
    const QFontMetrics metrics(font());
    const int lineHeight = metrics.lineSpacing();
    const int offset = verticalScrollBar()->value();
    const auto first = static_cast<std::size_t>(offset / lineHeight);
    for (std::size_t i = first; i < lines_.size(); ++i) {
        const int top = static_cast<int>(i) * lineHeight - offset;
        if (top >= viewport()->height())
            break;
        painter.drawText(QPoint(0, top + metrics.ascent()), drawnLineAt(static_cast<int>(i)));
    }
}
