#pragma once

#include <QApplication>

// The program's application object: named after the program, with its icon, and with a last
// line of defence that reports a failure escaping any event handler instead of ending the run.
class Application final : public QApplication {
    Q_OBJECT

public:
    Application(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};
