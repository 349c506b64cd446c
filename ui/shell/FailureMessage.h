#pragma once

#include "Messages.h"

#include <cstddef>
#include <cstdio>
#include <exception>
#include <string>
#include <utility>

namespace shell {

// What the error box shows for a failure: the message with the full-stop rule applied, and
// where in it the text quoted from outside (what the user typed) stands, if anywhere.
struct ErrorMessage {
    std::u16string text;
    std::size_t quotedStart = 0;
    std::size_t quotedLength = 0;
};

// The error box's message for the failure `failure` holds. A speed text is quoted whole,
// every character of it (what() would end at a NUL in it); should memory run short for that,
// the message falls back to what(). Throws only when even that cannot be had.
ErrorMessage errorMessageFor(const std::exception_ptr& failure);

// Runs an event handler so that a failure ends the handler at the failing step, is shown by
// `show` (which takes an ErrorMessage), and never unwinds through the toolkit's own code or
// the system's. Every handler of the window runs in it; there is no other net.
template <typename Handler, typename Show> void runHandler(Handler&& handler, Show&& show) noexcept
{
    try {
        std::forward<Handler>(handler)();
    } catch (...) {
        try {
            show(errorMessageFor(std::current_exception()));
        } catch (...) {
            // Showing the box failed too (out of memory, most likely): say it where we still can.
            // Written piece by piece: a format string would bring printf, with its floating
            // point, into the web program for this one line.
            std::fwrite(core::applicationTitle.data(), 1, core::applicationTitle.size(), stderr);
            std::fputs(": a failure could not be shown\n", stderr);
        }
    }
}

} // namespace shell
