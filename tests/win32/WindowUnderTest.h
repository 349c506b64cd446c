#pragma once

#include "Application.h"
#include "Unit1.h"

#include <windows.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// Runs the thread's messages until `condition` holds or `timeout` passes; says which. With
// `dispatch` false it only waits, leaving the queue as it is.
bool pumpUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout,
               bool dispatch = true);
void pumpFor(std::chrono::milliseconds duration);

// Message boxes as the program shows them, seen from inside their own loops: each box is
// recorded, and then answered by `answer` (OK, unless it says otherwise) so that the test goes on.
class BoxCatcher {
public:
    struct Box {
        std::wstring title;
        std::wstring text; // the text view's window text: the whole text, as screen readers read it
        bool hasIcon = false;
        HWND owner = nullptr;
        RECT frame{};
        bool ownerEnabled = true; // the window it was opened over, while it was open
    };

    BoxCatcher();
    ~BoxCatcher();

    const std::vector<Box>& boxes() const { return boxes_; }
    // Runs while a box is open, before it is answered; may leave it open a while.
    std::function<void(HWND box)> whileOpen;

private:
    static void CALLBACK check(HWND, UINT, UINT_PTR, DWORD);
    static BoxCatcher* current_;
    UINT_PTR timer_ = 0;
    std::vector<Box> boxes_;
};

// The program's windows, created as at start-up, with the instruction message answered.
class WindowUnderTest {
public:
    WindowUnderTest();
    ~WindowUnderTest();

    HWND form() const { return form_->handle(); }
    HWND application() const { return application_->window(); }
    HWND control(TForm1::ControlId id) const { return GetDlgItem(form(), id); }
    std::wstring text(TForm1::ControlId id) const;
    void setSpeedText(const std::wstring& text) const;
    void pressStart() const;
    BoxCatcher& boxes() { return boxes_; }

private:
    BoxCatcher boxes_;
    std::unique_ptr<Application> application_;
    std::unique_ptr<TForm1> form_;
};
