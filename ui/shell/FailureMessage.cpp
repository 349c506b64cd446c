/*
 * Turns a caught exception into the error box's text and, for a conversion failure, the place of
 * the quoted input in it.
 */
#include "FailureMessage.h"

#include "IntegerConversion.h"
#include "Messages.h"
#include "Utf16.h"

namespace shell {

namespace {

ErrorMessage conversionMessage(const core::ConversionError& failure)
{
    ErrorMessage message;
    message.text = toUtf16(core::errorBoxText(failure.message()));
    message.quotedStart = utf16Length(core::ConversionError::quoteBefore);
    message.quotedLength = utf16Length(failure.text());
    return message;
}

} // namespace

ErrorMessage errorMessageFor(const std::exception_ptr& failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const core::ConversionError& conversion) {
        // Building the full message can itself throw, and the catch clauses below do not cover a
        // throw from this one. The fallback leaves the quoted range at zero.
        try {
            return conversionMessage(conversion);
        } catch (...) {
            return {toUtf16(core::errorBoxText(conversion.what()))};
        }
    } catch (const std::exception& other) {
        return {toUtf16(core::errorBoxText(other.what()))};
    } catch (...) {
        return {toUtf16(core::errorBoxText("Unknown failure"))};
    }
}

} // namespace shell
