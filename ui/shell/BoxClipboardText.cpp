/*
 * Builds the clipboard text of a message box in one string, appending each line followed by the
 * caller's line break.
 */
#include "BoxClipboardText.h"

namespace shell {

std::u16string boxClipboardText(std::u16string_view title, std::u16string_view text,
                                std::initializer_list<std::u16string_view> buttons,
                                std::u16string_view lineBreak)
{
    constexpr std::u16string_view dashes = u"---------------------------";
    std::u16string copied;
    // The 64 leaves room for the three line breaks not counted here and for the buttons; longer
    // ones only cost a reallocation.
    copied.reserve(title.size() + text.size() + 4 * (dashes.size() + lineBreak.size()) + 64);
    const auto line = [&](std::u16string_view content) {
        copied += content;
        copied += lineBreak;
    };
    line(dashes);
    line(title);
    line(dashes);
    line(text);
    line(dashes);
    for (const std::u16string_view button : buttons) {
        copied += button;
        copied += u"   ";
    }
    copied += lineBreak;
    line(dashes);
    return copied;
}

} // namespace shell
