#pragma once

#include "FailureMessage.h"

#include <utility>

// Shows a failure's message in the error box, over the active window; the program then carries on.
void showErrorBox(const shell::ErrorMessage& message);

// Runs an event handler under the program's one failure net (shell::runHandler): a failure ends
// the handler, shows the error box, and never unwinds through Qt's own code, which Qt does not
// allow. Every handler the window connects runs in it.
template <typename Handler> void runHandler(Handler&& handler) noexcept
{
    shell::runHandler(std::forward<Handler>(handler), showErrorBox);
}
