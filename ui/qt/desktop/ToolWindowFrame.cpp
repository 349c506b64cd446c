#include "ToolWindowFrame.h"

#include "CaptionBar.h"
#include "CompositorFrames.h"

#include <QApplication>
#include <QLayout>
#include <QShortcut>
#include <QWidget>
#include <qpa/qplatformnativeinterface.h>

#include <xcb/xcb.h>

#include <array>
#include <cstdlib>

namespace {

constexpr Qt::WindowStates stretchedStates = Qt::WindowMaximized | Qt::WindowFullScreen;

ToolWindowFrame::Desktop preparedDesktop;

bool onWayland()
{
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

// Qt's own connection to the compositor. Asking on it, not on one of our own, also works where
// the program was handed a connected socket (WAYLAND_SOCKET), which only one connection can use.
wl_display* qtWaylandConnection()
{
    QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
    return native ? static_cast<wl_display*>(native->nativeResourceForIntegration("wl_display"))
                  : nullptr;
}

xcb_atom_t internAtom(xcb_connection_t* connection, const char* name)
{
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(connection, 0, static_cast<uint16_t>(qstrlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    xcb_atom_t atom = XCB_ATOM_NONE;
    if (reply)
        atom = reply->atom;
    std::free(reply);
    return atom;
}

// Keeps a dialog out of the taskbar on X11: it belongs to the main window's entry. Qt merges
// the states it sets itself into this list when it maps the window.
void skipTaskbar(QWidget* dialog)
{
    // Only on X11 itself: other platforms (offscreen with GLX) may answer with no connection.
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    if (QGuiApplication::platformName() != QLatin1String("xcb") || !x11 || !x11->connection())
        return;
    xcb_connection_t* connection = x11->connection();
    const std::array states{internAtom(connection, "_NET_WM_STATE_SKIP_TASKBAR"),
                            internAtom(connection, "_NET_WM_STATE_SKIP_PAGER")};
    xcb_change_property(connection, XCB_PROP_MODE_APPEND,
                        static_cast<xcb_window_t>(dialog->winId()),
                        internAtom(connection, "_NET_WM_STATE"), XCB_ATOM_ATOM, 32,
                        static_cast<uint32_t>(states.size()), states.data());
    xcb_flush(connection);
}

} // namespace

ToolWindowFrame::ToolWindowFrame(QWidget* window)
    : QObject(window)
    , window_(window)
{
}

void ToolWindowFrame::prepare()
{
    Desktop desktop;
    if (onWayland()) {
        desktop.remapsRefusedStates = true;
        desktop.drawsOwnCaption = !compositorDrawsFrames(qtWaylandConnection());
    }
    prepare(desktop);
}

void ToolWindowFrame::prepare(const Desktop& desktop)
{
    preparedDesktop = desktop;
    // Read by Qt when it creates the first window.
    if (desktop.drawsOwnCaption)
        qputenv("QT_WAYLAND_DISABLE_WINDOWDECORATION", "1");
}

const ToolWindowFrame::Desktop& ToolWindowFrame::desktop()
{
    return preparedDesktop;
}

void ToolWindowFrame::apply(QWidget* window)
{
    window->setWindowFlags((window->windowFlags() & Qt::WindowType_Mask) | Qt::CustomizeWindowHint |
                           Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // The taskbar names the program, not the window's longer caption.
    window->setWindowIconText(QApplication::applicationName());
    if (drawsOwnCaption())
        addOwnCaption(window);
    window->installEventFilter(new ToolWindowFrame(window));
}

void ToolWindowFrame::addOwnCaption(QWidget* window)
{
    auto* caption = new CaptionBar(window);
    // The desktop's close keystroke, which a compositor that draws no frames may not offer.
    auto* closeKey = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_F4), window);
    QObject::connect(closeKey, &QShortcut::activated, window, &QWidget::close);
    if (QLayout* layout = window->layout()) {
        layout->setMenuBar(caption);
        return;
    }
    // A window laid out by hand: its client area moves down below the caption, unchanged, and
    // the window grows by the caption's height.
    const int height = caption->sizeHint().height();
    for (QWidget* child : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (child != caption && !child->isWindow())
            child->move(child->pos() + QPoint(0, height));
    caption->setGeometry(0, 0, window->width(), height);
    window->setFixedSize(window->width(), window->height() + height);
}

// Installed on window_ alone (apply()).
bool ToolWindowFrame::eventFilter(QObject* /*watched*/, QEvent* event)
{
    if (event->type() == QEvent::WindowStateChange && (window_->windowState() & stretchedStates)) {
        // Refused: the layout is fixed to the pixel.
        if (desktop().remapsRefusedStates)
            QMetaObject::invokeMethod(this, &ToolWindowFrame::remap, Qt::QueuedConnection);
        else
            QMetaObject::invokeMethod(this, &ToolWindowFrame::restoreNormalState,
                                      Qt::QueuedConnection);
    } else if (event->type() == QEvent::Show && !event->spontaneous() &&
               window_->windowType() == Qt::Dialog) {
        skipTaskbar(window_);
    }
    return false;
}

void ToolWindowFrame::restoreNormalState()
{
    window_->setWindowState(window_->windowState() & ~stretchedStates);
}

void ToolWindowFrame::remap()
{
    // A Wayland compositor may hold a window it has maximised to the maximised size from its
    // next frame on, and Weston ends the program over a frame of any other size; asking for the
    // normal state back is not enough there, as it only counts once such a frame has come. A new
    // surface starts in the normal state, where the compositor places it, before that frame.
    if (!(window_->windowState() & stretchedStates))
        return;
    window_->setWindowState(window_->windowState() & ~stretchedStates);
    window_->hide();
    window_->show();
}
