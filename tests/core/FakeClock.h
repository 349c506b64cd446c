#pragma once

#include "Clock.h"

#include <functional>

// A clock that gives whatever reading the test sets, and can tell the test when it is read.
class FakeClock final : public core::Clock {
public:
    std::uint64_t reading() const override
    {
        if (onRead)
            onRead();
        return value;
    }

    std::uint64_t value = 0;
    std::function<void()> onRead;
};
