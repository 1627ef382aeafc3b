#pragma once
#include <pthread.h>

#include "Noncopyable.h"

namespace Zov {

// A pthread mutex of a chosen kind: 0 normal, 1 recursive, 2 error-checking.
// Every user in the system asks for kind 0.
class Mutex : private Noncopyable {
  public:
    explicit Mutex(int kind = 0);
    ~Mutex();

    void lock() { pthread_mutex_lock(&_mutex); }
    void unlock() { pthread_mutex_unlock(&_mutex); }
    bool tryLock() { return pthread_mutex_trylock(&_mutex) == 0; }
    pthread_mutex_t* native() { return &_mutex; }

  private:
    pthread_mutex_t _mutex;
};

// Holds a Mutex for one scope, released on every exit path (also by an exception).
class MutexLock : private Noncopyable {
  public:
    explicit MutexLock(Mutex& mutex) : _mutex(mutex) { _mutex.lock(); }
    ~MutexLock() { _mutex.unlock(); }

  private:
    Mutex& _mutex;
};

}  // namespace Zov
