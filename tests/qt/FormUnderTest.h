#pragma once

#include "ModalCatcher.h"
#include "QtPacingTimer.h"
#include "Unit1.h"
#include "UpDown.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <memory>

// The main window, shown, with its instruction message caught and dismissed, and its components
// found by the names the layout gives them.
class FormUnderTest {
public:
    // Shows the window; waitUntilReady() then answers its instruction message.
    FormUnderTest();

    // Waits for the instruction message to be caught and answered and the window to be active
    // again; says what went wrong, or nothing. Call it with QVERIFY2 so that a stuck window
    // fails the one test function.
    QString waitUntilReady();

    TForm1& form() { return *form_; }
    ModalCatcher& boxes() { return *catcher_; }

    // waitUntilReady() has checked that each of them is there.
    template <typename T> T* component(const char* name)
    {
        return form_->findChild<T*>(QString::fromLatin1(name));
    }
    QLabel* Label1() { return component<QLabel>("Label1"); }
    QLineEdit* Edit1() { return component<QLineEdit>("Edit1"); }
    QPushButton* BitBtn1() { return component<QPushButton>("BitBtn1"); }
    UpDown* UpDown1() { return component<UpDown>("UpDown1"); }
    QtPacingTimer* Timer1() { return component<QtPacingTimer>("Timer1"); }

    // Types `text` into the speed field in place of what was there, and presses Start.
    void start(const QString& text);

private:
    std::unique_ptr<ModalCatcher> catcher_;
    std::unique_ptr<TForm1> form_;
};
