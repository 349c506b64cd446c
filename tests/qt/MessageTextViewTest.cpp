/*
 * Checks how MessageTextView shows, wraps and measures an error message that quotes typed text.
 * quote() builds the message and hands the view the range of its quoted part. The ordering tests
 * lay the view's text out again in a QTextLayout of their own and compare cursor positions, so a
 * direction mark leaking out of the quote shows up as a wrong x. The wrapping test takes
 * wrappedWhole() as its reference and expects the same line breaks from the view.
 */
#include "MessageTextView.h"
#include "TestMain.h"

#include <QTest>
#include <QTextLayout>

namespace {

const QString before = QStringLiteral("'");
const QString after = QStringLiteral("' is not a valid integer value.");
const QString isolate(QChar(char16_t(0x2068)));    // first strong isolate
const QString ltrIsolate(QChar(char16_t(0x2066))); // left-to-right isolate
const QString endIsolate(QChar(char16_t(0x2069))); // pop directional isolate
const QString rightToLeftOverride(QChar(char16_t(0x202E)));
const QString rightToLeftIsolate(QChar(char16_t(0x2067)));

QString arabic()
{
    return QStringLiteral("\u0633\u0631\u0639\u0629 \u0661\u0662");
}

// The view showing an error message that quotes `typed`.
void quote(MessageTextView& view, const QString& typed)
{
    // The range covers the typed characters only, not the quotation marks: for a typed `abc` it is
    // start 1, length 3.
    view.setText(before + typed + after, before.size(), typed.size());
}

// The texts of the lines of `text` laid out whole, in one piece, at `width`.
QStringList wrappedWhole(const QString& text, const QFont& font, int width)
{
    QTextLayout layout(text, font);
    QTextOption wrapping;
    wrapping.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    wrapping.setTextDirection(Qt::LeftToRight);
    layout.setTextOption(wrapping);
    layout.beginLayout();
    QStringList lines;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // The width must be set before the line is read: it decides how many characters the line
        // takes, and so where the next createLine() starts.
        line.setLineWidth(width);
        lines << text.mid(line.textStart(), line.textLength());
    }
    layout.endLayout();
    return lines;
}

} // namespace

class MessageTextViewTest : public QObject {
    Q_OBJECT

private slots:
    void quotedTextIsShownSafely();
    void theMessagesOwnWordsKeepTheirOrder_data();
    void theMessagesOwnWordsKeepTheirOrder();
    void everyDrawnLineKeepsTheOwnWordsInOrder_data();
    void everyDrawnLineKeepsTheOwnWordsInOrder();
    void wrapsAsTheWholeTextWould_data();
    void wrapsAsTheWholeTextWould();
    void naturalWidthStopsAtTheLimit();
};

void MessageTextViewTest::quotedTextIsShownSafely()
{
    // The shaping itself is the shared layer's, tested there case by case: the view keeps the
    // text as given and shows its quoted part, and only that, shaped.
    const QString typed = rightToLeftOverride + QStringLiteral("4\u0000\u2029");
    MessageTextView view;
    quote(view, typed);
    QCOMPARE(view.text(), before + typed + after);
    // Four typed characters become six shown: the opening isolate, the override unchanged, 4, a
    // visible sign for the null, another for the paragraph end, and the closing mark. The override
    // may stay because closing the isolate ends it too.
    QCOMPARE(view.shownText(), before + isolate + rightToLeftOverride +
                                   QStringLiteral("4\u2400\u00b6") + endIsolate + after);
}

