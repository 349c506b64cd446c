#pragma once

struct wl_display;

// Whether the Wayland compositor at the other end of `connection` draws the frames of its
// windows (KWin and sway do; Weston and Mutter leave that to each program): whether it offers a
// decoration manager. Asked on a queue of its own, so that it takes no events from the
// connection's other users (Qt's own, say) and sends nothing that changes what they see.
bool compositorDrawsFrames(wl_display* connection);
