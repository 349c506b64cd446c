#pragma once

#include <QAccessibleInterface>

// What screen readers are told of the program's widgets where Qt alone would tell them wrong:
// the main window is a frame window with its caption (not an unnamed filler), the sunken box
// around the word a panel (not a top-level frame), a message box a dialog and the error box an
// alert, each with its text as a label that is read out, and the speed field and spinner spin
// values. Installed once with QAccessible::installFactory.
QAccessibleInterface* createAccessibleInterface(const QString& className, QObject* object);