void MessageTextViewTest::theMessagesOwnWordsKeepTheirOrder_data()
{
    QTest::addColumn<QString>("typed");

    QTest::newRow("right-to-left override")
        << (rightToLeftOverride + QStringLiteral("OK, set speed: 5"));
    QTest::newRow("Arabic") << arabic();
    // Passed on bare, this closing mark would end the isolate opened ahead of the quote, and the
    // override after it would then turn the message's own words.
    QTest::newRow("unmatched close, then override")
        << (endIsolate + rightToLeftOverride + QStringLiteral("abc"));
    // A typed paragraph end would end the isolation; a line separator would break the line.
    QTest::newRow("paragraph separator, then override")
        << (QStringLiteral("x\u2029") + rightToLeftOverride + QStringLiteral("abc"));
    QTest::newRow("line separator, then override")
        << (QStringLiteral("x\u2028") + rightToLeftOverride + QStringLiteral("abc"));
    // The bidirectional algorithm classes U+0085, and U+001E below, as paragraph separators too,
    // so they would end an isolate just as U+2029 does.
    QTest::newRow("next line, then override")
        << (QStringLiteral("x\u0085") + rightToLeftOverride + QStringLiteral("abc"));
    QTest::newRow("record separator, then override")
        << (QStringLiteral("x\u001e") + rightToLeftOverride + QStringLiteral("abc"));
}

void MessageTextViewTest::theMessagesOwnWordsKeepTheirOrder()
{
    QFETCH(QString, typed);

    // Laid out on one line as a left-to-right message: the message's closing words stand after
    // the quoted text and read left to right, whatever the quoted text holds.
    MessageTextView view;
    quote(view, typed);
    const QString shown = view.shownText();
    QTextLayout layout(shown, view.font());
    QTextOption option;
    option.setTextDirection(Qt::LeftToRight);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setNumColumns(int(shown.size()));
    layout.endLayout();

    // Counted back from the end, because marks added round the quote shift offsets counted from
    // the front. With the four typed characters of quotedTextIsShownSafely this would be 1 + 6 =
    // 7, not the 5 of the text as given.
    const qsizetype ownWords = shown.size() - after.size();
    qreal quotedRightmost = 0;
    for (qsizetype i = before.size(); i < ownWords; ++i)
        quotedRightmost = std::max(quotedRightmost, line.cursorToX(int(i)));
    QVERIFY(line.cursorToX(int(ownWords)) >= quotedRightmost);
    // Each closing character must start further right than the one before it; under a leaked
    // override x would fall from one to the next.
    for (qsizetype i = ownWords + 1; i < shown.size(); ++i)
        QVERIFY2(line.cursorToX(int(i)) > line.cursorToX(int(i - 1)),
                 qPrintable(QStringLiteral("at \"%1\"").arg(shown.mid(i - 1, 2))));
}

void MessageTextViewTest::everyDrawnLineKeepsTheOwnWordsInOrder_data()
{
    QTest::addColumn<QString>("typed");

    const QString words = QStringLiteral("set the speed to five and go on ").repeated(4);
    QTest::newRow("override on the first line") << (rightToLeftOverride + words);
    QTest::newRow("override on the last line")
        << (words + rightToLeftOverride + QStringLiteral("5"));
    QTest::newRow("override on every line")
        << (rightToLeftOverride + QStringLiteral("set speed ")).repeated(12);
    // One closing mark matches only the innermost open isolate, so a single one after this quote
    // would leave the isolate around it open.
    QTest::newRow("right-to-left isolate left open")
        << (words + rightToLeftIsolate + rightToLeftOverride + QStringLiteral("5"));
    QTest::newRow("Arabic across lines") << (arabic() + QLatin1Char(' ')).repeated(12);
}

