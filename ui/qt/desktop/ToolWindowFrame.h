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
    // What the desktop does with a window's frame, as far as the program must know.
    struct Desktop {
        // A Wayland compositor that leaves the frames to each program: the program draws its
        // captions itself, as Qt's own frame would offer maximise and minimise.
        bool drawsOwnCaption = false;
        // Wayland: a refused maximised or full-screen state is put back by mapping the window
        // afresh (see remap()); elsewhere by asking for the normal state.
        bool remapsRefusedStates = false;
    };

    // A start-up step, once the application object exists and before the first window: asks the
    // platform and, on Wayland, the compositor (on Qt's own connection, however it was handed
    // over), and where the program draws its captions turns Qt's own frames off.
    static void prepare();
    // The same with the desktop given, for tests on a platform that has none of these.
    static void prepare(const Desktop& desktop);
    static const Desktop& desktop();

    // Call once the window has its contents and its size, before it is first shown.
    static void apply(QWidget* window);

    static bool drawsOwnCaption() { return desktop().drawsOwnCaption; }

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
