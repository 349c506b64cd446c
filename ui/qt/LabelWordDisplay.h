#pragma once

#include "WordDisplay.h"

class QLabel;

// Shows the exercise's words on a label: size and colour through the label's own font and
// palette, so the window's colours stay behind the text.
class LabelWordDisplay final : public core::WordDisplay {
public:
    explicit LabelWordDisplay(QLabel& label)
        : label_(label)
    {
    }

    void setFontSize(int points) override;
    void setFontColour(core::Colour colour) override;
    void setText(std::string_view utf8Text) override;

private:
    QLabel& label_;
};
