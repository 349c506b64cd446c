#pragma once

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QTimer>

#include <functional>
#include <vector>

class MessageDialog;

// Watches for the program's modal message boxes while a test runs, notes what each one showed
// and dismisses it, so that a test can go on past a box that would otherwise wait for a user.
class ModalCatcher final : public QObject {
    Q_OBJECT

public:
    struct Box {
        QString title;
        QString text;
        bool hasIcon = false;
        bool okIsDefault = false;
        QRect geometry;
        QRect screen;
        bool okVisible = false;
    };

    explicit ModalCatcher(QObject* parent = nullptr);

    // Called while the box is still open; the default dismisses it at once.
    std::function<void(MessageDialog&)> whileOpen;

    const std::vector<Box>& boxes() const { return boxes_; }
    // Waits up to `timeoutMs` for at least `count` boxes to have been caught.
    bool waitForBoxes(std::size_t count, int timeoutMs = 5000);

private:
    void poll();

    QTimer poller_;
    std::vector<Box> boxes_;
    QPointer<MessageDialog> current_; // null again once that box is gone
};