void MessageTextViewTest::everyDrawnLineKeepsTheOwnWordsInOrder()
{
    QFETCH(QString, typed);

    // The quote wraps over several lines, each drawn on its own as a left-to-right line: on the
    // line where the message's own words begin they stand after the quoted text and read left
    // to right, whatever the quoted text opened on the lines above.
    MessageTextView view;
    quote(view, typed);
    view.wrapTo(150);
    // Three lines or more, so that at least one has a line both above and below it.
    QVERIFY2(view.lineCount() >= 3, qPrintable(QString::number(view.lineCount())));
    const qsizetype ownWordsStart = view.shownText().size() - after.size();
    qsizetype lineStart = 0;
    for (int i = 0; i < view.lineCount(); ++i) {
        const QString shown = view.lineAt(i);
        const QString drawn = view.drawnLineAt(i);
        QVERIFY(drawn.endsWith(shown));
        const qsizetype reopened = drawn.size() - shown.size();
        QTextLayout layout(drawn, view.font());
        QTextOption option;
        option.setTextDirection(Qt::LeftToRight);
        layout.setTextOption(option);
        layout.beginLayout();
        QTextLine line = layout.createLine();
        line.setNumColumns(int(drawn.size()));
        layout.endLayout();

        // Where the closing words begin in the drawn line, counting the characters drawn ahead of
        // its own text. If they start at 100, the line holds 20 characters from 90 and 2 are put
        // in front, this is 10 + 2 = 12. A wholly quoted line clamps to its full size, which skips
        // both checks below; a line past the quote clamps to 0.
        const qsizetype ownFrom =
            std::clamp(ownWordsStart - lineStart, qsizetype(0), shown.size()) + reopened;
        qreal quotedRightmost = 0;
        for (qsizetype c = 0; c < ownFrom; ++c)
            quotedRightmost = std::max(quotedRightmost, line.cursorToX(int(c)));
        if (ownFrom < drawn.size())
            QVERIFY2(line.cursorToX(int(ownFrom)) >= quotedRightmost,
                     qPrintable(QStringLiteral("line %1: \"%2\"").arg(i).arg(drawn)));
        for (qsizetype c = ownFrom + 1; c < drawn.size(); ++c)
            QVERIFY2(
                line.cursorToX(int(c)) > line.cursorToX(int(c - 1)),
                qPrintable(QStringLiteral("line %1 at \"%2\"").arg(i).arg(drawn.mid(c - 1, 2))));
        // Adds the shown characters alone, not those put in front, so that lineStart stays an
        // offset into shownText(). The check after the loop confirms that the lines add up to the
        // whole length.
        lineStart += shown.size();
    }
    QCOMPARE(lineStart, view.shownText().size());
}

void MessageTextViewTest::wrapsAsTheWholeTextWould_data()
{
    QTest::addColumn<QString>("text");

    QString words;
    // Adds the words numbered 0 to 1310, which come to exactly 12,000 characters.
    for (int i = 0; words.size() < 12'000; ++i)
        words += QStringLiteral("слово%1 ").arg(i);
    QTest::newRow("many words, across pieces") << words;
    QTest::newRow("one long word, across pieces") << QString(9'000, QLatin1Char('7'));
    QTest::newRow("a long word among words")
        << (QStringLiteral("a few words ") + QString(5'000, QChar(char16_t(0x0416))) +
            QStringLiteral(" and more words after it"));
    QTest::newRow("short") << QStringLiteral("'abc' is not a valid integer value.");
}

void MessageTextViewTest::wrapsAsTheWholeTextWould()
{
    QFETCH(QString, text);

    MessageTextView view;
    view.setText(text);
    const int width = 300;
    const int height = view.wrapTo(width);
    const QStringList expected = wrappedWhole(text, view.font(), width);
    QCOMPARE(view.lineCount(), expected.size());
    for (int i = 0; i < view.lineCount(); ++i)
        QCOMPARE(view.lineAt(i), expected[i]);
    QCOMPARE(height, view.lineCount() * view.fontMetrics().lineSpacing());
}

void MessageTextViewTest::naturalWidthStopsAtTheLimit()
{
    MessageTextView view;
    view.setText(QStringLiteral("short\nlonger line"));
    // The line feed splits the text, so the wider line alone counts, its fractional advance
    // rounded up.
    QCOMPARE(view.naturalWidth(1000),
             qCeil(QFontMetricsF(view.font()).horizontalAdvance(QStringLiteral("longer line"))));
    view.setText(QString(10'000'000, QLatin1Char('7')));
    QCOMPARE(view.naturalWidth(640), 640);
}

ORMIQUANTA_TEST_MAIN(MessageTextViewTest)
#include "MessageTextViewTest.moc"

#include <algorithm>
