#pragma once
#include <functional>
#include <map>
#include <string>

#include "Mutex.h"
#include "Singleton.h"
#include "Thread.h"

namespace Zov {

// The job thread "ZovThread": runs named jobs one at a time, in name order, and
// runs a job again about every millisecond for as long as it returns false. At
// most one job per name is queued. The blocking connects of the session are its
// jobs, so the main thread never waits on the network.
class WorkerThread : public Thread, public Singleton<WorkerThread> {
  public:
    // true: finished; false: run me again.
    using Job = std::function<bool()>;

    // Starts the thread at once.
    WorkerThread();
    // Stops the loop, waits for a running job to return, then releases every
    // queued job without running it.
    ~WorkerThread() override;

    // Queues the job under the name unless a job of that name is already queued
    // (then the job passed in is dropped). Never runs the job itself.
    void exec(const std::string& name, Job job);
    // Whether a job of that name is queued (not counting one that is running).
    bool queued(const std::string& name);

    // One step of the job loop.
    void run() override;

  private:
    Mutex _jobMutex;
    std::map<std::string, Job> _jobs;
};

}  // namespace Zov
