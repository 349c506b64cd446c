/*
 * Shows a failure in the error box, returning once it is dismissed.
 */
#include "FailureHandling.h"

#include "MessageDialog.h"

#include <QApplication>

void showErrorBox(const shell::ErrorMessage& message)
{
    MessageDialog::showError(message, QApplication::activeWindow());
}
