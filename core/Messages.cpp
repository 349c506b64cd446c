#include "Messages.h"

namespace core {

std::string instructionMessage(std::string_view lineBreak)
{
    std::string text;
    for (const std::string_view line : instructionLines) {
        text += line;
        text += lineBreak;
    }
    return text;
}

std::string errorBoxText(std::string_view failureMessage)
{
    std::string text(failureMessage);
    // In UTF-8 every byte of a non-ASCII character is above '.', as is the character's own code,
    // so looking at the last byte gives the same answer as looking at the last character.
    if (!text.empty() && static_cast<unsigned char>(text.back()) > '.')
        text += '.';
    return text;
}

} // namespace core
