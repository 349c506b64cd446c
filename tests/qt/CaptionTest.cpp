/*
 * Adds the program's own caption bar to real windows and checks what it does to them: the main
 * window grows by its height and its contents move down, a message box keeps its text under it,
 * and closing through it ends the box. Each test calls ToolWindowFrame::addOwnCaption() itself,
 * then finds the bar or its button among the window's children.
 */
#include "CaptionBar.h"
#include "FormUnderTest.h"
#include "MessageDialog.h"
#include "TestMain.h"
#include "ToolWindowFrame.h"

#include <QAccessible>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

// The caption the program draws itself on a Wayland compositor that draws no frames. Offscreen
// the program draws none, so each test adds it as it would be added there.
class CaptionTest : public QObject {
    Q_OBJECT

private slots:
    void theMainWindowKeepsItsClientAreaBelowTheCaption();
    void aBoxHasTheCaptionAboveItsText();
    void closeButtonAndAltF4AnswerABox_data();
    void closeButtonAndAltF4AnswerABox();
    void theCloseButtonIsNamedAsTheOtherControls();
};

void CaptionTest::theMainWindowKeepsItsClientAreaBelowTheCaption()
{
    FormUnderTest window;
    const QString problem = window.waitUntilReady();
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    TForm1& form = window.form();
    // The window is already shown at 400 by 297 when the caption comes. With a caption 30 pixels
    // high it must end at 400 by 327, with Label1 moved from y 41 to y 71.
    ToolWindowFrame::addOwnCaption(&form);
    auto* caption = form.findChild<CaptionBar*>();
    QVERIFY(caption);
    const int height = caption->height();
    QVERIFY(height > 0);
    QCOMPARE(caption->geometry(), QRect(0, 0, 400, height));
    QCOMPARE(form.size(), QSize(400, 297 + height));
    // Equal limits keep the window fixed at its new, taller size.
    QCOMPARE(form.minimumSize(), form.maximumSize());
    QCOMPARE(window.Label1()->geometry(), QRect(9, 41 + height, 383, 247));
    QCOMPARE(window.BitBtn1()->geometry(), QRect(304, 8 + height, 81, 25));
}

void CaptionTest::aBoxHasTheCaptionAboveItsText()
{
    MessageDialog box(MessageDialog::Icon::Error,
                      QStringLiteral("'x' is not a valid integer value."));
    ToolWindowFrame::addOwnCaption(&box);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    auto* caption = box.findChild<CaptionBar*>();
    QVERIFY(caption);
    QCOMPARE(caption->geometry(), QRect(0, 0, box.width(), caption->sizeHint().height()));
    auto* text = box.findChild<QWidget*>(QStringLiteral("messageText"));
    QVERIFY(text->geometry().top() >= caption->geometry().bottom());
    box.accept();
}

// Each row runs the whole test on a box of its own.
void CaptionTest::closeButtonAndAltF4AnswerABox_data()
{
    QTest::addColumn<bool>("byKey");
    QTest::newRow("close button") << false;
    QTest::newRow("Alt+F4") << true;
}

void CaptionTest::closeButtonAndAltF4AnswerABox()
{
    QFETCH(bool, byKey);

    MessageDialog box(MessageDialog::Icon::None, QStringLiteral("text"));
    ToolWindowFrame::addOwnCaption(&box);
    // The spy is connected before the box shows, so that no finished() signal can be missed. The
    // count must come to one for either way of closing.
    QSignalSpy answered(&box, &QDialog::finished);
    box.show();
    box.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&box));
    if (byKey)
        QTest::keyClick(&box, Qt::Key_F4, Qt::AltModifier);
    else
        QTest::mouseClick(box.findChild<QToolButton*>(QStringLiteral("captionCloseButton")),
                          Qt::LeftButton);
    QTRY_COMPARE(answered.size(), 1);
    QVERIFY(!box.isVisible());
}

void CaptionTest::theCloseButtonIsNamedAsTheOtherControls()
{
    // In Russian, as the window's own controls are named for screen readers.
    MessageDialog box(MessageDialog::Icon::None, QStringLiteral("text"));
    ToolWindowFrame::addOwnCaption(&box);
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(
        box.findChild<QToolButton*>(QStringLiteral("captionCloseButton")));
    // A query for a null object also gives null, so this fails as well when the box has no
    // captionCloseButton.
    QVERIFY(accessible);
    QCOMPARE(accessible->role(), QAccessible::Button);
    QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("Закрыть"));
}

ORMIQUANTA_TEST_MAIN(CaptionTest)
#include "CaptionTest.moc"
