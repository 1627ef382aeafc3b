#pragma once
// Helpers shared by the session tests: command builders and capture of the
// session's log lines and the base library's traces.
#include <google/protobuf/message.h>

#include <atomic>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "NullCmd.h"
#include "SessionLog.h"
#include "Trace.h"

namespace sessiontest {

using Bytes = std::vector<uint8_t>;

inline Bytes header(uint8_t cmd, uint8_t para, size_t size = 10) {
    Bytes b(size, 0);
    b[0] = cmd;
    b[1] = para;
    return b;
}
inline Bytes headerId(uint32_t id, size_t size = 10) {
    return header(static_cast<uint8_t>(id & 0xFF), static_cast<uint8_t>(id >> 8), size);
}

// A 2134 (or 2135) command: the name copied into its 33-byte field as given
// (up to 33 bytes, so a name with no terminator can be built), the length field
// and the message bytes.
inline Bytes protoCarrier(const std::string& name, const std::string& payload, uint32_t id = 2134) {
    Bytes b = headerId(id, 47 + payload.size());
    std::memcpy(b.data() + 10, name.data(), name.size() < 33 ? name.size() : 33);
    Cmd::putLE32(b.data(), 43, static_cast<uint32_t>(payload.size()));
    std::memcpy(b.data() + 47, payload.data(), payload.size());
    return b;
}
inline Bytes protoCarrier(const google::protobuf::Message& m, uint32_t id = 2134) {
    return protoCarrier(m.GetTypeName(), m.SerializeAsString(), id);
}

// Collects the lines of the session log and of the base trace while alive.
class Capture {
  public:
    // Jobs of the job thread may still log while a test ends; replacing the
    // sinks waits for any such call, so the capture is never used once gone.
    Capture() {
        self() = this;
        net::setLogSink([](const char* line) { self().load()->add(line); });
        Zov::setTraceSink([](const char* line) { self().load()->add(line); });
    }
    ~Capture() {
        net::setLogSink(nullptr);
        Zov::setTraceSink(nullptr);
        self() = nullptr;
    }
    size_t count(const std::string& text) {
        std::lock_guard<std::mutex> lock(_mutex);
        size_t n = 0;
        for (const std::string& line : _lines) {
            n += line.find(text) != std::string::npos ? 1 : 0;
        }
        return n;
    }
    void clear() {
        std::lock_guard<std::mutex> lock(_mutex);
        _lines.clear();
    }

  private:
    void add(const char* line) {
        std::lock_guard<std::mutex> lock(_mutex);
        _lines.emplace_back(line);
    }
    static std::atomic<Capture*>& self() {
        static std::atomic<Capture*> current{nullptr};
        return current;
    }
    std::mutex _mutex;
    std::vector<std::string> _lines;
};

}  // namespace sessiontest
