#include "platform/JavaThread.h"

#include <utility>

#include "platform/FakeJvm.h"

namespace platform {

JavaThread::JavaThread(FakeJvm& jvm, std::string name) : m_jvm(jvm), m_name(std::move(name)) {
    m_thread = std::thread([this] { run(); });
}

JavaThread::~JavaThread() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_all();
    m_thread.join();
}

void JavaThread::post(Task task) {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_tasks.push_back(std::move(task));
    }
    m_wake.notify_all();
}

void JavaThread::waitIdle() {
    std::unique_lock<std::mutex> lock(m_mutex);
    m_idle.wait(lock, [this] { return m_tasks.empty() && !m_busy; });
}

void JavaThread::run() {
    jni::JNIEnv* env = m_jvm.attachCurrentThread();
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_stop || !m_tasks.empty(); });
        if (m_tasks.empty()) {
            break;  // stopping with nothing left
        }
        Task task = std::move(m_tasks.front());
        m_tasks.pop_front();
        m_busy = true;
        lock.unlock();
        task(env);
        lock.lock();
        m_busy = false;
        if (m_tasks.empty()) {
            m_idle.notify_all();
        }
    }
    m_idle.notify_all();
    lock.unlock();
    m_jvm.detachCurrentThread();
}

}  // namespace platform
