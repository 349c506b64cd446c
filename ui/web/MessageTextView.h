#pragma once

#include "CanvasTextMeasure.h"
#include "JsFunction.h"
#include "MessageText.h"

#include <emscripten/val.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

// A message box's text: wrapped to a width, scrolled when taller than the box allows, and only
// the lines in view put into the page, so that a text of megabytes costs no more to show than
// its wrapping. Text quoted from outside has its controls shown as symbols and stands in <bdi>
// on every line it reaches, so that its direction never turns the message's own words around;
// the page then holds the message's very characters, with no isolation marks among them.
class MessageTextView {
public:
    MessageTextView(std::u16string text, std::size_t quotedStart, std::size_t quotedLength);

    // Its callbacks in the page hold this object: it stays where it was made.
    MessageTextView(const MessageTextView&) = delete;
    MessageTextView& operator=(const MessageTextView&) = delete;

    // The view's element: put it into the page before laying it out.
    emscripten::val element() const { return element_; }

    // Wraps the text within `widest` CSS pixels and sizes the view to it, `tallest` at most,
    // with room for a scroll bar beside it where it scrolls; again as often as the page's size
    // changes.
    void layOut(int widest, int tallest);

private:
    void showLinesInView();
    emscripten::val lineElement(const shell::WrappedLine& line) const;

    std::u16string text_; // as shown: the quoted part's controls as symbols
    std::size_t quotedStart_;
    std::size_t quotedLength_;
    emscripten::val element_;
    emscripten::val lines_;
    std::vector<shell::WrappedLine> wrapped_;
    int lineHeight_ = 1;
    int viewHeight_ = 0;
    std::size_t firstShown_ = 0;
    std::size_t shownCount_ = 0;
    // Whether any lines were shown yet: until then the view cannot have been scrolled.
    bool everShown_ = false;
    std::unique_ptr<web::EventListener> scroll_;
};
