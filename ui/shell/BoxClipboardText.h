#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace shell {

// What Ctrl+C (or Ctrl+Insert) in a message box puts on the clipboard, as Windows' own message
// boxes have it, so that a user can paste a box into a mail: the title, the text and the
// buttons, each between lines of dashes, every button followed by three spaces, each line ended
// by `lineBreak`. The text goes in whole, as it was given, whatever its length.
std::u16string boxClipboardText(std::u16string_view title, std::u16string_view text,
                                std::initializer_list<std::u16string_view> buttons,
                                std::u16string_view lineBreak);

} // namespace shell
