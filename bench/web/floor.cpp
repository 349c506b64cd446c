// The floor of the page's load: the smallest program, built with the page's own flags, that does
// what the page must do before the user can begin: make the instruction's box through
// emscripten::val and open it.
#include <emscripten/val.h>

int main()
{
    using emscripten::val;
    const val document = val::global("document");
    val box = document.call<val>("createElement", val("dialog"));
    val text = document.call<val>("createElement", val("div"));
    text.set("textContent", val("              Ormiquanta v1            \n"
                                "  Называй цвет которым сделана надпись.\n"
                                "З.Ы.   Это не так-то просто \n"));
    val ok = document.call<val>("createElement", val("button"));
    ok.set("textContent", val("OK"));
    box.call<void>("append", text, ok);
    document["body"].call<void>("append", box);
    box.call<void>("showModal");
    document["documentElement"]["dataset"].set("ready", val("true"));
    return 0;
}
