#include "Unit1.h"

#include "Dom.h"
#include "ElementWordDisplay.h"
#include "FormLayout.h"
#include "InputSpeedField.h"
#include "PanelFit.h"
#include "StartProcedure.h"
#include "TickProcedure.h"

#include <cmath>
#include <string>

using emscripten::val;

namespace {

// Faces that look like the layout's where it is missing (everywhere but Windows for MS Sans
// Serif); Liberation Sans has Arial's metrics.
std::string fontFamilies(std::string_view laidOut)
{
    const std::string fallback = laidOut == "Arial"
                                     ? "\"Liberation Sans\", Arimo, Helvetica, sans-serif"
                                     : "\"Microsoft Sans Serif\", Tahoma, \"Liberation Sans\", "
                                       "Arial, sans-serif";
    return "\"" + std::string(laidOut) + "\", " + fallback;
}

void setFont(const val& element, const shell::FontSpec& font)
{
    web::dom::setStyle(element, "fontFamily", fontFamilies(font.family));
    web::dom::setStyle(element, "fontSize", std::to_string(font.pointSize) + "pt");
    web::dom::setStyle(element, "fontWeight", font.bold ? "bold" : "normal");
}

} // namespace

TForm1::TForm1()
    : Form1(web::dom::create("main", shell::form::name, "window"))
    , client_(web::dom::create("div", "Form1Client", "client"))
    , timerScheduler_([this] { run([this] { Timer1Timer(val::null()); }); })
{
    createComponents();

    listeners_.push_back(std::make_unique<web::EventListener>(
        BitBtn1, "click", [this](val) { run([this] { BitBtn1Click(BitBtn1); }); }));
    listeners_.push_back(std::make_unique<web::EventListener>(
        web::dom::document(), "visibilitychange", [this](val) { activateOnce(); }));
    listeners_.push_back(std::make_unique<web::EventListener>(web::dom::window(), "resize",
                                                              [this](val) { fitToViewport(); }));
}

TForm1::~TForm1()
{
    listeners_.clear();
    Form1.call<void>("remove");
}

val TForm1::component(const shell::Component& laidOut, const char* tag)
{
    val element = web::dom::create(tag, laidOut.name, "component");
    web::dom::setStyle(element, "left", web::dom::px(laidOut.rect.left));
    web::dom::setStyle(element, "top", web::dom::px(laidOut.rect.top));
    web::dom::setStyle(element, "width", web::dom::px(laidOut.rect.width));
    web::dom::setStyle(element, "height", web::dom::px(laidOut.rect.height));
    if (!laidOut.text.empty())
        element.set("textContent", web::dom::jsString(laidOut.text));
    client_.call<void>("append", element);
    return element;
}

void TForm1::createComponents()
{
    val caption = web::dom::create("h1", "Form1Caption", "caption");
    caption.set("textContent", web::dom::jsString(shell::form::caption));
    web::dom::setAttribute(Form1, "aria-labelledby", "Form1Caption");
    setFont(client_, shell::form::font);
    web::dom::setStyle(client_, "width", web::dom::px(shell::form::clientSize.width));
    web::dom::setStyle(client_, "height", web::dom::px(shell::form::clientSize.height));
    Form1.call<void>("append", caption, client_);

    // In the layout's creation order, so that later components lie above earlier ones.
    Bevel1 = component(shell::component("Bevel1"), "div");

    Label1 = component(shell::component("Label1"), "div");
    setFont(Label1, shell::wordFont);
    const shell::Component& word = shell::component("Label1");
    // Named by the word it shows (by what it is until the first word), and described; its
    // changes are not announced, as the task is to name an ink a screen reader cannot give.
    web::dom::setAttribute(Label1, "role", "img");
    web::dom::setAttribute(Label1, "aria-label", word.accessibleName);
    val description = web::dom::create("div", "Label1Description");
    description.set("hidden", true);
    description.set("textContent", web::dom::jsString(word.accessibleDescription));
    client_.call<void>("append", description);
    web::dom::setAttribute(Label1, "aria-describedby", "Label1Description");

    Label2 = component(shell::component("Label2"), "label");
    Label2.set("htmlFor", val("Edit1"));

    BitBtn1 = component(shell::component("BitBtn1"), "button");
    BitBtn1.set("type", val("button"));

    // Under the field, the larger target a finger may tap it in (shown by the panel's styles
    // only where fingers tap or the panel is shrunk).
    val fieldTarget = web::dom::create("div", "Edit1Target", "tap-target");
    web::dom::setAttribute(fieldTarget, "aria-hidden", "true");
    const shell::Rect& field = shell::component("Edit1").rect;
    web::dom::setStyle(fieldTarget, "position", "absolute");
    web::dom::setStyle(fieldTarget, "left", web::dom::px(field.left));
    web::dom::setStyle(fieldTarget, "top", web::dom::px(field.top));
    web::dom::setStyle(fieldTarget, "width", web::dom::px(field.width));
    web::dom::setStyle(fieldTarget, "height", web::dom::px(field.height));
    client_.call<void>("append", fieldTarget);
    listeners_.push_back(std::make_unique<web::EventListener>(
        fieldTarget, "click", [this](val) { Edit1.call<void>("focus"); }));

    Edit1 = component(shell::component("Edit1"), "input");
    Edit1.set("type", val("text"));
    Edit1.set("value", web::dom::jsString(shell::component("Edit1").text));
    web::dom::setAttribute(Edit1, "autocomplete", "off");
    web::dom::setAttribute(Edit1, "spellcheck", "false");

    val spinner = component(shell::component("UpDown1"), "div");
    web::dom::setAttribute(spinner, "aria-label", shell::component("UpDown1").accessibleName);
    UpDown1.emplace(spinner, Edit1,
                    shell::SpinnerRange{shell::spinner::minimum, shell::spinner::maximum},
                    shell::spinner::position);

    // The layout's creation order puts Start, the field and the spinner in its tab order.
    spinner.set("tabIndex", 0);
}

