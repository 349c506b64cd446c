#pragma once

#include <windows.h>

// The up-down control takes the keyboard focus (its arrow keys step it) but draws no sign of
// it. This draws the focus rectangle around its arrows while it has the focus, as buttons and
// fields draw theirs, and, as theirs, only once the keyboard has been used in the window
// (Windows' UI state: UISF_HIDEFOCUS).
namespace SpinnerFocusCue {

// From now on for the life of `upDown`.
void attach(HWND upDown);

} // namespace SpinnerFocusCue
