#include "PanelMarkup.h"

#include "FormLayout.h"

namespace web {

namespace {

std::string attribute(std::string_view name, std::string_view value)
{
    return " " + std::string(name) + "=\"" + escapedHtml(value) + "\"";
}

// An element's start tag with its id and class, and what follows them as written.
std::string startTag(std::string_view tag, std::string_view id, std::string_view className,
                     const std::string& rest = {})
{
    std::string markup = "<" + std::string(tag) + attribute("id", id);
    if (!className.empty())
        markup += attribute("class", className);
    return markup + rest + ">";
}

std::string componentElement(const shell::Component& laidOut, std::string_view tag,
                             const std::string& rest = {}, const std::string& contents = {})
{
    return startTag(tag, laidOut.name, "component", rest) + escapedHtml(laidOut.text) + contents +
           "</" + std::string(tag) + ">";
}

std::string px(int pixels)
{
    return std::to_string(pixels) + "px";
}

std::string placement(const shell::Rect& rect)
{
    return "left:" + px(rect.left) + ";top:" + px(rect.top) + ";width:" + px(rect.width) +
           ";height:" + px(rect.height);
}

// A family's name as a CSS string.
std::string quotedFamily(std::string_view family)
{
    std::string quoted = "\"";
    for (const char c : family) {
        if (c == '"' || c == '\\')
            quoted += '\\';
        quoted += c;
    }
    return quoted + "\"";
}

// The CSS font families for a face of the layout, with faces of the same metrics after it for
// systems that lack it.
std::string fontFamilies(std::string_view laidOut)
{
    // Liberation Sans has Arial's metrics; MS Sans Serif is missing everywhere but Windows.
    const std::string fallback = laidOut == "Arial"
                                     ? "\"Liberation Sans\", Arimo, Helvetica, sans-serif"
                                     : "\"Microsoft Sans Serif\", Tahoma, \"Liberation Sans\", "
                                       "Arial, sans-serif";
    return quotedFamily(laidOut) + ", " + fallback;
}

std::string font(const shell::FontSpec& face)
{
    return "font-family:" + fontFamilies(face.family) +
           ";font-size:" + std::to_string(face.pointSize) +
           "pt;font-weight:" + (face.bold ? "bold" : "normal");
}

std::string rule(std::string_view id, const std::string& declarations)
{
    return "#" + std::string(id) + "{" + declarations + "}\n";
}

} // namespace

std::string escapedHtml(std::string_view text)
{
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : text) {
        switch (c) {
        case '&':
            escaped += "&amp;";
            break;
        case '<':
            escaped += "&lt;";
            break;
        case '>':
            escaped += "&gt;";
            break;
        case '"':
            escaped += "&quot;";
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

std::string panelMarkup()
{
    const shell::Component& word = shell::component("Label1");
    const shell::Component& spinner = shell::component("UpDown1");
    const auto arrow = [](std::string_view className, std::string_view name) {
        return "<button" + attribute("class", className) + " type=\"button\" tabindex=\"-1\"" +
               attribute("aria-label", name) + "></button>";
    };
    // In the layout's creation order, so that later components lie above earlier ones; the
    // layout's tab order is the order of Start, the field and the spinner here.
    return startTag("main", shell::form::name, "window loading",
                    attribute("aria-labelledby", "Form1Caption")) +
           startTag("h1", "Form1Caption", "caption") + escapedHtml(shell::form::caption) + "</h1>" +
           startTag("div", "Form1Client", "client") +
           componentElement(shell::component("Bevel1"), "div") +
           // Named by the word it shows (by what it is until the first word), and described;
           // its changes are not announced, as the task is to name an ink a screen reader
           // cannot give.
           componentElement(word, "div",
                            " role=\"img\"" + attribute("aria-label", word.accessibleName) +
                                attribute("aria-describedby", "Label1Description")) +
           startTag("div", "Label1Description", {}, " hidden") +
           escapedHtml(word.accessibleDescription) + "</div>" +
           componentElement(shell::component("Label2"), "label", attribute("for", "Edit1")) +
           componentElement(shell::component("BitBtn1"), "button", " type=\"button\"") +
           // Under the field, the larger target a finger may tap it in (shown by the panel's
           // styles only where fingers tap or the panel is shrunk).
           startTag("div", fieldTargetId, "tap-target", " aria-hidden=\"true\"") + "</div>" +
           startTag("input", "Edit1", "component",
                    " type=\"text\"" + attribute("value", shell::component("Edit1").text) +
                        " autocomplete=\"off\" spellcheck=\"false\"") +
           componentElement(
               spinner, "div",
               attribute("aria-label", spinner.accessibleName) +
                   " tabindex=\"0\" role=\"spinbutton\"" +
                   attribute("aria-valuemin", std::to_string(shell::spinner::minimum)) +
                   attribute("aria-valuemax", std::to_string(shell::spinner::maximum)) +
                   attribute("aria-valuenow", std::to_string(shell::spinner::position)),
               arrow(upArrowClass, shell::spinner::upName) +
                   arrow(downArrowClass, shell::spinner::downName)) +
           "</div></main>\n";
}

std::string panelStyles()
{
    const shell::Size client = shell::form::clientSize;
    std::string styles =
        rule("Form1Client", font(shell::form::font) + ";width:" + px(client.width) +
                                ";height:" + px(client.height));
    for (const shell::Component& laidOut : shell::components) {
        std::string declarations = placement(laidOut.rect);
        if (laidOut.name == "Label1")
            declarations += ";" + font(shell::wordFont);
        styles += rule(laidOut.name, declarations);
    }
    return styles +
           rule(fieldTargetId, "position:absolute;" + placement(shell::component("Edit1").rect));
}

} // namespace web
