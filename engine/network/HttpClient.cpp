/*
 * Carries GET requests from the main thread to one network thread and brings the answers back.
 * `send` queues a Task, `run` takes tasks in order and has `perform` do the blocking libcurl
 * transfer, and the Result is posted to the director's queue, where a response is built and the
 * callback called. The mutex guards the queue, the settings, the pending count and the stop flag,
 * while m_abort is atomic so that a running transfer can poll it without locking.
 */
#include "engine/network/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/EngineLog.h"
#include "engine/director/Director.h"
#include "engine/network/HttpRequest.h"
#include "engine/network/HttpResponse.h"

namespace engine {
namespace {

HttpClient* g_client = nullptr;
uint64_t g_serial = 0;  // tells a client from a later one at the same address

// A request reference held by posted work: released wherever that work is
// destroyed (after running, or unrun with the director's queue), on the main
// thread.
struct HeldRequest {
    explicit HeldRequest(HttpRequest* r) : request(r) {}
    ~HeldRequest() { request->release(); }
    HeldRequest(const HeldRequest&) = delete;
    HeldRequest& operator=(const HeldRequest&) = delete;
    HttpRequest* request;
};

struct Transfer {
    std::vector<char>* body;
    size_t limit;
    bool overLimit = false;
    const std::atomic<bool>* abort;
};

size_t onBody(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    // The stored body never exceeds the limit, so the subtraction cannot wrap. With a limit of 100
    // and 90 bytes held, 10 more are stored and 11 end the transfer.
    if (bytes > transfer->limit - transfer->body->size()) {
        transfer->overLimit = true;
        return 0;  // ends the transfer with a write error
    }
    transfer->body->insert(transfer->body->end(), data, data + bytes);
    return bytes;
}

// libcurl calls this during a transfer, also while no data arrives, and a nonzero answer aborts
// it. This is how the destructor's m_abort reaches a blocked `curl_easy_perform`.
int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<Transfer*>(user)->abort->load() ? 1 : 0;
}

}  // namespace

// A queued request: the reference taken by `send` and the URL copied then,
// so the network thread touches no reference count.
struct HttpClient::Task {
    HttpRequest* request;
    std::string url;
};

struct HttpClient::Result {
    bool succeed = false;
    long code = 0;
    std::vector<char> body;
    std::string error;
};

HttpClient* HttpClient::getInstance() {
    if (g_client == nullptr) {
        g_client = new HttpClient();
    }
    return g_client;
}

HttpClient* HttpClient::getInstanceIfExists() {
    return g_client;
}

void HttpClient::destroyInstance() {
    delete g_client;
    g_client = nullptr;
}

HttpClient::HttpClient() : m_serial(++g_serial), m_out(&Director::getInstance()->getMainThreadQueue()) {
    // libcurl is set up before the thread that uses it starts, and the thread starts in the body,
    // when all members are constructed.
    curl_global_init(CURL_GLOBAL_DEFAULT);
    m_thread = std::thread([this] { run(); });
}

HttpClient::~HttpClient() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Set under the mutex, so the thread cannot test the wait condition, miss the change and
        // then sleep through the notification.
        m_stopping = true;
    }
    m_abort.store(true);
    m_wake.notify_all();
    // After the join the network thread no longer uses m_queue, so it is read below without the
    // lock; a task cut short is back in it.
    m_thread.join();
    // The references go here, on the main thread.
    for (Task* task : m_queue) {
        task->request->release();
        delete task;
    }
    curl_global_cleanup();
}

void HttpClient::send(HttpRequest* request) {
    if (request == nullptr || request->getRequestType() != HttpRequest::Type::GET) {
        EngineLog::log("http: refused a request that is not a GET");
        return;
    }
    request->retain();
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_queue.push_back(new Task{request, request->getUrl()});
        ++m_pending;
    }
    m_wake.notify_one();
}

void HttpClient::setTimeoutForConnect(int seconds) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_connectSeconds = std::max(seconds, 1);
}

