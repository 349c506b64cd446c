#pragma once

#include <QByteArray>
#include <QStringList>

#include <optional>

// The program's command line. It takes no arguments of its own but --help and --version; Qt's
// own options (-platform, -display, ...) are Qt's. Each step returns the exit code to end with,
// or nothing to go on.
namespace CommandLine {

// --help or --version: printed before any window or display is needed.
std::optional<int> answerInformationOptions(int argc, char** argv);

// Where no display can be opened for the platform Qt would use, one line that says so, exit 1,
// instead of Qt's abort with its advice to reinstall the program.
std::optional<int> checkDisplay(int argc, char** argv);

// Once the application object has taken Qt's own options: anything left is an error.
std::optional<int> rejectOtherArguments(const QStringList& arguments);

// Where the display check looks for a display server, read from the display's name.
struct DisplaySocket {
    enum class Kind {
        None,      // no server can be there: no name, or not one that names a socket
        Local,     // listening, if at all, on the Unix socket at `path`
        Elsewhere, // on another host: Qt's to judge
    };
    Kind kind = Kind::None;
    QByteArray path;
};

// An X11 display (":0", "unix:1.0", "host:0"): its socket in /tmp/.X11-unix.
DisplaySocket x11Socket(const QString& display);

// A Wayland display as libwayland reads WAYLAND_DISPLAY: a name in the runtime directory, or an
// absolute path; no name is "wayland-0".
DisplaySocket waylandSocket(const QString& display, const QString& runtimeDirectory);

} // namespace CommandLine
