/*
 * Shows the main window and drives it for the tests: the constructor shows it, waitUntilReady()
 * waits out the instruction message, and start() enters a speed and clicks as a user would.
 */
#include "FormUnderTest.h"

#include <QTest>

// The catcher is made before the form, so that it is there when the message comes.
FormUnderTest::FormUnderTest()
    : catcher_(std::make_unique<ModalCatcher>())
    , form_(std::make_unique<TForm1>())
{
    form_->show();
}

QString FormUnderTest::waitUntilReady()
{
    for (const char* name : {"Label1", "Edit1", "BitBtn1", "UpDown1", "Timer1"})
        if (!form_->findChild<QObject*>(QString::fromLatin1(name)))
            return QStringLiteral("the window has no %1").arg(QString::fromLatin1(name));
    if (!catcher_->waitForBoxes(1))
        return QStringLiteral("the instruction message did not show");
    if (!QTest::qWaitFor([this] { return QApplication::activeWindow() == form_.get(); }, 10'000))
        return QStringLiteral("the main window did not become active again");
    return {};
}

void FormUnderTest::start(const QString& text)
{
    Edit1()->setText(text);
    QTest::mouseClick(BitBtn1(), Qt::LeftButton);
}
