#pragma once
// Times one dispatched command and traces it when it took longer than its limit.
#include <cstdint>

class CommandTime {
  public:
    using Clock = uint64_t (*)();  // milliseconds

    CommandTime(uint32_t limitMs, const char* name, uint8_t cmd, uint8_t para, uint32_t id);
    ~CommandTime();

    // The clock the guards read (tests install a fake); null restores the time of day.
    static void setClock(Clock clock);

    // While one lives on a thread, that thread's guards read the clock once
    // each: a command's start is the end of the one before (the first starts
    // at the batch's first reading, taken when it is first needed, so a batch
    // with nothing to time reads no clock). For a drain of many queued commands, which
    // calls next() after each: a command no guard timed reads the clock there,
    // so the next command does not inherit its time.
    class Batch {
      public:
        Batch();
        ~Batch();
        static void next();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
    };

  private:
    uint64_t _start;
    uint32_t _limit;
    const char* _name;
    uint8_t _cmd;
    uint8_t _para;
    uint32_t _id;
};

// The name of a gateway command id for the trace, "no found message." outside
// 2001-2245.
const char* cmdName(uint32_t id);
