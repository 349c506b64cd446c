#include "InputSpeedField.h"

#include "Dom.h"
#include "Utf16.h"

InputSpeedField::InputSpeedField(emscripten::val input)
    : input_(std::move(input))
{
}

std::string InputSpeedField::text() const
{
    // Read as UTF-16, every code unit as typed: a lone surrogate becomes U+FFFD in the
    // shared conversion, not whatever a browser's own encoder makes of it.
    return shell::toUtf8(web::dom::utf16(input_["value"]));
}
