#pragma once

#include <QDialog>

class QTextEdit;

// A modal message box captioned with the application's name, with one OK button that is the
// default and also answers Esc. The text is always plain text, never markup. It wraps within
// half the screen's width, breaking inside a word only when the word alone is wider than that,
// and scrolls when it is taller than the screen allows, so the OK button stays reachable.
class MessageDialog final : public QDialog {
    Q_OBJECT

public:
    enum class Icon { None, Error };

    MessageDialog(Icon icon, const QString& text, QWidget* parent = nullptr);

    QString text() const;

    // Shows the instruction message and returns once the user has dismissed it.
    static void showInstruction(QWidget* parent);
    // Shows a failure's message in the error box and returns once the user has dismissed it.
    static void showError(const QString& failureMessage, QWidget* parent);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void run();
    void fitToText();

    QTextEdit* textView_;
};
