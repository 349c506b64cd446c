#include "MessageTextView.h"

#include <QPainter>
#include <QScrollBar>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace {

// Characters laid out at once: enough for a few lines of any width, few enough that laying out
// one piece costs the same whatever the length of the text.
constexpr qsizetype pieceLength = 2048;

constexpr QChar leftToRightIsolate(char16_t(0x2066));
constexpr QChar firstStrongIsolate(char16_t(0x2068));
constexpr QChar popDirectionalIsolate(char16_t(0x2069));

bool opensIsolate(QChar c)
{
    return c.unicode() >= 0x2066 && c.unicode() <= 0x2068;
}

bool closesIsolate(QChar c)
{
    return c == popDirectionalIsolate;
}

// Control characters have no picture of their own: C0 and DEL are shown by the symbols Unicode
// has for them, C1 by the replacement character.
QChar visible(QChar c)
{
    const char16_t code = c.unicode();
    if (code < 0x20)
        return QChar(char16_t(0x2400 + code));
    if (code == 0x7F)
        return QChar(char16_t(0x2421));
    if (code >= 0x80 && code < 0xA0)
        return QChar(QChar::ReplacementCharacter);
    return c;
}

// Text from outside, made safe to stand inside the message: controls made visible, and the
// whole isolated. Isolates the text opens are closed at its end; a close it has no opening for
// is given one of its own before it, so it cannot end the isolation early.
QString quoted(QStringView outside)
{
    qsizetype open = 0;
    qsizetype unmatchedCloses = 0;
    for (const QChar c : outside) {
        if (opensIsolate(c))
            ++open;
        else if (closesIsolate(c))
            open > 0 ? --open : ++unmatchedCloses;
    }
    QString result;
    result.reserve(outside.size() + unmatchedCloses + open + 2);
    result += firstStrongIsolate;
    result += QString(unmatchedCloses, leftToRightIsolate);
    for (const QChar c : outside)
        result += visible(c);
    result += QString(open + 1, popDirectionalIsolate);
    return result;
}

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
    if (quotedLength > 0) {
        shown_ = text.left(quotedStart) + quoted(QStringView(text).mid(quotedStart, quotedLength)) +
                 text.mid(quotedStart + quotedLength);
    } else {
        shown_ = text;
    }
    lines_.clear();
    viewport()->update();
}

int MessageTextView::naturalWidth(int limit) const
{
    const QFontMetricsF metrics(font());
    qreal widest = 0;
    qsizetype start = 0;
    for (;;) {
        qsizetype end = shown_.indexOf(QLatin1Char('\n'), start);
        if (end < 0)
            end = shown_.size();
        // A piece at a time, stopping as soon as the line is wider than the limit.
        qreal width = 0;
        for (qsizetype piece = start; piece < end && width <= limit; piece += pieceLength)
            width += metrics.horizontalAdvance(
                QStringView(shown_).mid(piece, std::min(pieceLength, end - piece)).toString());
        widest = std::max(widest, width);
        if (widest > limit)
            return limit;
        if (end == shown_.size())
            return static_cast<int>(std::ceil(widest));
        start = end + 1;
    }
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
        for (const QChar c : QStringView(shown_).mid(lineStart, length)) {
            if (opensIsolate(c))
                ++openIsolates;
            else if (closesIsolate(c) && openIsolates > 0)
                --openIsolates;
        }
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
        const Line& line = lines_[i];
        // Each line is drawn on its own: isolates opened on the lines above are opened again.
        const QString shown =
            QString(line.openIsolates, firstStrongIsolate) + shown_.mid(line.start, line.length);
        painter.drawText(QPoint(0, top + metrics.ascent()), shown);
    }
}
