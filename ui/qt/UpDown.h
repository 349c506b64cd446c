#pragma once

#include <QLineEdit>
#include <QPointer>
#include <QWidget>

class QToolButton;

// A pair of arrow buttons that steps an integer between a minimum and a maximum, without
// wrapping, and writes it into an associated line edit. The line edit still takes any text:
// a step starts from the number typed there when there is one, else from the last position.
class UpDown final : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int minimum READ minimum WRITE setMinimum)
    Q_PROPERTY(int maximum READ maximum WRITE setMaximum)
    Q_PROPERTY(int position READ position WRITE setPosition NOTIFY positionChanged)

public:
    explicit UpDown(QWidget* parent = nullptr);

    int minimum() const { return minimum_; }
    int maximum() const { return maximum_; }
    int position() const { return position_; }
    void setMinimum(int minimum);
    void setMaximum(int maximum);
    void setPosition(int position);
    // Moves to `value` and writes it into the line edit, whatever the line edit held.
    void setValue(int value);

    // The line edit to write into; the Up and Down keys in it step as well.
    void setAssociate(QLineEdit* edit);
    QLineEdit* associate() const { return associate_; }
    // The spinner that steps `edit`, if any.
    static UpDown* associatedWith(const QLineEdit* edit);

    // What the next step starts from: the number typed in the line edit, kept within the
    // bounds, or else the last position. This is the value screen readers are told.
    int nextStepStart() const;

public slots:
    void stepUp() { stepBy(1); }
    void stepDown() { stepBy(-1); }

signals:
    void positionChanged(int position);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void stepBy(int delta);
    // Steps for the Up and Down arrow keys; false for any other key.
    bool stepForKey(int key);
    void writeAssociate();
    void announceValue(QObject* source) const;
    void associateTextChanged();

    QToolButton* upButton_;
    QToolButton* downButton_;
    QWidget* focusMark_;
    QPointer<QLineEdit> associate_;
    int minimum_ = 0;
    int maximum_ = 100;
    int position_ = 0;
    int announcedStart_ = 0;
};
