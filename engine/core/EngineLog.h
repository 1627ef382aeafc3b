#pragma once
// The engine's diagnostic log. Messages go to standard error unless a sink is
// installed (tests install one to see what the engine reported). Callers pass
// outside texts only as arguments, never as the format.
#include <functional>
#include <string>

#include "ZovUtil.h"

namespace engine {

class EngineLog {
  public:
    using Sink = std::function<void(const std::string& line)>;

    // Formats the message (at most 4096 bytes kept) and hands it to the sink.
    static void log(const char* format, ...) ZOV_PRINTF(1, 2);

    // Detail for whoever traces a screen's building (a position per node
    // built): filtered out by default, unformatted, so a screen's hundred
    // such lines cost nothing; when switched on, logged as log() does.
    // Errors and what an operator needs go through log(), never here.
    static void debug(const char* format, ...) ZOV_PRINTF(1, 2);
    // Off at start. Thread-safe.
    static void setDebugEnabled(bool enabled);
    static bool isDebugEnabled();

    // Installs the receiver of log lines; an empty sink restores standard error.
    // Thread-safe: the sink is called under the log's lock.
    static void setSink(Sink sink);

    // Switches the log output off and on again (on at start); while off,
    // lines are dropped. Thread-safe.
    static void setEnabled(bool enabled);
    static bool isEnabled();

    // The assertion line of a failed check, in the one form panels use:
    // "SOURCE function:FUNCTION line:LINE" (source is a file's short name).
    static void assertion(const char* source, const char* function, int line);
};

}  // namespace engine
