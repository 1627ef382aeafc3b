#include "Trace.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>

namespace Zov {
namespace {
constexpr size_t kMaxText = 4096;
// A prefix up to this long is put before the text in the text's own buffer,
// so a line on standard error is one write of text formatted once.
constexpr size_t kMaxPrefix = 64;

// One lock for every channel's sink and its calls: once setSink returns, no
// thread is still inside the sink it replaced, so its owner may go away.
// Recursive so a sink may log. Never destroyed, so logging during exit is safe.
std::recursive_mutex& sinkMutex() {
    static auto* m = new std::recursive_mutex;
    return *m;
}
}  // namespace

LogChannel::LogChannel(const char* prefix, LogMessageLevel level, size_t capacity, LogOutput output)
    : _prefix(prefix),
      _prefixLength(std::strlen(prefix)),
      _level(level),
      _capacity(std::min(std::max<size_t>(capacity, 1), kMaxText)),
      _output(output) {}

void LogChannel::write(const char* format, ...) {
    va_list args;
    va_start(args, format);
    writev(format, args);
    va_end(args);
}

void LogChannel::writev(const char* format, va_list args) {
    // A discarded text with nobody listening costs no formatting (the trace
    // lines of hot loops); the sink itself is still called only under the lock.
    if (_output == LogOutput::Discard && !_hasSink.load(std::memory_order_acquire)) {
        return;
    }
    // [prefix][text]['\n'], the text formatted in place (vsnprintf always
    // ends it within the capacity), so nothing is cleared or copied.
    char line[kMaxPrefix + kMaxText + 1];
    const bool prefixed = _prefixLength <= kMaxPrefix;
    const size_t at = prefixed ? _prefixLength : 0;
    if (prefixed) {
        std::memcpy(line, _prefix, _prefixLength);
    }
    char* text = line + at;
    text[0] = '\0';
    std::vsnprintf(text, _capacity, format, args);
    const size_t length = strnlen(text, _capacity - 1);
    text[length] = '\0';
    std::lock_guard<std::recursive_mutex> lock(sinkMutex());
    if (_sink) {
        // Held by its own reference: a sink that replaces itself while it runs
        // finishes its call on the object it started on.
        std::shared_ptr<const Sink> sink = _sink;
        (*sink)(text);
        return;
    }
    switch (_output) {
        case LogOutput::Discard:
            break;
        case LogOutput::BaseLog:
            log::instance()->logMsg(prefixed ? std::string(line, at + length) : std::string(_prefix) + text,
                                    _level);
            break;
        case LogOutput::StandardError:
            if (prefixed) {
                // Standard error is unbuffered: the whole line goes in one write.
                text[length] = '\n';
                std::fwrite(line, 1, at + length + 1, stderr);
            } else {
                std::fprintf(stderr, "%s%s\n", _prefix, text);
            }
            break;
    }
}

void LogChannel::setSink(Sink sink) {
    std::lock_guard<std::recursive_mutex> lock(sinkMutex());
    _sink = sink ? std::make_shared<const Sink>(std::move(sink)) : nullptr;
    _hasSink.store(_sink != nullptr, std::memory_order_release);
}

LogChannel& traceLog() {
    static auto* channel = new LogChannel("trace: ", LML_TRIVIAL, 512, LogOutput::Discard);
    return *channel;
}

void setTraceSink(TraceSink sink) {
    traceLog().setSink(sink != nullptr ? LogChannel::Sink(sink) : LogChannel::Sink());
}
}  // namespace Zov

void TRACE(const char* format, ...) {
    va_list args;
    va_start(args, format);
    Zov::traceLog().writev(format, args);
    va_end(args);
}
