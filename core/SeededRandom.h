#pragma once

#include <cstdint>

namespace core {

// A small pseudo-random generator (SplitMix64) whose outputs are well mixed even for seeds that
// differ only in their lowest bits, which is what successive clock readings look like.
class SeededRandom {
public:
    explicit SeededRandom(std::uint32_t seed = 0) { reseed(seed); }

    void reseed(std::uint32_t seed) { state_ = seed; }
    std::uint64_t next();

    // Uniform over 0..bound-1, with no modulo bias. `bound` must not be 0.
    std::uint32_t below(std::uint32_t bound);

private:
    std::uint64_t state_ = 0;
};

} // namespace core
