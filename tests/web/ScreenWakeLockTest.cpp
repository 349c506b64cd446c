#include "ScreenWakeLock.h"

#include <emscripten.h>
#include <gtest/gtest.h>

#include <memory>

// A page with a wake lock whose answers the test gives by hand: each request hands back a
// thenable that keeps its two callbacks, so that an answer can come after the lock has gone,
// as a browser's may.
EM_JS(void, installPageWithWakeLock, (), {
    globalThis.wakeLockTest = {answers : [], held : 0};
    globalThis.document = {
        visibilityState : 'visible',
        addEventListener(){},
        removeEventListener(){},
    };
    Object.defineProperty(globalThis, 'navigator', {
        configurable : true,
        value : {
            wakeLock : {
                request() {
                    return {then(granted, refused) { wakeLockTest.answers.push({granted, refused}); }
}
;
}
,
}
,
}
,
});
});

EM_JS(int, pendingAnswers, (), { return wakeLockTest.answers.length; });

EM_JS(int, locksHeld, (), { return wakeLockTest.held; });

// Answers the oldest request; false where the callback could not be called.
EM_JS(int, answerOldest, (int grant), {
    const answer = wakeLockTest.answers.shift();
    const sentinel = {released : false, release(){if (!this.released) wakeLockTest.held--;
    this.released = true;
        },
}
;
try {
    if (grant) {
        wakeLockTest.held++;
        answer.granted(sentinel);
    } else {
        answer.refused(new Error('refused'));
    }
} catch (e) {
    return false;
}
return true;
});

class ScreenWakeLockTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override { installPageWithWakeLock(); }
};

TEST_P(ScreenWakeLockTest, AnAnswerAfterTheLockHasGoneFindsItsCallbacksAndHoldsNothing)
{
    const bool grant = GetParam();
    auto lock = std::make_unique<ScreenWakeLock>();
    lock->hold();
    ASSERT_EQ(pendingAnswers(), 1);
    lock.reset();

    EXPECT_TRUE(answerOldest(grant)) << "the answer's callback was gone with the lock";
    EXPECT_EQ(locksHeld(), 0) << "a lock granted to no one is kept";
}

TEST_P(ScreenWakeLockTest, AnAnswerWhileHeldKeepsTheLockUntilReleased)
{
    const bool grant = GetParam();
    ScreenWakeLock lock;
    lock.hold();
    ASSERT_EQ(pendingAnswers(), 1);
    ASSERT_TRUE(answerOldest(grant));
    EXPECT_EQ(locksHeld(), grant ? 1 : 0);
    lock.release();
    EXPECT_EQ(locksHeld(), 0);
}

INSTANTIATE_TEST_SUITE_P(GrantedAndRefused, ScreenWakeLockTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "Granted" : "Refused";
                         });
