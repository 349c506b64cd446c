#pragma once

#include "FormLayout.h"
#include "Geometry.h"
#include "GridTimerScheduler.h"
#include "JsFunction.h"
#include "MessageDialog.h"
#include "PacingTimer.h"
#include "PerformanceClock.h"
#include "TrialDraw.h"
#include "UpDown.h"

#include <emscripten/val.h>

#include <memory>
#include <optional>
#include <vector>

// The exercise's one window, as a panel in the page: the speed field with its spinner, the
// Start button and the word display in its sunken frame, laid out as the desktop shells' stored
// layout has it. The page carries the panel from the start (PanelMarkup.h); the window takes it
// over by its elements' ids.
class TForm1 {
public:
    TForm1();
    ~TForm1();

    TForm1(const TForm1&) = delete;
    TForm1& operator=(const TForm1&) = delete;

    // Shows the window; the instruction follows once the page is first in front.
    void show();

    // Start: sets the pace from the speed field.
    void BitBtn1Click(const emscripten::val& Sender);
    // Every tick of the pacing timer: the next word.
    void Timer1Timer(const emscripten::val& Sender);
    // The window's first activation: the instruction message.
    void privet(const emscripten::val& Sender);

private:
    void takeOverComponents();
    void activateOnce();
    void fitToViewport();
    void showError(const shell::ErrorMessage& message);
    void focusStartAfterBox();
    template <typename Handler> void run(Handler&& handler);

    emscripten::val Form1;
    emscripten::val BitBtn1;
    emscripten::val Bevel1;
    emscripten::val Label1;
    emscripten::val Edit1;
    std::optional<UpDown> UpDown1;
    emscripten::val Label2;
    // The timer's system timer first, so that it outlives the timer's rules: they disarm it as
    // they go.
    GridTimerScheduler timerScheduler_;
    core::PacingTimer Timer1{timerScheduler_};

    PerformanceClock clock_;
    core::TrialDraw trialDraw_{clock_};
    bool activated_ = false;
    shell::Size panelSize_;
    double margin_ = 0;
    // The scale the panel's styles give it.
    double scale_ = 1.0;
    std::unique_ptr<MessageDialog> box_;
    std::vector<std::unique_ptr<web::EventListener>> listeners_;
};
