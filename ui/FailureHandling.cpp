#include "FailureHandling.h"

#include "MessageDialog.h"

#include <QApplication>

#include <cstdio>

namespace {

void showFailure(const QString& message) noexcept
{
    try {
        MessageDialog::showError(message, QApplication::activeWindow());
    } catch (...) {
        // Showing the box failed too (out of memory, most likely): say it where we still can.
        std::fputs("Ormiquanta: a failure could not be shown\n", stderr);
    }
}

} // namespace

void reportFailure(const std::exception& failure) noexcept
{
    showFailure(QString::fromUtf8(failure.what()));
}

void reportUnknownFailure() noexcept
{
    showFailure(QStringLiteral("Unknown failure"));
}
