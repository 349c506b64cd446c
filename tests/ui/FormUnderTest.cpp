/*
 * Brings the main window up for a test, creating the catcher before the form is shown so that it
 * already exists when the message appears.
 */
#include "FormUnderTest.h"

#include <QTest>

FormUnderTest::FormUnderTest()
    : catcher_(std::make_unique<ModalCatcher>())
    , form_(std::make_unique<TForm1>())
{
    form_->show();
    if (!catcher_->waitForBoxes(1))
        qFatal("the instruction message did not show");
    // Gives activation up to two seconds to return.
    if (!QTest::qWaitFor([this] { return QApplication::activeWindow() == form_.get(); }, 2000))
        qFatal("the main window did not become active again");
}

void FormUnderTest::start(const QString& text)
{
    Edit1()->setText(text);
    QTest::mouseClick(BitBtn1(), Qt::LeftButton);
}
