#pragma once

#include <windows.h>

// The program's message loops: the main one, and the one each modal box runs while it waits for
// its answer. Both give the keyboard to the dialog manager for Tab, Return, Esc and Space in the
// program's windows, and dispatch everything else (the pacing timer's ticks included). When no
// message is waiting they wait on the thread's waitables too, beside the queue.
namespace MessageLoop {

// Sent to a top-level window of the program for each key pressed in it, before the dialog
// manager or the focused control sees it (wParam: the virtual key). A window that takes the key
// returns nonzero.
inline constexpr UINT previewKeyMessage = WM_APP + 10;

// Something the program's own loops wait for beside their messages, so that what signals it is
// handled as soon as the thread wakes, with no message and no second thread in between. Loops
// the program does not own (a menu's, a window being moved or sized) never wait on it: whatever
// it delivers must reach the thread by message too.
class Waitable {
public:
    // Before each wait: the handle to wait on, or nullptr for none this time.
    virtual HANDLE beginWait() = 0;
    // After each wait that began with a handle, whatever ended the wait (`signalled`: its handle
    // did): true when there is something to handle. Every waitable's wait is ended before any is
    // handled, so that none seems to wait while another's handler runs (a box's loop, say).
    virtual bool endWait(bool signalled) = 0;
    // Then, for each that had something: runs it.
    virtual void handle() = 0;

protected:
    ~Waitable() = default;
};

// A waitable belongs to the thread that adds it, as the system's own timers belong to a thread:
// every loop that thread runs waits on it, a modal box's as the main one's. Up to 63 at once;
// any beyond are not waited on.
void addWaitable(Waitable& waitable);
void removeWaitable(Waitable& waitable);

// Runs until WM_QUIT; returns its exit code.
int run();

// Runs until `answered` turns true; false when WM_QUIT came first (it is posted again, so that
// the main loop ends too).
bool runUntil(const bool& answered);

} // namespace MessageLoop
