#pragma once

#include <QObject>

class QWidget;

// Gives a window laid out to the pixel the border of a small tool window on any desktop: a
// caption with a close button only, a fixed size, and no maximised or full-screen state, whatever
// the window manager or compositor offers. The window keeps its taskbar entry, named with the
// application's title; a dialog gets none of its own.
class ToolWindowFrame final : public QObject {
    Q_OBJECT

public:
    // Call once the window has its contents and its size, before it is first shown.
    static void apply(QWidget* window);

    // True where the program draws its captions itself: on a Wayland compositor that leaves the
    // frames to each program. Qt's own frame would offer maximise and minimise there.
    static bool drawsOwnCaption();

    // The caption and the close keystroke that apply() gives a window where the program draws
    // its captions: above the client area, which keeps its size.
    static void addOwnCaption(QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit ToolWindowFrame(QWidget* window);

    void restoreNormalState();
    void remap();

    QWidget* window_;
};
