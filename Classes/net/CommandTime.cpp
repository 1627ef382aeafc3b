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
thread_local int t_batches = 0;     // Batch objects alive on this thread
thread_local uint64_t t_last = 0;   // the latest reading of a batch
thread_local bool t_read = false;   // t_last holds a reading of this batch
thread_local bool t_timed = false;  // a guard ended since the last next()

// The batch's latest reading, read now when the batch has none yet: a batch
// with nothing to time (an empty queue, every frame) reads no clock.
uint64_t batchStart() {
    if (!t_read) {
        t_last = now();
        t_read = true;
    }
    return t_last;
}
}  // namespace

void CommandTime::Batch::next() {
    if (t_batches != 0 && !t_timed) {
        t_last = now();
        t_read = true;
    }
    t_timed = false;
}

CommandTime::Batch::Batch() {
    if (t_batches++ == 0) {
        t_read = false;
        t_timed = false;
    }
}

CommandTime::Batch::~Batch() {
    --t_batches;
}

void CommandTime::setClock(Clock clock) {
    g_clock.store(clock);
}

CommandTime::CommandTime(uint32_t limitMs, const char* name, uint8_t cmd, uint8_t para, uint32_t id)
    : _start(t_batches != 0 ? batchStart() : now()),
      _limit(limitMs),
      _name(name),
      _cmd(cmd),
      _para(para),
      _id(id) {}

CommandTime::~CommandTime() {
    const uint64_t end = now();
    if (t_batches != 0) {
        t_last = end;
        t_read = true;
        t_timed = true;
    }
    if (end >= _start && end - _start > _limit) {
        // The name comes from the fixed table, never from the command.
        TRACE("\n解析指令%d[%d,%d],%s 执行时间:%lu\n msec", static_cast<int>(_id), _cmd, _para, _name,
              static_cast<unsigned long>(end - _start));
    }
}
