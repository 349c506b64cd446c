#pragma once

#include <QWidget>

class QToolButton;

// The caption a window draws itself where the compositor draws no frames: the window's title
// and a close button, nothing that maximises or minimises. Dragging it moves the window.
class CaptionBar final : public QWidget {
    Q_OBJECT

public:
    explicit CaptionBar(QWidget* window);

    QSize sizeHint() const override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QToolButton* closeButton_;
};
