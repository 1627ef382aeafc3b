#pragma once
// The one log front-end. TRACE, the session log and the engine log are each a
// LogChannel: one formatting path (a printf format, cut to the channel's
// capacity) and one sink mechanism (one lock for every channel; a channel's
// text goes to its installed sink, or else to the channel's standing output,
// written with the channel's prefix and level).
#include <atomic>
#include <cstdarg>
#include <cstddef>
#include <functional>
#include <memory>

#include "Log.h"
#include "ZovUtil.h"

// The base library's trace: formats the message into 512 bytes. By default the
// text is discarded; a sink (tests, the desktop host) may be installed to see it.
void TRACE(const char* format, ...) ZOV_PRINTF(1, 2);

namespace Zov {

// Where a channel's texts go while no sink is installed.
enum class LogOutput {
    Discard,        // nowhere
    BaseLog,        // the base log (Zov::log), at the channel's level
    StandardError,  // standard error, one line each
};

class LogChannel {
  public:
    // Receives the formatted text without the prefix.
    using Sink = std::function<void(const char* text)>;

    // capacity: bytes kept of a formatted text, its terminating NUL included
    // (at most 4096).
    LogChannel(const char* prefix, LogMessageLevel level, size_t capacity, LogOutput output);
    LogChannel(const LogChannel&) = delete;
    LogChannel& operator=(const LogChannel&) = delete;

    void write(const char* format, ...) ZOV_PRINTF(2, 3);
    void writev(const char* format, va_list args) ZOV_PRINTF(2, 0);

    // Installs the receiver of this channel's texts; an empty sink restores the
    // standing output. Thread-safe; when it returns, no call into the previous
    // sink is still running. A sink may itself log, on any channel.
    void setSink(Sink sink);

  private:
    const char* const _prefix;
    const size_t _prefixLength;
    const LogMessageLevel _level;
    const size_t _capacity;
    const LogOutput _output;
    std::shared_ptr<const Sink> _sink;  // null: the standing output
    std::atomic<bool> _hasSink{false};  // read without the lock
};

// The channel behind TRACE ("trace: ", the trivial level): discarded unless a
// sink captures it.
LogChannel& traceLog();

using TraceSink = void (*)(const char* text);
// Installs the receiver of traced texts (null: discard).
void setTraceSink(TraceSink sink);
}  // namespace Zov
