#include "Mutex.h"

namespace Zov {

Mutex::Mutex(int kind) {
    int type = PTHREAD_MUTEX_NORMAL;
    if (kind == 1) {
        type = PTHREAD_MUTEX_RECURSIVE;
    } else if (kind == 2) {
        type = PTHREAD_MUTEX_ERRORCHECK;
    }
    pthread_mutexattr_t attr;
    pthread_mutexattr_init(&attr);
    pthread_mutexattr_settype(&attr, type);
    pthread_mutex_init(&_mutex, &attr);
    pthread_mutexattr_destroy(&attr);
}

Mutex::~Mutex() {
    pthread_mutex_destroy(&_mutex);
}

}  // namespace Zov
