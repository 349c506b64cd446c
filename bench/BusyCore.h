#pragma once

#include <atomic>
#include <cstdint>
#include <thread>

// Keeps another core busy for as long as it lives: the pace benchmarks' "busy" scenario, where
// the timer competes with a thread that never sleeps.
class BusyCore {
public:
    BusyCore()
        : thread_([this] {
            volatile std::uint64_t spin = 0;
            while (!stop_.load(std::memory_order_relaxed))
                spin = spin + 1;
        })
    {
    }
    ~BusyCore()
    {
        stop_ = true;
        thread_.join();
    }
    BusyCore(const BusyCore&) = delete;
    BusyCore& operator=(const BusyCore&) = delete;

private:
    std::atomic<bool> stop_ = false;
    std::thread thread_; // after stop_, which it reads from its first moment
};
