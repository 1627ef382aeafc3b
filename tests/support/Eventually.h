#pragma once
// Polls a condition every millisecond until it holds or the time is up; the
// last look is taken after the deadline, so a slow machine only waits longer.
#include <chrono>
#include <thread>

template <class F>
bool eventually(F done, int ms = 5000) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < deadline) {
        if (done()) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
}
