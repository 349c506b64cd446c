#pragma once

// Whether the Wayland compositor the program runs on draws the frames of its windows (KWin and
// sway do; Weston and Mutter leave that to each program). Asked once, on a short connection of
// its own, before any window exists. False where the program does not run on Wayland.
bool waylandCompositorDrawsFrames();
