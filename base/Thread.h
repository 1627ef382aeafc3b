#pragma once
#include <pthread.h>

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "Mutex.h"
#include "Noncopyable.h"

namespace Zov {

// A named thread that calls one operation over and over, waiting 1 ms between
// calls, until it is told to stop. Every thread is joinable and is joined by its
// owner: a detached, self-deleting thread could not be waited for without touching
// a freed object. The 1 ms pause is a timed wait that `stop` cuts short.
class Thread : private Noncopyable {
  public:
    // The loop body of a group's thread: a member operation of the group's owner,
    // bound to it.
    using Routine = std::function<void()>;

    explicit Thread(std::string name);
    // Stops and joins the thread if it still runs.
    virtual ~Thread();

    // Starts the loop: with a routine (a group's thread) it calls the routine,
    // otherwise the virtual `run`. Returns true at once when the loop already runs;
    // a thread that is stopping is joined first, so two loops never run at once.
    // Returns false when the thread cannot be created.
    bool start(Routine routine = {});
    // Asks the loop to end after the current call; does not wait.
    void stop();
    // Waits until the thread has left its loop and ended. Does nothing when the
    // thread was never started or is already joined.
    void join();

    const std::string& name() const { return _name; }
    bool joinable() const { return true; }
    bool alive() const { return _alive.load(); }
    bool final() const { return _final.load(); }

    // One step of a thread started without a group; empty here.
    virtual void run() {}

  private:
    static void* body(void* self);
    void loop();
    // Waits about 1 ms, less when a stop request arrives.
    void pause();

    std::string _name;
    std::atomic<bool> _alive{false};
    std::atomic<bool> _final{false};
    bool _started = false;  // a handle is set and not yet joined (owner only)
    pthread_t _handle{};
    Routine _routine;
    Mutex _mutex;
    pthread_cond_t _cond;
};

// A set of threads kept by name, each running a member operation of the object
// that owns the group. The owner must stop its threads (stopAll) in its own
// destructor, before anything the threads use is released.
class ThreadGroup : private Noncopyable {
  public:
    using Routine = Thread::Routine;

    ThreadGroup() = default;
    // Stops and joins whatever threads are left.
    virtual ~ThreadGroup();

    // Creates and starts a thread of that name. False when the name exists.
    bool start(const std::string& name, Routine routine);
    // Stops the named thread, joins it and releases it. False for an unknown name.
    bool stop(const std::string& name);
    // Stops and joins every thread of the group.
    void stopAll();
    Thread* getThread(const std::string& name);
    bool joinable() const { return true; }

  private:
    std::map<std::string, std::unique_ptr<Thread>> _threads;
};

}  // namespace Zov
