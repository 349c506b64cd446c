#pragma once

#include <QApplication>

// The program's application object: named after the program, with its icon, its screen-reader
// support for the spinner and its clean end on a termination signal. Failures are caught where
// they happen, in each handler (runHandler), never on their way through Qt.
class Application final : public QApplication {
    Q_OBJECT

public:
    Application(int& argc, char** argv);

    // The program's name, version and desktop entry; needs no application object yet.
    static void describe();

    // Call before constructing: picks Qt's own event dispatcher over glib's, since glib waits in
    // whole milliseconds and the words are to come on time to the millisecond. An explicit
    // QT_NO_GLIB in the environment is left as it is.
    static void useQtEventDispatcher();
};
