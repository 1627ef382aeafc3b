#pragma once
// The engine's HTTP client (GET over libcurl), for pictures and other small
// files named by outside data. Requests are sent one after another on one
// network thread; each request's callback runs on the main thread at the
// start of a later frame (never inside `send`), with its response.
//
// Only http and https are spoken, also across redirects (at most 5), so a URL
// from outside can never read a local file or reach another protocol. A body
// larger than the limit fails the request instead of filling memory. A
// response succeeds only when the transfer completed with a 2xx status;
// anything else fails with a readable reason in the error buffer.
//
// Main thread: getInstance, send, the setters, destroyInstance. Destroy the
// client before the director: requests not yet answered are dropped then
// (their callbacks never run), and a transfer under way is cut short.
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

namespace engine {

class HttpRequest;
class MainThreadQueue;

class HttpClient {
  public:
    static constexpr int kDefaultConnectTimeoutSeconds = 30;
    static constexpr int kDefaultReadTimeoutSeconds = 60;
    static constexpr size_t kDefaultMaxBodySize = 8u << 20;
    static constexpr long kMaxRedirects = 5;

    static HttpClient* getInstance();
    static HttpClient* getInstanceIfExists();
    static void destroyInstance();

    // Queues the request (retained until its callback has run); a null
    // request, or one of a type other than GET, is refused (logged).
    void send(HttpRequest* request);

    // Seconds to connect, and for the whole transfer; below 1 keeps 1.
    void setTimeoutForConnect(int seconds);
    void setTimeoutForRead(int seconds);
    void setMaxBodySize(size_t bytes);
    // Requests queued or under way.
    size_t getPendingCount() const;

  private:
    struct Task;
    struct Result;
    HttpClient();
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    void run();
    Result perform(const std::string& url, int connectSeconds, int readSeconds, size_t maxBody);

    const uint64_t m_serial;
    MainThreadQueue* m_out;  // the director's, taken on the main thread
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<Task*> m_queue;  // under m_mutex
    size_t m_pending = 0;       // under m_mutex: queued, under way or posted
    bool m_stopping = false;    // under m_mutex
    std::atomic<bool> m_abort{false};
    int m_connectSeconds = kDefaultConnectTimeoutSeconds;  // under m_mutex
    int m_readSeconds = kDefaultReadTimeoutSeconds;        // under m_mutex
    size_t m_maxBody = kDefaultMaxBodySize;                // under m_mutex
    std::thread m_thread;
};

}  // namespace engine
