#pragma once
// Keeps the session log's lines between start() and stop(), from any thread
// (the job thread logs its connects too).
#include <cstddef>
#include <mutex>
#include <string>
#include <vector>

#include "SessionLog.h"

class SessionLogCapture {
  public:
    static void start() {
        {
            std::lock_guard<std::mutex> lock(mutex());
            store().clear();
        }
        net::setLogSink(keep);
    }
    static void stop() { net::setLogSink(nullptr); }

    // How many kept lines contain `part`.
    static size_t linesWith(const std::string& part) {
        std::lock_guard<std::mutex> lock(mutex());
        size_t n = 0;
        for (const std::string& line : store()) {
            n += line.find(part) != std::string::npos ? 1 : 0;
        }
        return n;
    }
    static std::vector<std::string> lines() {
        std::lock_guard<std::mutex> lock(mutex());
        return store();
    }

  private:
    static void keep(const char* line) {
        std::lock_guard<std::mutex> lock(mutex());
        store().emplace_back(line);
    }
    static std::mutex& mutex() {
        static std::mutex m;
        return m;
    }
    static std::vector<std::string>& store() {
        static std::vector<std::string> kept;
        return kept;
    }
};
