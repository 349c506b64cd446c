/*
 * Notes and answers modal message boxes by polling. The timer also fires inside a box's own event
 * loop, so poll() can record the box in boxes_ and then close it while the call that opened it is
 * still blocked.
 */
#include "ModalCatcher.h"

#include "MessageDialog.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>

ModalCatcher::ModalCatcher(QObject* parent)
    : QObject(parent)
{
    connect(&poller_, &QTimer::timeout, this, &ModalCatcher::poll);
    poller_.start(5);
}

void ModalCatcher::poll()
{
    auto* dialog = qobject_cast<MessageDialog*>(QApplication::activeModalWidget());
    if (!dialog || dialog == current_ || !dialog->isVisible())
        return;
    // Set before whileOpen runs, since that may spin an event loop and let poll() in again; the
    // same box is then skipped.
    current_ = dialog;

    Box box;
    box.title = dialog->windowTitle();
    box.text = dialog->text();
    box.hasIcon = dialog->findChild<QLabel*>(QStringLiteral("messageIcon")) != nullptr;
    auto* ok = dialog->findChild<QPushButton*>(QStringLiteral("okButton"));
    box.okIsDefault = ok->isDefault();
    box.geometry = dialog->frameGeometry();
    box.screen = dialog->screen()->availableGeometry();
    box.okVisible = box.screen.contains(QRect(ok->mapToGlobal(QPoint(0, 0)), ok->size()));
    boxes_.push_back(box);

    if (whileOpen)
        whileOpen(*dialog);
    else
        dialog->accept();
}

bool ModalCatcher::waitForBoxes(std::size_t count, int timeoutMs)
{
    return QTest::qWaitFor([&] { return boxes_.size() >= count; }, timeoutMs);
}
