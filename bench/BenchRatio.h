#pragma once
// A ratio measured within one run: the subject and its baseline both run in
// every iteration, alternating which goes first, and the benchmark reports
// their total times' quotient as a counter (subject over baseline). On a
// shared machine the absolute times move; the ratio is the figure to read.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

namespace ZovBench {

template <class Subject, class Baseline>
void timeRatio(benchmark::State& state, const std::string& counter, Subject subject, Baseline baseline) {
    using Clock = std::chrono::steady_clock;
    Clock::duration subjectTime{};
    Clock::duration baselineTime{};
    bool subjectFirst = false;
    for (auto _ : state) {
        subjectFirst = !subjectFirst;
        for (int pass = 0; pass < 2; ++pass) {
            const bool runSubject = (pass == 0) == subjectFirst;
            const auto start = Clock::now();
            if (runSubject) {
                subject();
            } else {
                baseline();
            }
            (runSubject ? subjectTime : baselineTime) += Clock::now() - start;
        }
    }
    state.counters[counter] = baselineTime.count() > 0 ? static_cast<double>(subjectTime.count()) /
                                                             static_cast<double>(baselineTime.count())
                                                       : 0.0;
}

}  // namespace ZovBench
