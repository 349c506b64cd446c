/*
 * Checks how CommandLine reads display names against tables of expected kinds and paths, and
 * checks compositorDrawsFrames() against a small Wayland server run inside the test. For the
 * latter, the server advertises the row's globals from its own thread, while the test thread is
 * the client at the other end of a socket pair. The main function is the one without a GUI, so the
 * tests run with no window system.
 */
#include "CommandLine.h"
#include "CompositorFrames.h"

#include <QTest>

#include <wayland-client.h>
#include <wayland-server.h>

#include <atomic>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

// Lets a test data column hold the kind. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(CommandLine::DisplaySocket::Kind)

namespace {

// A compositor in this process, on one end of a socket pair, offering the globals named: only
// their names matter to the client asking.
class InProcessCompositor {
public:
    explicit InProcessCompositor(const QStringList& globals)
        : display_(wl_display_create())
    {
        for (const QString& name : globals) {
            names_.push_back(name.toLatin1());
            // The interface holds a bare pointer to the name. It stays good while names_ grows,
            // because moving a QByteArray leaves its characters where they are on the heap.
            // Version 1 with no requests or events is enough for a global that is only advertised.
            interfaces_.push_back(
                wl_interface{names_.back().constData(), 1, 0, nullptr, 0, nullptr});
        }
        // libwayland keeps the address of each interface, so the globals are made in a second
        // loop, once interfaces_ has stopped growing and no longer moves its elements.
        for (const wl_interface& interface : interfaces_)
            wl_global_create(display_, &interface, 1, nullptr, &bindNothing);
        int ends[2];
        ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends);
        wl_client_create(display_, ends[0]);
        clientEnd_ = ends[1];
        // The thread starts last, when the display, its globals and the client are in place. From
        // here until the destructor has joined it, only this thread touches display_.
        serving_ = std::thread([this] {
            wl_event_loop* loop = wl_display_get_event_loop(display_);
            while (!stop_) {
                // Waits at most 10 milliseconds, so that the loop looks at stop_ again even when
                // the client is silent. Replies are queued until the flush sends them.
                wl_event_loop_dispatch(loop, 10);
                wl_display_flush_clients(display_);
            }
        });
    }
    ~InProcessCompositor()
    {
        // The thread uses the display's event loop until it ends, so it is joined before anything
        // is destroyed. The clients go first, as wl_display_destroy() does not destroy them.
        stop_ = true;
        serving_.join();
        wl_display_destroy_clients(display_);
        wl_display_destroy(display_);
    }

    // The client's end of the connection; the client owns it from then on.
    int takeClientEnd() { return std::exchange(clientEnd_, -1); }

private:
    static void bindNothing(wl_client*, void*, uint32_t, uint32_t) {}

    wl_display* display_;
    std::vector<QByteArray> names_;
    std::vector<wl_interface> interfaces_;
    int clientEnd_ = -1;
    std::atomic<bool> stop_ = false;
    std::thread serving_;
};

void countGlobal(void* data, wl_registry*, uint32_t, const char*, uint32_t)
{
    ++*static_cast<int*>(data);
}
// libwayland aborts when an event has no handler in its listener, so removal gets one, though no
// global is removed here.
void ignoreRemoval(void*, wl_registry*, uint32_t)
{
}
constexpr wl_registry_listener countingListener{&countGlobal, &ignoreRemoval};

} // namespace

// How the display check reads the names of X11 and Wayland displays, and how the frames probe
// reads a compositor's globals.
class DisplayProbeTest : public QObject {
    Q_OBJECT

private slots:
    void x11Names_data();
    void x11Names();
    void waylandNames_data();
    void waylandNames();
    void compositorFrames_data();
    void compositorFrames();
};

using Kind = CommandLine::DisplaySocket::Kind;

void DisplayProbeTest::x11Names_data()
{
    QTest::addColumn<QString>("display");
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QByteArray>("path");

    QTest::newRow(":0") << ":0" << Kind::Local << QByteArray("/tmp/.X11-unix/X0");
    // The screen number after the dot plays no part in the path: display 12, screen 1 gives X12.
    QTest::newRow(":12.1") << ":12.1" << Kind::Local << QByteArray("/tmp/.X11-unix/X12");
    QTest::newRow("unix:1.0") << "unix:1.0" << Kind::Local << QByteArray("/tmp/.X11-unix/X1");
    QTest::newRow("host:0") << "host:0" << Kind::Elsewhere << QByteArray();
    QTest::newRow("host:0.0") << "example.org:0.0" << Kind::Elsewhere << QByteArray();
    // With no plain number right after the colon there is no display to look for, and even a space
    // before the digit counts as that.
    QTest::newRow(":x") << ":x" << Kind::None << QByteArray();
    QTest::newRow(":") << ":" << Kind::None << QByteArray();
    QTest::newRow(": 1") << ": 1" << Kind::None << QByteArray();
    QTest::newRow("no colon") << "0" << Kind::None << QByteArray();
    QTest::newRow("empty") << "" << Kind::None << QByteArray();
}

