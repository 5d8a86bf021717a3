// Timing helpers of the benchmarks that run our code and a bare loop back to back in one iteration
// and report the ratio of their medians.
#pragma once

#include <algorithm>
#include <chrono>
#include <vector>

template <class F> double Seconds(F f) {
    const auto t0 = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

inline double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}
