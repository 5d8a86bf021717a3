// Splits a pixel loop into bands of whole rows and runs them on several threads. Every pixel of a
// filter depends only on the source, so bands never share an output row and the result does not
// depend on how the rows were split.
#pragma once

#include <algorithm>
#include <cstdint>
#include <exception>
#include <system_error>
#include <thread>
#include <vector>

namespace effects_detail {

// Below this many pixels per thread, starting a thread costs more than it saves.
constexpr std::int64_t kMinPixelsPerThread = 1 << 16;

int ConfiguredThreads(); // from SetImageFilterThreads, 0 meaning the number of cores

inline int BandCount(int rows, int width) {
    int n = ConfiguredThreads();
    if (n <= 0)
        n = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    const std::int64_t pixels = std::int64_t(std::max(rows, 0)) * std::max(width, 0);
    n = static_cast<int>(std::min<std::int64_t>(n, pixels / kMinPixelsPerThread));
    return std::clamp(n, 1, std::max(rows, 1));
}

// Runs f(y0, y1) over [begin, end) in bands, the first on the calling thread. An exception from any
// band is passed on to the caller after every band has finished.
template <class F> void ForRowBands(int begin, int end, int width, F&& f) {
    const int rows = end - begin;
    if (rows <= 0)
        return;
    const int n = BandCount(rows, width);
    if (n == 1) {
        f(begin, end);
        return;
    }
    auto bandStart = [&](int i) { return begin + int(std::int64_t(rows) * i / n); };
    std::vector<std::exception_ptr> errors(n);
    std::vector<std::thread> threads;
    threads.reserve(n - 1);
    auto run = [&](int i) {
        try {
            f(bandStart(i), bandStart(i + 1));
        } catch (...) {
            errors[i] = std::current_exception();
        }
    };
    for (int i = 1; i < n; ++i) {
        try {
            threads.emplace_back(run, i);
        } catch (const std::system_error&) {
            run(i); // no thread to be had: do the band here
        }
    }
    run(0);
    for (auto& t : threads)
        t.join();
    for (auto& e : errors)
        if (e)
            std::rethrow_exception(e);
}

} // namespace effects_detail
