#include "CommandTime.h"

#include <atomic>

#include "Trace.h"
#include "ZovUtil.h"

namespace {
std::atomic<CommandTime::Clock> g_clock{nullptr};
uint64_t now() {
    CommandTime::Clock clock = g_clock.load(std::memory_order_relaxed);
    return clock != nullptr ? clock() : xMstimeGetTime();
}
}  // namespace

void CommandTime::setClock(Clock clock) {
    g_clock.store(clock);
}

CommandTime::CommandTime(uint32_t limitMs, const char* name, uint8_t cmd, uint8_t para, uint32_t id)
    : _start(now()), _limit(limitMs), _name(name), _cmd(cmd), _para(para), _id(id) {}

CommandTime::~CommandTime() {
    const uint64_t end = now();
    if (end >= _start && end - _start > _limit) {
        // The name comes from the fixed table, never from the command.
        TRACE("\n解析指令%d[%d,%d],%s 执行时间:%lu\n msec", static_cast<int>(_id), _cmd, _para, _name,
              static_cast<unsigned long>(end - _start));
    }
}
