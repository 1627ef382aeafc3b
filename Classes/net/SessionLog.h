#pragma once
// The session's log lines (connection, sending rules, disconnects, heartbeat).
// They go to the base log; a sink installed by a test or the host sees them too.
#include "ZovUtil.h"

namespace net {
using LogSink = void (*)(const char* line);
// Installs a receiver of every session log line (null: none). Thread-safe; when
// it returns, no call into the previous sink is still running.
void setLogSink(LogSink sink);
// Formats into 1024 bytes and writes the line. Thread-safe.
void sessionLog(const char* format, ...) ZOV_PRINTF(1, 2);
}  // namespace net
