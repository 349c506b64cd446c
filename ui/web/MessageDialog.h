#pragma once

#include "FailureMessage.h"
#include "JsFunction.h"
#include "MessageTextView.h"

#include <emscripten/val.h>

#include <functional>
#include <memory>
#include <vector>

// A modal message box on a native <dialog>, captioned with the application's name, with one OK
// button that has the focus; OK, Return and Escape close it. Its text wraps within half the
// page's width and scrolls where it is taller than two thirds of its height, laid out again as
// the page's size changes. The page behind
// it goes on (the words keep changing) but cannot be used until it is closed.
class MessageDialog {
public:
    enum class Icon { None, Error };

    // Shows the box at once; `closed` runs when the user has dismissed it.
    MessageDialog(Icon icon, std::u16string text, std::size_t quotedStart, std::size_t quotedLength,
                  std::function<void()> closed);
    ~MessageDialog();

    MessageDialog(const MessageDialog&) = delete;
    MessageDialog& operator=(const MessageDialog&) = delete;

    static std::unique_ptr<MessageDialog> instruction(std::function<void()> closed);
    static std::unique_ptr<MessageDialog> error(const shell::ErrorMessage& message,
                                                std::function<void()> closed);

private:
    void layOut();
    void onClose();

    emscripten::val dialog_;
    MessageTextView textView_;
    std::function<void()> closed_;
    std::vector<std::unique_ptr<web::EventListener>> listeners_;
};
