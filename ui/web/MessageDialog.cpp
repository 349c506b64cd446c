#include "MessageDialog.h"

#include "BoxSizing.h"
#include "Dom.h"
#include "FormLayout.h"
#include "Messages.h"
#include "Utf16.h"

using emscripten::val;

namespace {

// The stop sign: a red disc with a white cross, drawn in the page's own markup.
val stopIcon()
{
    const val svgNamespace("http://www.w3.org/2000/svg");
    const auto svg = [&](const char* tag) {
        return web::dom::document().call<val>("createElementNS", svgNamespace, val(tag));
    };
    val icon = svg("svg");
    icon.call<void>("setAttribute", val("class"), val("icon"));
    icon.call<void>("setAttribute", val("viewBox"), val("0 0 32 32"));
    web::dom::setAttribute(icon, "role", "img");
    web::dom::setAttribute(icon, "aria-label", shell::errorIconName);
    val disc = svg("circle");
    disc.call<void>("setAttribute", val("cx"), val("16"));
    disc.call<void>("setAttribute", val("cy"), val("16"));
    disc.call<void>("setAttribute", val("r"), val("15"));
    val cross = svg("path");
    cross.call<void>("setAttribute", val("d"), val("M10 10L22 22M22 10L10 22"));
    icon.call<void>("append", disc, cross);
    return icon;
}

// Where a box may stand: the page's own viewport. A small window is small; there is no other
// screen to fall back on.
shell::Rect pageArea()
{
    const shell::Size viewport = web::dom::viewportSize();
    return {0, 0, viewport.width, viewport.height};
}

} // namespace

MessageDialog::MessageDialog(Icon icon, std::u16string text, std::size_t quotedStart,
                             std::size_t quotedLength, std::function<void()> closed)
    : dialog_(web::dom::create("dialog", icon == Icon::Error ? "ErrorBox" : "InstructionBox",
                               "message-box"))
    , textView_(std::move(text), quotedStart, quotedLength)
    , closed_(std::move(closed))
{
    static int boxes = 0;
    const std::string captionId = "message-box-caption-" + std::to_string(++boxes);
    const std::string textId = "message-box-text-" + std::to_string(boxes);

    val caption = web::dom::create("div", captionId, "caption");
    caption.set("textContent", web::dom::jsString(core::applicationTitle));
    textView_.element().set("id", val(textId));
    web::dom::setAttribute(dialog_, "aria-labelledby", captionId);
    web::dom::setAttribute(dialog_, "aria-describedby", textId);
    if (icon == Icon::Error)
        web::dom::setAttribute(dialog_, "role", "alertdialog");

    val body = web::dom::create("div", {}, "body");
    if (icon == Icon::Error)
        body.call<void>("append", stopIcon());
    body.call<void>("append", textView_.element());

    val ok = web::dom::create("button", {}, "ok");
    ok.set("type", val("button"));
    ok.set("textContent", val("OK"));
    val buttons = web::dom::create("div", {}, "buttons");
    buttons.call<void>("append", ok);
    dialog_.call<void>("append", caption, body, buttons);

    listeners_.push_back(std::make_unique<web::EventListener>(
        ok, "click", [this](val) { dialog_.call<void>("close"); }));
    listeners_.push_back(
        std::make_unique<web::EventListener>(dialog_, "close", [this](val) { onClose(); }));
    // OK is the default button: Return answers it wherever the focus is in the box (the text
    // view takes the focus to scroll), as Escape does.
    listeners_.push_back(
        std::make_unique<web::EventListener>(dialog_, "keydown", [this](val event) {
            if (event["key"].as<std::string>() != "Enter" || event["isComposing"].as<bool>() ||
                event["target"]["localName"].as<std::string>() == "button")
                return;
            event.call<void>("preventDefault");
            dialog_.call<void>("close");
        }));

    // Laid out again whenever the page's size changes (a window resized, a phone turned): the
    // text keeps within half its width and two thirds of its height.
    listeners_.push_back(std::make_unique<web::EventListener>(web::dom::window(), "resize",
                                                              [this](val) { layOut(); }));

    web::dom::document()["body"].call<void>("append", dialog_);
    layOut();
    dialog_.call<void>("showModal");
    ok.call<void>("focus");
}

MessageDialog::~MessageDialog()
{
    listeners_.clear();
    dialog_.call<void>("remove");
}

std::unique_ptr<MessageDialog> MessageDialog::instruction(std::function<void()> closed)
{
    return std::make_unique<MessageDialog>(
        Icon::None, shell::toUtf16(core::instructionMessage("\n")), 0, 0, std::move(closed));
}

std::unique_ptr<MessageDialog> MessageDialog::error(const shell::ErrorMessage& message,
                                                    std::function<void()> closed)
{
    return std::make_unique<MessageDialog>(Icon::Error, message.text, message.quotedStart,
                                           message.quotedLength, std::move(closed));
}

void MessageDialog::layOut()
{
    const shell::Rect area = pageArea();
    textView_.layOut(shell::widestText(area), shell::tallestText(area));
}

void MessageDialog::onClose()
{
    dialog_.call<void>("remove");
    if (closed_)
        closed_();
}