// Becomes CURLOPT_TIMEOUT, which covers connecting too: with 5 here and 30 to connect, an attempt
// still ends after 5 seconds. A 0 would mean no limit to libcurl, hence the floor of 1.
void HttpClient::setTimeoutForRead(int seconds) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_readSeconds = std::max(seconds, 1);
}

void HttpClient::setMaxBodySize(size_t bytes) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_maxBody = bytes;
}

size_t HttpClient::getPendingCount() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_pending;
}

void HttpClient::run() {
    for (;;) {
        Task* task = nullptr;
        int connectSeconds = 0;
        int readSeconds = 0;
        size_t maxBody = 0;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_wake.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
            if (m_stopping) {
                return;
            }
            task = m_queue.front();
            m_queue.pop_front();
            // Copied under the lock, so a setter called later affects the next transfer, not this
            // one.
            connectSeconds = m_connectSeconds;
            readSeconds = m_readSeconds;
            maxBody = m_maxBody;
        }
        auto result = std::make_shared<Result>(perform(task->url, connectSeconds, readSeconds, maxBody));
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (m_stopping) {
                // Unanswered: the destructor releases it on the main thread.
                m_queue.push_front(task);
                return;
            }
        }
        // Takes over the reference from `send`. The shared pointer lets the posted work be copied
        // or moved while the request is still released once.
        auto held = std::make_shared<HeldRequest>(task->request);
        delete task;
        const uint64_t serial = m_serial;
        m_out->post([serial, held = std::move(held), result = std::move(result)] {
            // Runs on the main thread, where the client is destroyed: work of
            // a client that is gone is dropped.
            HttpClient* client = g_client;
            // If client 1 leaves an answer behind and client 2 exists by then, the serials 1 and 2
            // differ and client 2's pending count stays untouched.
            if (client == nullptr || client->m_serial != serial) {
                return;
            }
            {
                // Counted off before the callback, which no longer sees this request as pending,
                // and unlocked before it, so the callback may call `send` without deadlock.
                std::lock_guard<std::mutex> lock(client->m_mutex);
                --client->m_pending;
            }
            auto* response = new HttpResponse(held->request);
            response->setSucceed(result->succeed);
            response->setResponseCode(result->code);
            response->responseData().swap(result->body);
            response->setErrorBuffer(result->error);
            if (const HttpRequest::Callback& callback = held->request->getCallback()) {
                callback(client, response);
            }
            // Drops the creator's reference; a callback that wants the response later must retain
            // it.
            response->release();
        });
    }
}

HttpClient::Result HttpClient::perform(const std::string& url, int connectSeconds, int readSeconds,
                                       size_t maxBody) {
    Result result;
    CURL* curl = curl_easy_init();
    if (curl == nullptr) {
        result.error = "the HTTP library could not start a transfer";
        return result;
    }
    char errorText[CURL_ERROR_SIZE] = {0};
    Transfer transfer{&result.body, maxBody, false, &m_abort};
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, kMaxRedirects);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, static_cast<long>(connectSeconds));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, static_cast<long>(readSeconds));
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &onBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    // Progress calls are off by default; without this the abort flag would not be looked at.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &onProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
    const CURLcode code = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &result.code);
    curl_easy_cleanup(curl);
    // Tested first: stopping in onBody also makes `code` a write error, whose text would hide the
    // real reason.
    if (transfer.overLimit) {
        result.error = "the body is larger than " + std::to_string(maxBody) + " bytes";
    } else if (code != CURLE_OK) {
        result.error = errorText[0] != '\0' ? errorText : curl_easy_strerror(code);
    } else if (result.code < 200 || result.code > 299) {
        result.error = "HTTP status " + std::to_string(result.code);
    } else {
        result.succeed = true;
        return result;
    }
    // A failure keeps its status but not its body: a 404 with a page gives code 404 and no data.
    result.body.clear();
    return result;
}

}  // namespace engine
