#pragma once
// Small helpers shared by the table store tests: readers over bytes held in
// memory and a recorder of traced texts.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "TableMgr.h"
#include "Trace.h"

namespace TableTest {

// A reader serving each path's bytes from a map, recording the paths asked for.
// Paths not in the map leave the buffer untouched.
struct MemoryFiles {
    std::map<std::string, std::string> files;
    std::vector<std::string> asked;

    tbx::mgr::Reader reader() {
        return [this](const std::string& path, unsigned char*& buffer, int& length) {
            asked.push_back(path);
            const auto it = files.find(path);
            if (it == files.end()) {
                return;
            }
            buffer = new unsigned char[it->second.size()];
            std::memcpy(buffer, it->second.data(), it->second.size());
            length = static_cast<int>(it->second.size());
        };
    }
};

// Collects every traced text while alive.
class TraceRecorder {
  public:
    TraceRecorder() {
        lines().clear();
        Zov::setTraceSink(&TraceRecorder::sink);
    }
    ~TraceRecorder() { Zov::setTraceSink(nullptr); }
    static std::vector<std::string>& lines() {
        static std::vector<std::string> all;
        return all;
    }
    // Every recorded text that contains all of the given parts.
    static int count(std::initializer_list<const char*> parts) {
        int n = 0;
        for (const std::string& line : lines()) {
            bool all = true;
            for (const char* part : parts) {
                all = all && line.find(part) != std::string::npos;
            }
            n += all ? 1 : 0;
        }
        return n;
    }

  private:
    static void sink(const char* text) {
        static std::mutex m;
        std::lock_guard<std::mutex> lock(m);
        lines().push_back(text);
    }
};

}  // namespace TableTest
