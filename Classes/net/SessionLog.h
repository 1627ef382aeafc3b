#pragma once
// The session's log lines (connection, sending rules, disconnects, heartbeat):
// a channel of the base log front-end (Trace.h). They go to the base log with
// the prefix "session: ", or to the sink a test or the host installs instead.
#include "ZovUtil.h"

namespace net {
using LogSink = void (*)(const char* line);
// Installs the receiver of every session log line (null: the base log again).
// Thread-safe; when it returns, no call into the previous sink is still running.
void setLogSink(LogSink sink);
// Formats into 1024 bytes and writes the line. Thread-safe.
void sessionLog(const char* format, ...) ZOV_PRINTF(1, 2);
}  // namespace net
