#pragma once

// Timing helpers of the measurement programs: milliseconds between two instants, median of runs.

#include <algorithm>
#include <chrono>
#include <vector>

namespace bench {

using Horloge = std::chrono::steady_clock;

inline double Ms(Horloge::time_point debut, Horloge::time_point fin) {
    return std::chrono::duration<double, std::milli>(fin - debut).count();
}

inline double Mediane(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace bench
