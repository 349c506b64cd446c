#pragma once

#include "SteadyClock.h"
#include "TrialDraw.h"
#include "ui_Unit1.h"

#include <QWidget>

class QtPacingTimer;

// The exercise's one window: the speed field with its spinner, the Start button and the word
// display in its sunken frame. Its components come from the stored layout in Unit1.ui.
class TForm1 final : public QWidget, private Ui::TForm1 {
    Q_OBJECT

public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

public slots:
    // Start: sets the pace from the speed field.
    void BitBtn1Click(QObject* Sender);
    // Every tick of the pacing timer: the next word.
    void Timer1Timer(QObject* Sender);
    // The window's first activation: the instruction message.
    void privet(QObject* Sender);

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QtPacingTimer* Timer1 = nullptr;

    core::SteadyClock clock_;
    core::TrialDraw trialDraw_{clock_};
    bool activated_ = false;
};
