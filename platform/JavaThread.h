#pragma once
// A Java-side thread of the fake world (the SDK's callback thread, the UI
// thread of the maker's class): it attaches itself to the fake VM, runs the
// tasks posted to it one at a time in order, and detaches when it stops.
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "platform/Jni.h"

namespace platform {

class FakeJvm;

class JavaThread {
  public:
    using Task = std::function<void(jni::JNIEnv* env)>;

    JavaThread(FakeJvm& jvm, std::string name);
    // Runs what is still queued, then stops.
    ~JavaThread();
    JavaThread(const JavaThread&) = delete;
    JavaThread& operator=(const JavaThread&) = delete;

    void post(Task task);
    // Blocks until every task posted before the call has run.
    void waitIdle();
    std::thread::id id() const { return m_thread.get_id(); }
    const std::string& name() const { return m_name; }

  private:
    void run();

    FakeJvm& m_jvm;
    std::string m_name;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::deque<Task> m_tasks;
    bool m_busy = false;
    bool m_stop = false;
    std::thread m_thread;
};

}  // namespace platform
