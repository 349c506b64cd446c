#include "MessageTextView.h"

#include "BoxSizing.h"
#include "Dom.h"

#include <algorithm>
#include <climits>
#include <cmath>

using emscripten::val;

namespace {

// Lines put into the page above and below those in view, so that a small scroll shows text at
// once, before the view catches up.
constexpr std::size_t linesBeyondView = 8;

// The quoted text's own isolates balanced within it (see shell::isolateBalance), so that nothing
// typed can end the <bdi>'s isolation early. Text without such characters is left as it is.
std::u16string balancedIsolates(std::u16string_view typed)
{
    const shell::IsolateBalance balance = shell::isolateBalance(typed);
    std::u16string balanced(balance.unmatchedCloses, shell::leftToRightIsolate);
    balanced += typed;
    balanced.append(balance.leftOpen, shell::popDirectionalIsolate);
    return balanced;
}

} // namespace

MessageTextView::MessageTextView(std::u16string text, std::size_t quotedStart,
                                 std::size_t quotedLength)
    : text_(std::move(text))
    , quotedStart_(std::min(quotedStart, text_.size()))
    , quotedLength_(std::min(quotedLength, text_.size() - quotedStart_))
    , element_(web::dom::create("div", {}, "message-text"))
    , lines_(web::dom::create("div", {}, "lines"))
{
    for (std::size_t i = quotedStart_; i < quotedStart_ + quotedLength_; ++i)
        text_[i] = shell::visibleCharacter(text_[i]);
    element_.call<void>("append", lines_);
}

void MessageTextView::layOut(int widest, int tallest)
{
    const CanvasTextMeasure measure(element_);
    wrapped_ = shell::wrapText(text_, widest, measure);

    // As wide as its widest paragraph, or `widest` once any paragraph wraps.
    const int width = shell::naturalWidth(
        text_, widest, [&measure](std::u16string_view piece) { return measure.width(piece); });

    lineHeight_ = std::max(
        1, static_cast<int>(std::ceil(
               web::dom::parseNumber(web::dom::computedStyle(element_)["fontSize"]) * 1.25)));
    const shell::TextFit fit = shell::fitText(wrapped_.size(), lineHeight_, tallest);
    web::dom::setStyle(element_, "width", web::dom::px(width));
    viewHeight_ = fit.shownHeight;
    web::dom::setStyle(element_, "height", web::dom::px(viewHeight_));
    web::dom::setStyle(lines_, "height", web::dom::px(fit.textHeight));
    web::dom::setStyle(element_, "lineHeight", web::dom::px(lineHeight_));
    if (fit.scrolls) {
        // Scrolled by the keyboard too: the view then takes the focus in its turn.
        element_.set("tabIndex", 0);
        if (!scroll_)
            scroll_ = std::make_unique<web::EventListener>(element_, "scroll",
                                                           [this](val) { showLinesInView(); });
    } else {
        element_.call<void>("removeAttribute", val("tabindex"));
        scroll_.reset();
    }
    // Laid out anew (the page resized): the lines in view are new ones.
    shownCount_ = 0;
    showLinesInView();
}

void MessageTextView::showLinesInView()
{
    // The view's own height, not the page's word for it: the box is not shown when first filled.
    // Nor is the scroll asked of a view never filled: the asking would have the browser lay the
    // page out there and then, before the box is even open.
    const double scrolled = everShown_ ? element_["scrollTop"].as<double>() : 0.0;
    everShown_ = true;
    const shell::LinesInView inView =
        shell::linesInView(scrolled, viewHeight_, lineHeight_, wrapped_.size());
    const std::size_t from = inView.first > linesBeyondView ? inView.first - linesBeyondView : 0;
    const std::size_t to = std::min(wrapped_.size(), inView.first + inView.count + linesBeyondView);
    if (from == firstShown_ && to - from == shownCount_ && shownCount_ != 0)
        return;
    val shown = val::array();
    for (std::size_t i = from; i < to; ++i) {
        val line = lineElement(wrapped_[i]);
        const long long top = static_cast<long long>(lineHeight_) * static_cast<long long>(i);
        web::dom::setStyle(line, "top",
                           web::dom::px(static_cast<int>(std::min<long long>(top, INT_MAX))));
        shown.call<void>("push", line);
    }
    lines_["replaceChildren"].call<void>("apply", lines_, shown);
    firstShown_ = from;
    shownCount_ = to - from;
}

val MessageTextView::lineElement(const shell::WrappedLine& line) const
{
    val element = web::dom::create("div", {}, "line");
    const std::size_t start = line.start;
    const std::size_t end = line.start + line.length;
    const std::size_t quoteEnd = quotedStart_ + quotedLength_;
    const std::u16string_view text(text_);
    const auto append = [&](std::size_t from, std::size_t to, bool quoted) {
        if (from >= to)
            return;
        if (!quoted) {
            element.call<void>("append", web::dom::jsString(text.substr(from, to - from)));
            return;
        }
        val isolated = web::dom::create("bdi");
        isolated.set("textContent",
                     web::dom::jsString(balancedIsolates(text.substr(from, to - from))));
        element.call<void>("append", isolated);
    };
    append(start, std::min(end, quotedStart_), false);
    append(std::max(start, quotedStart_), std::min(end, quoteEnd), true);
    append(std::max(start, quoteEnd), end, false);
    return element;
}
