#include "Unit1.h"

#include "Dom.h"
#include "ElementWordDisplay.h"
#include "FormLayout.h"
#include "InputSpeedField.h"
#include "PanelFit.h"
#include "PanelMarkup.h"
#include "StartProcedure.h"
#include "TickProcedure.h"

#include <cmath>
#include <string>

using emscripten::val;

TForm1::TForm1()
    : Form1(web::dom::byId(shell::form::name))
    , BitBtn1(web::dom::byId(shell::component("BitBtn1").name))
    , Bevel1(web::dom::byId(shell::component("Bevel1").name))
    , Label1(web::dom::byId(shell::component("Label1").name))
    , Edit1(web::dom::byId(shell::component("Edit1").name))
    , Label2(web::dom::byId(shell::component("Label2").name))
    , timerScheduler_([this] { run([this] { Timer1Timer(val::null()); }); })
{
    takeOverComponents();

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

void TForm1::takeOverComponents()
{
    // A tap on the larger target under the field goes to the field.
    listeners_.push_back(std::make_unique<web::EventListener>(
        web::dom::byId(web::fieldTargetId), "click", [this](val) { Edit1.call<void>("focus"); }));
    UpDown1.emplace(web::dom::byId(shell::component("UpDown1").name), Edit1,
                    shell::SpinnerRange{shell::spinner::minimum, shell::spinner::maximum},
                    shell::spinner::position);
}

void TForm1::show()
{
    // Fitted while still hidden: the browser laid the panel out while the program loaded, and
    // showing it changes no place or size.
    fitToViewport();
    Form1["classList"].call<void>("remove", val("loading"));
    BitBtn1.call<void>("focus");
    // Shipped on purpose, not only for tests: data-ready tells whatever drives the page (the
    // end-to-end tests, the start-up benchmark, a user's own automation) that the window is
    // ready and has the focus, where anything earlier would race the page's start. One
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
