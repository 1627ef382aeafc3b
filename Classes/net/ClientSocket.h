#pragma once
// The socket half of the connection: its state (0 idle, 1 connected, 2 lost) and
// the inbound queue that carries received commands to the main thread.
#include <atomic>
#include <cstdint>

#include "MessageQueue.h"
#include "Mutex.h"
#include "TCPSocket.h"

class ClientSocket : public Zov::TCPSocket, public MessageQueue {
  public:
    enum SocketState : int32_t {
        Idle = 0,
        Connected = 1,
        Lost = 2,  // closed by a socket thread, not yet reported
    };

    ClientSocket();
    ~ClientSocket() override;

    SocketState get_state();
    void set_state(SocketState state);

    // True while the state is 1; the socket threads idle otherwise.
    bool connected() override;
    bool connect(const char* address, uint16_t port) override;
    // Closes the link; a link that was not idle becomes lost (reported next frame).
    void close() override;
    // If connected: close, go idle and call on_local_disconnect. Returns whether it was connected.
    bool disconnect();
    // If connected: goes idle, then closes, so neither a socket thread nor the
    // next frame reports the loss; for a link given up to open a new one at
    // once (any thread). Returns whether it was connected.
    bool dropLink();

    // The number of the link in use: a new one for each connect, 0 once the link
    // was ended here or its loss reported. Changes left for later name the link
    // they belong to and are dropped when it has gone.
    uint32_t liveLink();

    // Receive thread: queues a copy of the body. When the queue is at its
    // bound (the frames have not drained it), traces it once and closes the
    // link, which the next frame reports as lost: a reconnect as for a drop.
    void msg_parse(const unsigned char* body, uint32_t length) override;
    // Main thread: drains the inbound queue, then, once nothing waits in it,
    // reports a lost connection.
    void socket_proc();

    virtual bool on_local_disconnect() { return true; }
    virtual bool on_remote_disconnect() { return true; }

  private:
    Zov::Mutex _stateMutex;
    SocketState _state = Idle;            // under _stateMutex
    uint32_t _xLinks = 0;                 // under _stateMutex: links connected so far
    uint32_t _xLiveLink = 0;              // under _stateMutex
    std::atomic<bool> _xFullSaid{false};  // this link's full queue traced
};
