#pragma once

#include "SteadyClock.h"
#include "TrialDraw.h"

#include <QWidget>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QtPacingTimer;
class UpDown;

// The exercise's one window: the speed field with its spinner, the Start button and the word
// display in its sunken frame, built from the stored layout every shell shares.
class TForm1 final : public QWidget {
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
    void createComponents();

    QPushButton* BitBtn1 = nullptr;
    QFrame* Bevel1 = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* Edit1 = nullptr;
    UpDown* UpDown1 = nullptr;
    QLabel* Label2 = nullptr;
    QtPacingTimer* Timer1 = nullptr;

    core::SteadyClock clock_;
    core::TrialDraw trialDraw_{clock_};
    bool activated_ = false;
};
