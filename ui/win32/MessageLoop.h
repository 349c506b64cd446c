#pragma once

#include <windows.h>

// The program's message loops: the main one, and the one each modal box runs while it waits for
// its answer. Both give the keyboard to the dialog manager for Tab, Return, Esc and Space in the
// program's windows, and dispatch everything else (the pacing timer's ticks included).
namespace MessageLoop {

// Sent to a top-level window of the program for each key pressed in it, before the dialog
// manager or the focused control sees it (wParam: the virtual key). A window that takes the key
// returns nonzero.
inline constexpr UINT previewKeyMessage = WM_APP + 10;

// Runs until WM_QUIT; returns its exit code.
int run();

// Runs until `answered` turns true; false when WM_QUIT came first (it is posted again, so that
// the main loop ends too).
bool runUntil(const bool& answered);

} // namespace MessageLoop
