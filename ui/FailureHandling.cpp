#include "FailureHandling.h"

#include "IntegerConversion.h"
#include "MessageDialog.h"

#include <QApplication>

#include <cstdio>

namespace {

// `quotedStart` and `quotedLength` mark text from outside within the message.
void showFailure(const QString& message, qsizetype quotedStart = 0,
                 qsizetype quotedLength = 0) noexcept
{
    try {
        MessageDialog::showError(message, QApplication::activeWindow(), quotedStart, quotedLength);
    } catch (...) {
        // Showing the box failed too (out of memory, most likely): say it where we still can.
        std::fputs("Ormiquanta: a failure could not be shown\n", stderr);
    }
}

} // namespace

void reportFailure(const std::exception& failure) noexcept
{
    // A speed text is quoted whole, every character of it; what() would end at a NUL in it.
    if (const auto* conversion = dynamic_cast<const core::ConversionError*>(&failure)) {
        try {
            const QString before =
                QString::fromUtf8(core::ConversionError::quoteBefore.data(),
                                  qsizetype(core::ConversionError::quoteBefore.size()));
            const std::string message = conversion->message();
            showFailure(
                QString::fromUtf8(message.data(), qsizetype(message.size())), before.size(),
                QString::fromUtf8(conversion->text().data(), qsizetype(conversion->text().size()))
                    .size());
            return;
        } catch (...) {
            // Out of memory for the message: fall back to what() below.
        }
    }
    showFailure(QString::fromUtf8(failure.what()));
}

void reportUnknownFailure() noexcept
{
    showFailure(QStringLiteral("Unknown failure"));
}
