#include "JsFunction.h"

#include <emscripten.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

using emscripten::EM_VAL;
using emscripten::val;

namespace {

// Calls `function` as JavaScript would, with one argument or with none; false where the call
// threw.
EM_JS(int, callFromJavaScript, (EM_VAL handle, int withArgument), {
    const f = Emval.toValue(handle);
    try {
        if (withArgument)
            f(42);
        else
            f();
    } catch (e) {
        return false;
    }
    return true;
});

bool callFromJavaScript(const web::JsFunction& function, bool withArgument)
{
    return callFromJavaScript(function.function().as_handle(), withArgument);
}

// Each function runs its own body, among others made before and after it, whichever of them
// have gone; a function whose JsFunction has gone runs nothing and throws in JavaScript.
struct Case {
    int functions;
    std::vector<int> gone;
};

class JsFunctionTest : public testing::TestWithParam<Case> {};

TEST_P(JsFunctionTest, EachFunctionRunsItsOwnBodyWhileItLives)
{
    const Case& c = GetParam();
    std::vector<int> runs(c.functions, 0);
    std::vector<std::unique_ptr<web::JsFunction>> functions;
    std::vector<val> held;
    for (int i = 0; i < c.functions; ++i) {
        if (i % 2 == 0)
            functions.push_back(std::make_unique<web::JsFunction>([&runs, i](val argument) {
                EXPECT_EQ(argument.as<int>(), 42);
                ++runs[i];
            }));
        else
            functions.push_back(std::make_unique<web::JsFunction>([&runs, i] { ++runs[i]; }));
        held.push_back(functions.back()->function());
    }
    for (const int i : c.gone)
        functions[i].reset();
    // Made after some have gone: a new function takes no number of a gone one.
    int later = 0;
    const web::JsFunction made([&later](val) { ++later; });

    for (int i = 0; i < c.functions; ++i) {
        const bool isGone = !functions[i];
        const bool called = callFromJavaScript(held[i].as_handle(), i % 2 == 0);
        EXPECT_EQ(called, !isGone) << "function " << i;
        EXPECT_EQ(runs[i], isGone ? 0 : 1) << "function " << i;
    }
    EXPECT_TRUE(callFromJavaScript(made, true));
    EXPECT_EQ(later, 1);
}

INSTANTIATE_TEST_SUITE_P(Functions, JsFunctionTest,
                         testing::Values(Case{1, {}}, Case{1, {0}}, Case{4, {}}, Case{4, {0}},
                                         Case{4, {3}}, Case{4, {1, 2}}, Case{5, {4, 0, 2}}));

} // namespace
