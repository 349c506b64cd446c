#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

// How far a series of ticks strays from its due times: the median, 99th percentile and largest
// of the absolute deviations, by nearest rank (the q-quantile of n sorted values is the
// ceil(q * n)-th of them). `deviations` must not be empty.
struct Spread {
    double median = 0, p99 = 0, max = 0;
};

inline Spread spreadOf(std::vector<double> deviations)
{
    for (double& d : deviations)
        d = std::abs(d);
    std::sort(deviations.begin(), deviations.end());
    const auto at = [&](double q) {
        const auto rank = static_cast<std::size_t>(std::ceil(q * double(deviations.size())));
        return deviations[std::clamp<std::size_t>(rank, 1, deviations.size()) - 1];
    };
    return {at(0.5), at(0.99), deviations.back()};
}
