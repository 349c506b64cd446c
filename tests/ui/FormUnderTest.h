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
    FormUnderTest();

    TForm1& form() { return *form_; }
    ModalCatcher& boxes() { return *catcher_; }

    template <typename T> T* component(const char* name)
    {
        auto* found = form_->findChild<T*>(QString::fromLatin1(name));
        Q_ASSERT(found);
        return found;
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
