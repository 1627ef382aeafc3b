#pragma once
// The phase of the log-in road. Read and written by the main thread and the job
// thread, so the value is atomic.
#include <atomic>
#include <cstdint>

#include "Singleton.h"

class GameState : public Zov::Singleton<GameState> {
  public:
    enum State : int32_t {
        Null = 1,       // no connection (start; after any failure that needs a new log-in)
        FlServer = 2,   // connected or connecting to a login server
        GateInfo = 3,   // gateway address and session key received; the gateway connect is next
        GateLogin = 4,  // gateway connected, log-in sent, waiting for the gateway's answer
        Run = 6,        // the gateway accepted the log-in; the game runs
    };

    GameState() = default;

    State getState() const { return _state.load(std::memory_order_acquire); }
    void setState(State state) { _state.store(state, std::memory_order_release); }

    // Shorthands on the instance.
    static State get() { return instance()->getState(); }
    static void set(State state) { instance()->setState(state); }

  private:
    std::atomic<State> _state{Null};
};
