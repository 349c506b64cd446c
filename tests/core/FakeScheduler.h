#pragma once
#include <gtest/gtest.h>

#include "PacingTimer.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

// A scheduler on simulated time: tests move the clock on and see which ticks fall due.
class FakeScheduler final : public core::TimerScheduler {
public:
    bool arm(std::chrono::milliseconds period) override
    {
        armings.push_back({now, period.count()});
        if (!canSupplyTimer)
            return false;
        EXPECT_GE(period.count(), 1);
        EXPECT_LE(period, maxPeriod);
        armedAt_ = now;
        period_ = period.count();
        return true;
    }

    void disarm() override
    {
        ++disarmCount;
        period_.reset();
    }

    // Moves simulated time on by `ms`, firing every expiry that falls due on the way.
    void advance(std::int64_t ms)
    {
        const std::int64_t end = now + ms;
        while (period_) {
            const std::int64_t due = armedAt_ + ((now - armedAt_) / *period_ + 1) * *period_;
            if (due > end)
                break;
            now = due;
            tickTimes.push_back(now);
            if (onExpiry)
                onExpiry();
        }
        now = end;
    }

    bool isArmed() const { return period_.has_value(); }

    struct Arming {
        std::int64_t at;
        std::int64_t period;
        friend bool operator==(const Arming&, const Arming&) = default;
    };

    // What an expiry does: the owner's business, as with the real timer.
    std::function<void()> onExpiry;
    bool canSupplyTimer = true;
    std::int64_t now = 0;
    std::vector<Arming> armings;
    std::vector<std::int64_t> tickTimes;
    int disarmCount = 0;

private:
    std::int64_t armedAt_ = 0;
    std::optional<std::int64_t> period_;
};
