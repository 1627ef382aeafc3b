#include "SessionLog.h"

#include <cstdarg>

#include "Trace.h"

namespace net {
namespace {
// The session's channel of the base log front-end; never destroyed, so a line
// logged during exit is still safe.
Zov::LogChannel& sessionChannel() {
    static auto* channel = new Zov::LogChannel("session: ", Zov::LML_NORMAL, 1024, Zov::LogOutput::BaseLog);
    return *channel;
}
}  // namespace

void setLogSink(LogSink sink) {
    sessionChannel().setSink(sink != nullptr ? Zov::LogChannel::Sink(sink) : Zov::LogChannel::Sink());
}

void sessionLog(const char* format, ...) {
    va_list args;
    va_start(args, format);
    sessionChannel().writev(format, args);
    va_end(args);
}
}  // namespace net
