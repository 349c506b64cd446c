#pragma once

#include "FailureMessage.h"

#include <QDialog>

class MessageTextView;

// A modal message box captioned with the application's name, with one OK button that is the
// default and also answers Esc. The text is always plain text, never markup. It wraps within
// half the screen's width, breaking inside a word only when the word alone is wider than that,
// and scrolls when it is taller than the screen allows, so the OK button stays reachable.
// Its cost grows with the length of the text and no faster.
class MessageDialog final : public QDialog {
    Q_OBJECT

public:
    enum class Icon { None, Error };

    // `quotedStart` and `quotedLength` mark text from outside within `text` (see MessageTextView).
    MessageDialog(Icon icon, const QString& text, QWidget* parent = nullptr,
                  qsizetype quotedStart = 0, qsizetype quotedLength = 0);

    QString text() const;
    Icon icon() const { return icon_; }

    // Where a box may stand: `screen`, the available area of the box's screen, unless the system
    // reports that as empty or tiny (an X server whose only output has no mode reports 0 × 0);
    // then `desktop`, the whole virtual desktop, or failing that a plain 640 × 480.
    static QRect usableArea(const QRect& screen, const QRect& desktop);

    // Shows the instruction message and returns once the user has dismissed it.
    static void showInstruction(QWidget* parent);
    // Shows a failure's message in the error box and returns once the user has dismissed it.
    static void showError(const shell::ErrorMessage& message, QWidget* parent);
    // The same for a message that quotes nothing, before the full-stop rule.
    static void showError(const QString& failureMessage, QWidget* parent);

protected:
    void showEvent(QShowEvent* event) override;
    // Ctrl+C and Ctrl+Insert put the whole box on the clipboard, as QMessageBox and Windows'
    // own message boxes do: title, text and button between lines of dashes.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void run();
    void fitToText();
    QRect usableArea() const;

    Icon icon_;
    MessageTextView* textView_;
};
