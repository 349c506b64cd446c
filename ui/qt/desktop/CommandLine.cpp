#include "CommandLine.h"

#include "Messages.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <QFile>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace CommandLine {

namespace {

// The command's name: the program's, in lower case.
const QByteArray programNameText =
    QByteArray(core::applicationTitle.data(), qsizetype(core::applicationTitle.size())).toLower();
const char* const programName = programNameText.constData();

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

// Whether a server listens on the Unix socket at `path`, or on the abstract socket of that name:
// a connection, no more, which a server accepts at once.
bool listens(const QByteArray& path, bool abstract)
{
    sockaddr_un address{};
    const std::size_t offset = abstract ? 1 : 0;
    if (path.isEmpty() || std::size_t(path.size()) + offset >= sizeof address.sun_path)
        return false;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path + offset, path.constData(), std::size_t(path.size()));
    const auto length =
        socklen_t(offsetof(sockaddr_un, sun_path) + offset + std::size_t(path.size()));
    const int endpoint = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (endpoint < 0)
        return false;
    const bool reached =
        ::connect(endpoint, reinterpret_cast<const sockaddr*>(&address), length) == 0;
    ::close(endpoint);
    return reached;
}

bool canReach(const DisplaySocket& socket, bool alsoAbstract)
{
    switch (socket.kind) {
    case DisplaySocket::Kind::None:
        return false;
    case DisplaySocket::Kind::Elsewhere:
        return true;
    case DisplaySocket::Kind::Local:
        return (alsoAbstract && listens(socket.path, true)) || listens(socket.path, false);
    }
    return false;
}

// A connected socket handed over in WAYLAND_SOCKET, as a compositor starts its helpers. Only
// looked at: the one connection it carries is Qt's to make.
bool isHandedOverSocket(const QByteArray& variable)
{
    bool isNumber = false;
    const int descriptor = variable.toInt(&isNumber);
    struct stat status {};
    return isNumber && descriptor >= 0 && ::fstat(descriptor, &status) == 0 &&
           S_ISSOCK(status.st_mode);
}

} // namespace

DisplaySocket x11Socket(const QString& display)
{
    QStringView rest(display);
    if (rest.startsWith(u"unix:"))
        rest = rest.mid(4);
    if (!rest.contains(u':'))
        return {};
    if (!rest.startsWith(u':'))
        return {DisplaySocket::Kind::Elsewhere, {}}; // another host: Qt's to judge
    const QStringView number = rest.mid(1).split(u'.').front();
    bool isNumber = false;
    [[maybe_unused]] const uint displayNumber = number.toUInt(&isNumber);
    if (!isNumber ||
        !std::all_of(number.begin(), number.end(), [](QChar c) { return c.isDigit(); }))
        return {};
    return {DisplaySocket::Kind::Local, "/tmp/.X11-unix/X" + number.toLatin1()};
}

DisplaySocket waylandSocket(const QString& display, const QString& runtimeDirectory)
{
    const QString name = display.isEmpty() ? QStringLiteral("wayland-0") : display;
    if (name.startsWith(u'/'))
        return {DisplaySocket::Kind::Local, QFile::encodeName(name)};
    if (runtimeDirectory.isEmpty())
        return {};
    return {DisplaySocket::Kind::Local, QFile::encodeName(runtimeDirectory + u'/' + name)};
}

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
            // The X server listens on the abstract socket of that name and on the file itself.
            if (canReach(x11Socket(display), true))
                return std::nullopt;
        } else if (name.startsWith(QLatin1String("wayland"))) {
            // A socket handed over comes first, as libwayland takes it whatever name is set.
            if (qEnvironmentVariableIsSet("WAYLAND_SOCKET")) {
                if (isHandedOverSocket(qgetenv("WAYLAND_SOCKET")))
                    return std::nullopt;
            } else if (canReach(waylandSocket(qEnvironmentVariable("WAYLAND_DISPLAY"),
                                              qEnvironmentVariable("XDG_RUNTIME_DIR")),
                                false)) {
                return std::nullopt;
            }
        } else {
            return std::nullopt; // offscreen, VNC, a framebuffer: Qt's to judge
        }
    }
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
        !qEnvironmentVariableIsSet("WAYLAND_SOCKET"))
        std::fprintf(stderr,
                     "%s: no display to show the window on: neither DISPLAY nor "
                     "WAYLAND_DISPLAY is set\n",
                     programName);
    else if (qEnvironmentVariableIsSet("WAYLAND_SOCKET"))
        std::fprintf(stderr, "%s: cannot open the display (DISPLAY=%s, WAYLAND_SOCKET=%s)\n",
                     programName, qgetenv("DISPLAY").constData(),
                     qgetenv("WAYLAND_SOCKET").constData());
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