void TForm1::show()
{
    web::dom::document()["body"].call<void>("append", Form1);
    fitToViewport();
    BitBtn1.call<void>("focus");
    // Shipped on purpose, not only for tests: data-ready tells whatever drives the page (the
    // end-to-end tests, the start-up benchmark, a user's own automation) that the window is
    // built and has the focus, where anything earlier would race the page's start. One
    // attribute, set once.
    web::dom::document()["documentElement"]["dataset"].set("ready", val("true"));
    activateOnce();
}

void TForm1::BitBtn1Click(const val& /*Sender*/)
{
    const InputSpeedField speedField(Edit1);
    core::runStart(speedField, Timer1);
}

void TForm1::Timer1Timer(const val& /*Sender*/)
{
    ElementWordDisplay wordDisplay(Label1);
    core::runTick(wordDisplay, trialDraw_);
}

void TForm1::privet(const val& /*Sender*/)
{
    box_ = MessageDialog::instruction([this] { focusStartAfterBox(); });
}

void TForm1::activateOnce()
{
    // Only the first time the page is in front: a page opened in a background tab waits, and
    // coming back to it later is not a new start.
    if (activated_ || !web::dom::pageVisible())
        return;
    activated_ = true;
    run([this] { privet(Form1); });
}

void TForm1::fitToViewport()
{
    // The panel's own size and margin are read once, unscaled. Where fingers tap, and wherever
    // the panel is shrunk, whatever points at it, its controls take a tap in a larger target
    // than they draw (the class "touch").
    if (panelSize_.width == 0) {
        margin_ = web::dom::parseNumber(web::dom::computedStyle(Form1)["marginLeft"]);
        const val box = Form1.call<val>("getBoundingClientRect");
        // Rounded up, so that a fraction of a pixel never makes the page scroll.
        panelSize_ = {static_cast<int>(std::ceil(box["width"].as<double>())),
                      static_cast<int>(std::ceil(box["height"].as<double>()))};
    }
    const shell::Size viewport = web::dom::viewportSize();
    const bool phone = web::dom::coarsePointer();
    const auto fit = [&] {
        // The top margin is the styles' own: where fingers tap, it leaves room above the panel
        // for the spinner's up arrow's target.
        const double top = web::dom::parseNumber(web::dom::computedStyle(Form1)["marginTop"]);
        return web::panelScale(panelSize_,
                               {viewport.width - static_cast<int>(std::ceil(2 * margin_)),
                                viewport.height - static_cast<int>(std::ceil(top + margin_))},
                               phone);
    };
    Form1["classList"].call<void>("toggle", val("touch"), val(phone));
    double scale = fit();
    if (!phone && scale < 1.0) {
        Form1["classList"].call<void>("add", val("touch"));
        scale = fit();
    }
    // The styles are left alone while the scale stays: a write, even of the same value, would
    // have the browser work out the whole panel's styles again (and at start, once more under
    // the instruction's box). The styles' defaults are those of a panel at its own size.
    if (scale == scale_)
        return;
    scale_ = scale;
    // Scaled as a picture, so that what the page reports of each part is where it is drawn; the
    // margins take up the difference, so that the page holds the panel as drawn, neither
    // scrolling nor leaving room around it.
    const bool scaled = scale != 1.0;
    web::dom::setStyle(Form1, "transform", scaled ? "scale(" + web::dom::decimal(scale) + ")" : "");
    const auto margin = [&](double size) {
        return scaled ? web::dom::decimal(margin_ + (scale - 1) * size) + "px" : "";
    };
    web::dom::setStyle(Form1, "marginLeft", margin(panelSize_.width / 2.0));
    web::dom::setStyle(Form1, "marginRight", margin(panelSize_.width / 2.0));
    web::dom::setStyle(Form1, "marginBottom", margin(panelSize_.height));
    web::dom::setStyleProperty(Form1, "--panel-scale", web::dom::decimal(scale));
}

void TForm1::showError(const shell::ErrorMessage& message)
{
    box_ = MessageDialog::error(message, [this] { focusStartAfterBox(); });
}

void TForm1::focusStartAfterBox()
{
    // The browser gives the focus back to where it was before the box, Start as a rule, as the
    // box closes; this comes a task later, so a key pressed since has moved it on, and then it
    // stays where the key put it.
    const val focused = web::dom::document()["activeElement"];
    if (focused.isNull() || focused.strictlyEquals(web::dom::document()["body"]))
        BitBtn1.call<void>("focus");
}

template <typename Handler> void TForm1::run(Handler&& handler)
{
    shell::runHandler(std::forward<Handler>(handler),
                      [this](const shell::ErrorMessage& message) { showError(message); });
}
