#pragma once

#include "AccessibleAnnotations.h"
#include "FailureMessage.h"
#include "FormLayout.h"
#include "GdiFont.h"
#include "HighResolutionTimer.h"
#include "OwnedWindow.h"
#include "PacingTimer.h"
#include "StaticWordDisplay.h"
#include "SteadyClock.h"
#include "TrialDraw.h"

#include <windows.h>

// The exercise's one window: the speed field with its spinner, the Start button and the word
// display in its sunken frame, built from the stored layout every shell shares. A small tool
// window of a fixed size, with a close button only.
class TForm1 {
public:
    static constexpr const wchar_t* className = L"TForm1";
    // The components' control ids; IDOK and IDCANCEL (1 and 2) are the dialog manager's.
    enum ControlId : int { bevelId = 100, wordId, speedCaptionId, startId, speedId, spinnerId };

    // Creates the window, hidden, owned by `owner`: the taskbar entry's window, or none until
    // the entry adopts it (Application::adoptMainWindow).
    TForm1(HINSTANCE instance, HWND owner);
    ~TForm1();

    TForm1(const TForm1&) = delete;
    TForm1& operator=(const TForm1&) = delete;

    HWND handle() const { return window_; }
    void show();

    // Start: sets the pace from the speed field.
    void BitBtn1Click(HWND Sender);
    // Every tick of the pacing timer: the next word.
    void Timer1Timer(HWND Sender);
    // The window's first activation: the instruction message.
    void privet(HWND Sender);

private:
    static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    HWND createComponent(const shell::Component& laidOut, const shell::Rect& rect);
    void setUpComponents();
    // Places the controls, and makes any not made yet, at the resolution `dpi`.
    void layOut(int dpi);
    // The height of the layout's text, which it is scaled by, and the window's size, at `dpi`.
    static int textHeightAt(int dpi);
    static SIZE frameSizeAt(int dpi);
    void nameForScreenReaders();
    LRESULT stepSpinner(int delta);
    void showNextStepStart();
    void showFailure(const shell::ErrorMessage& message);

    OwnedWindow window_;

    HWND BitBtn1 = nullptr;
    HWND Bevel1 = nullptr;
    HWND Label1 = nullptr;
    HWND Edit1 = nullptr;
    HWND UpDown1 = nullptr;
    HWND Label2 = nullptr;
    // Declared before the pacing timer that runs on it, so that it outlives it.
    HighResolutionTimer tickSource_;
    core::PacingTimer Timer1{tickSource_};

    AccessibleAnnotations annotations_;
    core::SteadyClock clock_;
    core::TrialDraw trialDraw_{clock_};
    StaticWordDisplay wordDisplay_;
    GdiFont windowFont_;
    SIZE frameSize_{0, 0}; // the only size the window takes, once laid out
    int spinnerPosition_ = 0;
    HWND lastFocus_ = nullptr; // the control that had the focus when the window lost it
    bool activated_ = false;
};
