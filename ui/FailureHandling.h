#pragma once

#include <exception>
#include <utility>

// Shows a failure that escaped an event handler in the error box; the program then carries on.
void reportFailure(const std::exception& failure) noexcept;
void reportUnknownFailure() noexcept;

// Runs an event handler so that a failure ends the handler, is reported, and never unwinds
// through Qt's own code, which Qt does not allow. Every handler the window connects runs in it;
// there is no other net.
template <typename Handler> void runHandler(Handler&& handler) noexcept
{
    try {
        std::forward<Handler>(handler)();
    } catch (const std::exception& failure) {
        reportFailure(failure);
    } catch (...) {
        reportUnknownFailure();
    }
}
