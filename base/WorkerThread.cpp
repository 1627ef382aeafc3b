#include "WorkerThread.h"

#include <exception>
#include <utility>

#include "Trace.h"

namespace Zov {

WorkerThread::WorkerThread() : Thread("ZovThread") {
    start();
}

WorkerThread::~WorkerThread() {
    stop();
    join();
    std::map<std::string, Job> left;
    {
        MutexLock lock(_jobMutex);
        left.swap(_jobs);
    }
    // `left` releases the jobs here, outside the lock, unrun.
}

void WorkerThread::exec(const std::string& name, Job job) {
    MutexLock lock(_jobMutex);
    _jobs.emplace(name, std::move(job));  // keeps an entry already there
}

bool WorkerThread::queued(const std::string& name) {
    MutexLock lock(_jobMutex);
    return _jobs.count(name) != 0;
}

void WorkerThread::run() {
    std::string name;
    Job job;
    {
        MutexLock lock(_jobMutex);
        if (_jobs.empty()) {
            return;
        }
        auto first = _jobs.begin();
        name = first->first;
        job = std::move(first->second);
        _jobs.erase(first);
    }
    bool finished = true;
    try {
        finished = job();  // an empty job throws std::bad_function_call
    } catch (const std::exception& e) {
        TRACE("job %s threw: %s", name.c_str(), e.what());
    } catch (...) {
        TRACE("job %s threw", name.c_str());
    }
    if (!finished) {
        exec(name, std::move(job));
    }
}

}  // namespace Zov
