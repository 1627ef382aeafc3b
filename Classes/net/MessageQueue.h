#pragma once
// The inbound side of the connection: received command bodies wait here until
// the main thread's per-frame drain routes each through `cmd_msg_parse`.
#include <cstdint>

#include "CommandTime.h"
#include "MsgQueue.h"
#include "NullCmd.h"

class MessageQueue {
  public:
    static constexpr uint32_t kQueueSize = 1024;

    virtual ~MessageQueue() = default;

    // Routes one received command; implemented by the connection.
    virtual bool cmd_msg_parse(const Cmd::NullCmd* cmd, uint32_t length) = 0;

    using Put = Zov::MsgQueue<kQueueSize>::Put;

    // Receive thread: keeps a copy of the body.
    bool put_msg(const void* body, uint32_t length) { return _queue.put(body, length); }
    // As put_msg, saying why a body was not kept (Put::Full: the queue is at its bound).
    Put offer_msg(const void* body, uint32_t length) { return _queue.offer(body, length); }
    // Main thread: routes every queued body in arrival order; returns how many.
    uint32_t get_msg() {
        CommandTime::Batch batch;  // one clock reading per command, not two
        return _queue.drain([this](const uint8_t* data, uint32_t size) {
            cmd_msg_parse(reinterpret_cast<const Cmd::NullCmd*>(data), size);
            CommandTime::Batch::next();
        });
    }
    size_t overflowSize() const { return _queue.overflowSize(); }
    // Every received command waiting for the main thread, in the ring or past it.
    size_t queuedSize() const { return _queue.queuedSize(); }
    // Main thread: no received command waits.
    bool msg_empty() const { return _queue.empty(); }

  protected:
    void clear_msg() { _queue.clear(); }

  private:
    Zov::MsgQueue<kQueueSize> _queue;
};