void DisplayProbeTest::x11Names()
{
    QFETCH(QString, display);
    QFETCH(Kind, kind);
    QFETCH(QByteArray, path);

    const CommandLine::DisplaySocket socket = CommandLine::x11Socket(display);
    QCOMPARE(socket.kind, kind);
    QCOMPARE(socket.path, path);
}

void DisplayProbeTest::waylandNames_data()
{
    QTest::addColumn<QString>("display");
    QTest::addColumn<QString>("runtimeDirectory");
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QByteArray>("path");

    QTest::newRow("a name") << "wayland-1"
                            << "/run/user/1000" << Kind::Local
                            << QByteArray("/run/user/1000/wayland-1");
    QTest::newRow("no name") << ""
                             << "/run/user/1000" << Kind::Local
                             << QByteArray("/run/user/1000/wayland-0");
    QTest::newRow("an absolute path")
        << "/tmp/compositor/socket"
        << "/run/user/1000" << Kind::Local << QByteArray("/tmp/compositor/socket");
    // An absolute path needs no directory, while the plain name in the next row cannot be placed
    // without one.
    QTest::newRow("a path, no runtime directory")
        << "/tmp/compositor/socket"
        << "" << Kind::Local << QByteArray("/tmp/compositor/socket");
    QTest::newRow("a name, no runtime directory") << "wayland-0"
                                                  << "" << Kind::None << QByteArray();
    QTest::newRow("Cyrillic") << "дисплей"
                              << "/run/user/0" << Kind::Local
                              << QString::fromUtf8("/run/user/0/дисплей").toUtf8();
}

void DisplayProbeTest::waylandNames()
{
    QFETCH(QString, display);
    QFETCH(QString, runtimeDirectory);
    QFETCH(Kind, kind);
    QFETCH(QByteArray, path);

    const CommandLine::DisplaySocket socket = CommandLine::waylandSocket(display, runtimeDirectory);
    QCOMPARE(socket.kind, kind);
    QCOMPARE(socket.path, path);
}

void DisplayProbeTest::compositorFrames_data()
{
    QTest::addColumn<QStringList>("globals");
    QTest::addColumn<bool>("drawsFrames");

    const QString compositor = QStringLiteral("wl_compositor");
    const QString shell = QStringLiteral("xdg_wm_base");
    QTest::newRow("no decoration manager") << QStringList{compositor, shell} << false;
    QTest::newRow("zxdg_decoration_manager_v1")
        << QStringList{compositor, shell, "zxdg_decoration_manager_v1"} << true;
    QTest::newRow("KDE's server-decoration manager")
        << QStringList{compositor, "org_kde_kwin_server_decoration_manager", shell} << true;
    QTest::newRow("both") << QStringList{"org_kde_kwin_server_decoration_manager",
                                         "zxdg_decoration_manager_v1"}
                          << true;
    // The name has to match whole: the trailing 2 makes it another interface.
    QTest::newRow("a name that only begins like one")
        << QStringList{compositor, "zxdg_decoration_manager_v12"} << false;
    QTest::newRow("no globals at all") << QStringList{} << false;
}

void DisplayProbeTest::compositorFrames()
{
    QFETCH(QStringList, globals);
    QFETCH(bool, drawsFrames);

    InProcessCompositor server(globals);
    wl_display* connection = wl_display_connect_to_fd(server.takeClientEnd());
    QVERIFY(connection);
    // A registry of the connection's own, as Qt holds one: its events are the connection's
    // to dispatch, and the probe must leave them there.
    int seenByTheOwner = 0;
    wl_registry* ownersRegistry = wl_display_get_registry(connection);
    wl_registry_add_listener(ownersRegistry, &countingListener, &seenByTheOwner);

    QCOMPARE(compositorDrawsFrames(connection), drawsFrames);
    QCOMPARE(seenByTheOwner, 0);
    // The roundtrip dispatches the default queue, where the owner's events were left, so the count
    // goes from 0 to the number of globals, 2 for the row with both managers. A negative result
    // would mean that the connection failed.
    QVERIFY(wl_display_roundtrip(connection) >= 0);
    QCOMPARE(seenByTheOwner, int(globals.size()));
    wl_registry_destroy(ownersRegistry);
    wl_display_disconnect(connection);
}

QTEST_GUILESS_MAIN(DisplayProbeTest)
#include "DisplayProbeTest.moc"
