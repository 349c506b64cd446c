// A bare Qt window: one QWidget of the program's size with one label. The start-up benchmark
// measures it beside the program, so that what Qt itself costs can be told from what we add.
// With --same-widgets it also holds one of each kind of Qt widget the program's window uses
// (line edit, push button, frame, tool buttons), and nothing of the exercise.

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QWidget>

#include <cstring>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    const bool sameWidgets = argc > 1 && std::strcmp(argv[1], "--same-widgets") == 0;
    QWidget window;
    window.setWindowTitle(sameWidgets ? QStringLiteral("Bare window with the same widgets")
                                      : QStringLiteral("Bare window"));
    window.resize(400, 297);
    QLabel label(QStringLiteral("Скорость"), &window);
    label.setGeometry(22, 11, 48, 13);
    if (sameWidgets) {
        (new QFrame(&window))->setGeometry(8, 40, 385, 249);
        (new QLineEdit(QStringLiteral("3"), &window))->setGeometry(80, 8, 25, 21);
        (new QPushButton(QStringLiteral("Старт"), &window))->setGeometry(304, 8, 81, 25);
        auto* up = new QToolButton(&window);
        up->setArrowType(Qt::UpArrow);
        up->setGeometry(105, 8, 16, 10);
        auto* down = new QToolButton(&window);
        down->setArrowType(Qt::DownArrow);
        down->setGeometry(105, 18, 16, 11);
    }
    window.show();
    return application.exec();
}
