#pragma once

#include <windows.h>

// The program's message loops: the main one, and the one each modal box runs while it waits for
// its answer. Both give the keyboard to the dialog manager for Tab, Return, Esc and Space in the
// program's windows, and dispatch everything else (the pacing timer's ticks included).
namespace MessageLoop {

// Runs until WM_QUIT; returns its exit code.
int run();

// Runs until `answered` turns true; false when WM_QUIT came first (it is posted again, so that
// the main loop ends too).
bool runUntil(const bool& answered);

} // namespace MessageLoop
