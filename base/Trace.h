#pragma once
#include "ZovUtil.h"

// The base library's trace: formats the message into 512 bytes. By default the
// text is discarded; a sink (tests, the desktop host) may be installed to see it.
void TRACE(const char* format, ...) ZOV_PRINTF(1, 2);

namespace Zov {
using TraceSink = void (*)(const char* text);
// Installs the receiver of traced texts (null: discard). Thread-safe; when it
// returns, no call into the previous sink is still running.
void setTraceSink(TraceSink sink);
}  // namespace Zov
