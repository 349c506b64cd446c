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

// The room a view's scroll bar takes from its width: none where scroll bars are drawn over the
// text (WebKit's and Chromium's here, a phone's), about 12 pixels where they stand beside it
// (Firefox's on a desktop). Asked of a view of its own, as the box is not shown when first laid
// out.
int scrollBarWidth()
{
    val probe = web::dom::create("div", {}, "message-text");
    web::dom::setStyle(probe, "position", "absolute");
    web::dom::setStyle(probe, "visibility", "hidden");
    web::dom::setStyle(probe, "width", "100px");
    web::dom::setStyle(probe, "height", "100px");
    web::dom::setStyle(probe, "overflowY", "scroll");
    web::dom::document()["body"].call<void>("append", probe);
    const int room = probe["offsetWidth"].as<int>() - probe["clientWidth"].as<int>();
    probe.call<void>("remove");
    return std::max(0, room);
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
    // The scroll bar stands beside the text, not over its right end.
    web::dom::setStyle(element_, "width",
                       web::dom::px(fit.scrolls ? width + scrollBarWidth() : width));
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
    // The spaces that end a line hang past its width, as a browser's own wrapping hangs them:
    // drawn with no width, so that a line whose words just fit is no wider than the view. They
    // stay in the page, so that the text copied from it is the message's.
    std::size_t hangFrom = end;
    while (hangFrom > start && text[hangFrom - 1] == u' ')
        --hangFrom;
    const auto appendRun = [&](val& parent, std::size_t from, std::size_t to) {
        const std::size_t split = std::clamp(hangFrom, from, to);
        if (from < split)
            parent.call<void>("append", web::dom::jsString(text.substr(from, split - from)));
        if (split < to) {
            val hanging = web::dom::create("span", {}, "hang");
            hanging.set("textContent", web::dom::jsString(text.substr(split, to - split)));
            parent.call<void>("append", hanging);
        }
    };
    const auto append = [&](std::size_t from, std::size_t to, bool quoted) {
        if (from >= to)
            return;
        if (!quoted) {
            appendRun(element, from, to);
            return;
        }
        // The quoted text's own isolates balanced within it (see shell::isolateBalance), so that
        // nothing typed can end the <bdi>'s isolation early.
        const shell::IsolateBalance balance = shell::isolateBalance(text.substr(from, to - from));
        val isolated = web::dom::create("bdi");
        if (balance.unmatchedCloses > 0)
            isolated.call<void>("append", web::dom::jsString(std::u16string(
                                              balance.unmatchedCloses, shell::leftToRightIsolate)));
        appendRun(isolated, from, to);
        if (balance.leftOpen > 0)
            isolated.call<void>("append", web::dom::jsString(std::u16string(
                                              balance.leftOpen, shell::popDirectionalIsolate)));
        element.call<void>("append", isolated);
    };
    append(start, std::min(end, quotedStart_), false);
    append(std::max(start, quotedStart_), std::min(end, quoteEnd), true);
    append(std::max(start, quoteEnd), end, false);
    return element;
}
