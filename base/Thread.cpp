/*
 * Repeats an operation on a pthread with a pause of about 1 ms between calls, and keeps such
 * threads in a map by name. `start` returns once `body` has announced itself through `_alive`;
 * `loop` then alternates step and `pause` until `_final` is set. One mutex and condition variable
 * carry both that announcement and the stop request. `stop` only asks and `join` only waits, so
 * `stop` must come first.
 */
#include "Thread.h"

#include <signal.h>
#include <time.h>

#include <utility>

namespace Zov {

namespace {

struct StartRecord {
    Thread* thread;
};

timespec deadlineAfterMs(long ms) {
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    // The carry keeps tv_nsec below one second, as a timed wait requires: 999,500,000 + 1,000,000
    // becomes one more second and 500,000 ns.
    ts.tv_nsec += ms * 1000000L;
    ts.tv_sec += ts.tv_nsec / 1000000000L;
    ts.tv_nsec %= 1000000000L;
    return ts;
}

bool reached(const timespec& deadline) {
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec > deadline.tv_sec || (now.tv_sec == deadline.tv_sec && now.tv_nsec >= deadline.tv_nsec);
}

}  // namespace

Thread::Thread(std::string name) : _name(std::move(name)) {
    pthread_condattr_t attr;
    pthread_condattr_init(&attr);
    // Must match the clock of `deadlineAfterMs`; measured on the default realtime clock, the
    // deadline would normally be long past and `pause` would spin.
    pthread_condattr_setclock(&attr, CLOCK_MONOTONIC);
    pthread_cond_init(&_cond, &attr);
    pthread_condattr_destroy(&attr);
}

Thread::~Thread() {
    stop();
    join();
    pthread_cond_destroy(&_cond);
}

bool Thread::start(Routine routine) {
    if (_started) {
        if (_alive.load() && !_final.load()) {
            return true;
        }
        join();  // a loop on its way out must end before a new one begins
    }
    _final.store(false);
    _routine = std::move(routine);
    // `body` frees the record; only a failed creation leaves that to this method.
    auto* record = new StartRecord{this};
    if (pthread_create(&_handle, nullptr, &Thread::body, record) != 0) {
        delete record;
        return false;
    }
    _started = true;
    MutexLock lock(_mutex);
    // Without this wait, a second `start` could find `_alive` still false and join a loop nobody
    // has told to stop.
    while (!_alive.load()) {
        pthread_cond_wait(&_cond, _mutex.native());
    }
    return true;
}

void Thread::stop() {
    MutexLock lock(_mutex);
    // Set under the mutex, so the request cannot slip between the test of `_final` in `pause` and
    // its wait.
    _final.store(true);
    pthread_cond_broadcast(&_cond);
}

void Thread::join() {
    if (!_started) {
        return;
    }
    pthread_join(_handle, nullptr);
    _started = false;
    _handle = pthread_t{};
}

void* Thread::body(void* raw) {
    auto* record = static_cast<StartRecord*>(raw);
    Thread* self = record->thread;
    delete record;
    {
        MutexLock lock(self->_mutex);
        self->_alive.store(true);
        pthread_cond_broadcast(&self->_cond);
    }
    // Signals belong to the application's own threads.
    sigset_t all;
    sigfillset(&all);
    pthread_sigmask(SIG_SETMASK, &all, nullptr);

    self->loop();

    self->_final.store(true);
    {
        MutexLock lock(self->_mutex);
        self->_alive.store(false);
        pthread_cond_broadcast(&self->_cond);
    }
    return nullptr;
}

void Thread::loop() {
    while (!_final.load()) {
        if (_routine) {
            _routine();
        } else {
            run();
        }
        pause();
    }
}

void Thread::pause() {
    const timespec deadline = deadlineAfterMs(1);
    MutexLock lock(_mutex);
    // Loop on spurious wake-ups so a step never runs more than once per millisecond.
    while (!_final.load() && !reached(deadline)) {
        pthread_cond_timedwait(&_cond, _mutex.native(), &deadline);
    }
}

ThreadGroup::~ThreadGroup() {
    stopAll();
}

bool ThreadGroup::start(const std::string& name, Routine routine) {
    if (_threads.count(name) != 0) {
        return false;
    }
    auto thread = std::make_unique<Thread>(name);
    Thread* raw = thread.get();
    _threads.emplace(name, std::move(thread));
    // A thread that could not be created stays in the map and never runs, so a
    // later start of the name reports false as well.
    return raw->start(std::move(routine));
}

bool ThreadGroup::stop(const std::string& name) {
    auto it = _threads.find(name);
    if (it == _threads.end()) {
        return false;
    }
    std::unique_ptr<Thread> thread = std::move(it->second);
    _threads.erase(it);
    thread->stop();
    thread->join();
    return true;
}

void ThreadGroup::stopAll() {
    // Ask all before joining any, so the threads finish side by side: three 5 ms steps cost about
    // 5 ms, not 15.
    for (auto& entry : _threads) {
        entry.second->stop();
    }
    for (auto& entry : _threads) {
        entry.second->join();
    }
    _threads.clear();
}

// The group keeps ownership; the pointer dangles once the thread is stopped through the group.
Thread* ThreadGroup::getThread(const std::string& name) {
    auto it = _threads.find(name);
    return it == _threads.end() ? nullptr : it->second.get();
}

}  // namespace Zov
