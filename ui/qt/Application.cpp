#include "Application.h"

#include "QtConversions.h"

#include "AccessibleFactory.h"
#include "Messages.h"
#include "TerminationSignals.h"
#include "ToolWindowFrame.h"

#include <QAccessible>
#include <QIcon>
#include <QImageReader>
#include <QPixmap>

static void initResources()
{
    Q_INIT_RESOURCE(ormiquanta);
}

void Application::describe()
{
    // The name, not the display name: Qt would append a display name to every window's caption.
    setApplicationName(qtString(core::applicationTitle));
    setApplicationVersion(QStringLiteral(ORMIQUANTA_VERSION));
    setDesktopFileName(QStringLiteral(ORMIQUANTA_APP_ID));
}

Application::Application(int& argc, char** argv)
    : QApplication(argc, argv)
{
    initResources();
    describe();
    // Read as PNG, and only as PNG: left to guess, Qt loads every image plugin to ask it.
    QIcon icon;
    for (const QString& image : {QStringLiteral(":/icons/ormiquanta-16.png"),
                                 QStringLiteral(":/icons/ormiquanta-32.png")}) {
        QImageReader reader(image, "png");
        reader.setAutoDetectImageFormat(false);
        icon.addPixmap(QPixmap::fromImage(reader.read()));
    }
    setWindowIcon(icon);

    QAccessible::installFactory(&createAccessibleInterface);
    new TerminationSignals(this);
    // Before the first window: whether the program draws its own captions on this desktop.
    ToolWindowFrame::prepare();
}

void Application::useQtEventDispatcher()
{
    if (!qEnvironmentVariableIsSet("QT_NO_GLIB"))
        qputenv("QT_NO_GLIB", "1");
}
