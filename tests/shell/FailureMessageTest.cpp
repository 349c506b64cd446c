/*
 * Checks how a failure becomes the message of an error box, and how runHandler() brings the two
 * together. The first two suites pass exceptions straight to errorMessageFor() and compare the
 * text and the range of the quoted input; the RunHandler tests let a handler throw and watch what
 * reaches the callback that shows the box.
 */
#include "FailureMessage.h"

#include "IntegerConversion.h"
#include "PacingTimer.h"

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>
#include <string>

namespace {

shell::ErrorMessage shown(const std::exception_ptr& failure)
{
    return shell::errorMessageFor(failure);
}

} // namespace

struct ConversionCase {
    std::string typed;
    std::u16string text;
    std::size_t quotedLength;
};

class ConversionFailure : public testing::TestWithParam<ConversionCase> {};

TEST_P(ConversionFailure, QuotesTheWholeTypedTextAndSaysWhereItIs)
{
    const ConversionCase& c = GetParam();
    const shell::ErrorMessage message =
        shown(std::make_exception_ptr(core::ConversionError(c.typed)));
    // The quoted range starts at 1, just past the opening apostrophe, and leaves out both
    // apostrophes; for abc it covers units 1 to 3.
    EXPECT_EQ(message.text, c.text);
    EXPECT_EQ(message.quotedStart, 1u);
    EXPECT_EQ(message.quotedLength, c.quotedLength);
}

// The NUL case gives its lengths explicitly, as a string built from a bare literal would end at
// the NUL: 1 + 3 + 1 + 30 = 35 units. In the Cyrillic case the emoji is a surrogate pair, so three
// characters count as 2 + 2 = 4.
INSTANTIATE_TEST_SUITE_P(
    FailureMessage, ConversionFailure,
    testing::Values(
        ConversionCase{"abc", u"'abc' is not a valid integer value.", 3},
        // Nothing typed: the apostrophes side by side.
        ConversionCase{"", u"'' is not a valid integer value.", 0},
        // Every character, a NUL and what follows it included.
        ConversionCase{std::string("1\0002", 3),
                       std::u16string(u"'1\0002' is not a valid integer value.", 35), 3},
        // Counted in UTF-16 units, as every toolkit counts.
        ConversionCase{"ЁЁ\U0001F600", u"'ЁЁ\U0001F600' is not a valid integer value.", 4},
        // The typed part is quoted; the full stop still goes after the message's own end.
        ConversionCase{"a'", u"'a'' is not a valid integer value.", 2}));

struct OtherCase {
    std::exception_ptr failure;
    std::u16string text;
};

class OtherFailure : public testing::TestWithParam<OtherCase> {};

TEST_P(OtherFailure, ShowsItsMessageWithTheFullStopRuleAndQuotesNothing)
{
    const shell::ErrorMessage message = shown(GetParam().failure);
    EXPECT_EQ(message.text, GetParam().text);
    EXPECT_EQ(message.quotedLength, 0u);
}

// A full stop is added where the message lacks one and not doubled where it has one. The thrown 42
// is no std::exception and carries no message, so a fixed text stands in.
INSTANTIATE_TEST_SUITE_P(
    FailureMessage, OtherFailure,
    testing::Values(OtherCase{std::make_exception_ptr(core::OutOfTimersError()),
                              u"Not enough timers available."},
                    OtherCase{std::make_exception_ptr(std::runtime_error("done.")), u"done."},
                    OtherCase{std::make_exception_ptr(std::runtime_error("Ошибка")), u"Ошибка."},
                    OtherCase{std::make_exception_ptr(42), u"Unknown failure."}));

// toInteger() throws on abc, so the second increment is never reached and the count stays at 1.
TEST(RunHandler, AFailureEndsTheHandlerAtTheFailingStepAndIsShownOnce)
{
    std::vector<std::u16string> boxes;
    int stepsDone = 0;
    const auto failAfterOneStep = [&] {
        ++stepsDone;
        (void)core::toInteger("abc");
        ++stepsDone;
    };
    shell::runHandler(failAfterOneStep,
                      [&](const shell::ErrorMessage& message) { boxes.push_back(message.text); });
    EXPECT_EQ(stepsDone, 1);
    // Has to be an ASSERT: front() on an empty vector is undefined.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes.front(), u"'abc' is not a valid integer value.");
}

TEST(RunHandler, AHandlerThatSucceedsShowsNothing)
{
    int boxes = 0;
    shell::runHandler([] {}, [&](const shell::ErrorMessage&) { ++boxes; });
    EXPECT_EQ(boxes, 0);
}

// The callback itself throws here. runHandler() must not let that out to its caller; what remains
// is one fixed line on standard error, captured from before the call.
TEST(RunHandler, AFailureToShowTheBoxGoesNoFurther)
{
    testing::internal::CaptureStderr();
    shell::runHandler([] { throw std::runtime_error("first"); },
                      [](const shell::ErrorMessage&) { throw std::bad_alloc(); });
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Ormiquanta: a failure could not be shown\n");
}
