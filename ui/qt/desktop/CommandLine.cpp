#include "CommandLine.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <wayland-client.h>

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace CommandLine {

namespace {

constexpr const char* programName = "ormiquanta";

struct Parser {
    QCommandLineParser parser;
    QCommandLineOption help = parser.addHelpOption();
    QCommandLineOption version = parser.addVersionOption();

    Parser()
    {
        parser.setApplicationDescription(QStringLiteral(
            "A colour-word interference exercise: name aloud the ink of each\n"
            "Russian colour word while a new one replaces it at the pace you pick."));
        // "-platform" is one of Qt's options, not the letters p, l, a, ...
        parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    }
};

QStringList argumentsOf(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

// The value of one of Qt's options ("-platform wayland" or "-platform=wayland"), if given.
QString qtOption(const QStringList& arguments, const QString& name)
{
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if ((argument == name || argument == u'-' + name) && i + 1 < arguments.size())
            return arguments[i + 1];
        for (const QString& form : {name, u'-' + name})
            if (argument.startsWith(form + u'='))
                return argument.mid(form.size() + 1);
    }
    return {};
}

// Whether an X server listens at `display` (":0", "unix:1.0"): a connection to its socket, not
// a whole X connection, which takes Xvfb tens of milliseconds to accept. A display on another
// host is left to Qt to judge.
bool canReachX11(const QString& display)
{
    if (display.isEmpty())
        return false;
    QStringView rest(display);
    if (rest.startsWith(u"unix"))
        rest = rest.mid(4);
    if (!rest.startsWith(u':'))
        return true;
    const QStringView number = rest.mid(1).split(u'.').front();
    bool isNumber = false;
    [[maybe_unused]] const uint displayNumber = number.toUInt(&isNumber);
    if (!isNumber)
        return true;
    const QByteArray path = "/tmp/.X11-unix/X" + number.toLatin1();
    // The X server listens on the abstract socket of that name and on the file itself.
    for (const bool abstract : {true, false}) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path + (abstract ? 1 : 0), path.constData(),
                    std::size_t(path.size()));
        const socklen_t length =
            socklen_t(offsetof(sockaddr_un, sun_path) + (abstract ? 1 : 0) + path.size());
        const int endpoint = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const bool reached =
            ::connect(endpoint, reinterpret_cast<const sockaddr*>(&address), length) == 0;
        ::close(endpoint);
        if (reached)
            return true;
    }
    return false;
}

bool canOpenWayland(const QByteArray& socket)
{
    if (socket.isEmpty())
        return false;
    wl_display* display = wl_display_connect(socket.constData());
    if (!display)
        return false;
    wl_display_disconnect(display);
    return true;
}

} // namespace

std::optional<int> answerInformationOptions(int argc, char** argv)
{
    Parser parser;
    // Qt's own options are unknown here; only whether help or the version is asked matters.
    [[maybe_unused]] const bool understood = parser.parser.parse(argumentsOf(argc, argv));
    const bool helpAll = parser.parser.isSet(QStringLiteral("help-all"));
    if (!parser.parser.isSet(parser.help) && !parser.parser.isSet(parser.version) && !helpAll)
        return std::nullopt;
    // A core application for the usage line's name and the version; it needs no display.
    QCoreApplication application(argc, argv);
    if (helpAll) // the help with Qt's own options, which only Qt can print; it exits with 0
        parser.parser.process(
            {QCoreApplication::arguments().constFirst(), QStringLiteral("--help-all")});
    if (parser.parser.isSet(parser.help))
        std::fputs(qPrintable(parser.parser.helpText()), stdout);
    else
        std::printf("%s %s\n", programName, qPrintable(QCoreApplication::applicationVersion()));
    return 0;
}

std::optional<int> checkDisplay(int argc, char** argv)
{
    const QStringList arguments = argumentsOf(argc, argv);
    QString platform = qtOption(arguments, QStringLiteral("-platform"));
    if (platform.isEmpty())
        platform = qEnvironmentVariable("QT_QPA_PLATFORM");
    // Only the platforms that show windows on a display server are checked; Qt may be asked
    // for a list of them, and one that opens is enough.
    const QStringList tried = platform.isEmpty()
                                  ? QStringList{QStringLiteral("xcb"), QStringLiteral("wayland")}
                                  : platform.split(u';');
    for (const QString& name : tried) {
        if (name.startsWith(QLatin1String("xcb"))) {
            QString display = qtOption(arguments, QStringLiteral("-display"));
            if (display.isEmpty())
                display = qEnvironmentVariable("DISPLAY");
            if (canReachX11(display))
                return std::nullopt;
        } else if (name.startsWith(QLatin1String("wayland"))) {
            if (canOpenWayland(qgetenv("WAYLAND_DISPLAY")))
                return std::nullopt;
        } else {
            return std::nullopt; // offscreen, VNC, a framebuffer: Qt's to judge
        }
    }
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        std::fprintf(stderr,
                     "%s: no display to show the window on: neither DISPLAY nor "
                     "WAYLAND_DISPLAY is set\n",
                     programName);
    else
        std::fprintf(stderr, "%s: cannot open the display (DISPLAY=%s, WAYLAND_DISPLAY=%s)\n",
                     programName, qgetenv("DISPLAY").constData(),
                     qgetenv("WAYLAND_DISPLAY").constData());
    return 1;
}

std::optional<int> rejectOtherArguments(const QStringList& arguments)
{
    Parser parser;
    QString error;
    if (!parser.parser.parse(arguments))
        error = parser.parser.errorText();
    else if (!parser.parser.positionalArguments().isEmpty())
        error = QStringLiteral("unexpected argument '%1'.")
                    .arg(parser.parser.positionalArguments().constFirst());
    if (error.isEmpty())
        return std::nullopt;
    std::fprintf(stderr, "%s: %s Try '%s --help'.\n", programName, qPrintable(error), programName);
    return 2;
}

} // namespace CommandLine
