#pragma once

#include <QAbstractScrollArea>
#include <QString>

#include <vector>

// The text of a message box: plain text, never markup, wrapped at word boundaries (inside a word
// only when the word alone is wider than the view) by the line breaker every shell shares
// (shell::wrapText), and scrolled when it is taller. Its cost grows
// with the text's length and no faster: the text is laid out a bounded piece at a time, and only
// the lines in sight are drawn.
//
// Part of the text may be quoted from outside (what the user typed). That part is shown as it
// is, except that control characters are shown as visible symbols (U+2400 ␀ for NUL), and it is
// isolated for bidirectional display, so that nothing in it can reorder the message's own words.
class MessageTextView final : public QAbstractScrollArea {
    Q_OBJECT

public:
    explicit MessageTextView(QWidget* parent = nullptr);

    // `quotedStart` and `quotedLength` mark the part of `text` that came from outside.
    void setText(const QString& text, qsizetype quotedStart = 0, qsizetype quotedLength = 0);
    // The text as given.
    const QString& text() const { return text_; }
    // The text as shown, before wrapping.
    const QString& shownText() const { return shown_; }
    // Characters [from, from + length) of the text as screen readers read it (length -1: to the
    // end), made when asked for, so that a box nobody reads aloud costs nothing more.
    QString accessibleText(qsizetype from = 0, qsizetype length = -1) const;

    // The widest of the text's lines unwrapped, or `limit` if one is wider; cheap for any text.
    int naturalWidth(int limit) const;
    // Wraps the text to `width` and returns the height it then takes.
    int wrapTo(int width);
    int lineCount() const { return static_cast<int>(lines_.size()); }
    int lineHeight() const { return fontMetrics().lineSpacing(); }
    // The shown text of one wrapped line.
    QString lineAt(int index) const;
    // That line as it is drawn, on its own: the isolates opened on the lines above and still
    // open are opened again in front of it.
    QString drawnLineAt(int index) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Line {
        qsizetype start;
        qsizetype length;
        int openIsolates; // isolates opened on earlier lines and still open at this one's start
    };

    void updateScrollBar();

    QString text_;
    qsizetype quotedStart_ = 0;
    qsizetype quotedLength_ = 0;
    QString shown_;
    std::vector<Line> lines_;
};
