/*
 * Answers GET requests from a table of replies keyed by path and keeps a log of what was asked.
 * start() binds a port and runs the accept loop on its own thread; the catch-all handler from the
 * constructor logs a request, gets its reply from serve() and picks one of three ways to send the
 * body. One mutex guards script, log and stop flag, so a test may change or read them while
 * requests are served. stop() raises the flag before it joins, which cuts scripted delays short.
 */
#include "HttpServer.h"

#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>

namespace httpserver {

Reply Reply::ok(std::string body) {
    Reply r;
    r.body = std::move(body);
    return r;
}

Reply Reply::status_only(int status) {
    Reply r;
    r.status = status;
    return r;
}

Reply Reply::redirect(int status, const std::string& location, const std::string& headerName) {
    Reply r;
    r.status = status;
    r.headers.emplace_back(headerName, location);
    return r;
}

Server::Server() : _server(std::make_unique<httplib::Server>()) {
    // One request per connection, so a stop never waits on an idle keep-alive.
    _server->set_keep_alive_max_count(1);
    _server->set_read_timeout(2, 0);
    _server->set_write_timeout(2, 0);
    // cpp-httplib routes HEAD through Get handlers as well, so both methods land here and in the
    // log.
    _server->Get(".*", [this](const httplib::Request& req, httplib::Response& res) {
        Request logged;
        logged.method = req.method;
        logged.path = req.path;
        logged.target = req.target;
        const size_t q = req.target.find('?');
        if (q != std::string::npos) {
            logged.query = req.target.substr(q + 1);
        }
        Reply reply;
        serve(logged, reply);
        res.status = reply.status;
        for (const auto& h : reply.headers) {
            res.set_header(h.first.c_str(), h.second);
        }
        if (reply.chunked) {
            // The provider runs after this handler has returned and reply is gone, so it captures
            // its own copy of the body.
            const std::string body = reply.body;
            res.set_chunked_content_provider(
                "application/octet-stream", [body](size_t offset, httplib::DataSink& sink) {
                    if (offset >= body.size()) {
                        sink.done();
                        return true;
                    }
                    // offset counts the bytes already sent: a body of 10000 bytes goes out as
                    // 4096, 4096 and 1808, and the next call ends the stream.
                    const size_t n = std::min<size_t>(4096, body.size() - offset);
                    sink.write(body.data() + offset, n);
                    return true;
                });
            return;
        }
        if (reply.dropAfter < 0) {
            res.set_content(reply.body, "application/octet-stream");
            return;
        }
        const size_t sendBytes = std::min(reply.body.size(), static_cast<size_t>(reply.dropAfter));
        const std::string part = reply.body.substr(0, sendBytes);
        // With a body of 10 bytes and dropAfter 4, the client is told to expect 10 and gets 4.
        res.set_content_provider(reply.body.size(), "application/octet-stream",
                                 [part](size_t offset, size_t, httplib::DataSink& sink) {
                                     if (offset < part.size()) {
                                         sink.write(part.data() + offset, part.size() - offset);
                                     }
                                     return false;  // abort: the connection is dropped
                                 });
    });
}

Server::~Server() {
    stop();
}

bool Server::start() {
    if (_thread.joinable()) {
        return true;
    }
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _stopRequested = false;
    }
    _port = _server->bind_to_any_port("127.0.0.1");
    if (_port <= 0) {
        return false;
    }
    // Shared with the thread because it sets the flag when the loop ends, normally long after
    // start() has returned.
    auto listenEnded = std::make_shared<std::atomic<bool>>(false);
    _thread = std::thread([this, listenEnded] {
        _server->listen_after_bind();
        listenEnded->store(true);
    });
    // A stop before the accept loop runs would be lost, so wait for it; a loop
    // that ends at once (the listen failed) ends the wait too.
    while (!_server->is_running() && !listenEnded->load()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (!_server->is_running()) {
        _thread.join();
        return false;
    }
    return true;
}

void Server::stop() {
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _stopRequested = true;
    }
    // Wakes handlers waiting in serve() first; otherwise the join below could last as long as a
    // scripted delay.
    _stopping.notify_all();
    if (_thread.joinable()) {
        _server->stop();
        _thread.join();
    }
}

bool Server::running() const {
    return _thread.joinable();
}

std::string Server::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(_port) + path;
}

void Server::set(const std::string& path, Reply reply) {
    std::lock_guard<std::mutex> lock(_mutex);
    _script[path] = std::move(reply);
}

void Server::remove(const std::string& path) {
    std::lock_guard<std::mutex> lock(_mutex);
    _script.erase(path);
}

std::vector<Request> Server::requests() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _log;
}

size_t Server::count(const std::string& path) const {
    std::lock_guard<std::mutex> lock(_mutex);
    return static_cast<size_t>(
        std::count_if(_log.begin(), _log.end(), [&](const Request& r) { return r.path == path; }));
}

void Server::clearLog() {
    std::lock_guard<std::mutex> lock(_mutex);
    _log.clear();
}

// Logs before it waits, so a test sees a request while its reply is still delayed. The wait gives
// up the mutex, letting other requests and calls such as set() go on, and the predicate ends it at
// once if a stop was already requested.
void Server::serve(const Request& request, Reply& out) {
    std::unique_lock<std::mutex> lock(_mutex);
    _log.push_back(request);
    auto it = _script.find(request.path);
    out = it == _script.end() ? Reply::status_only(404) : it->second;
    if (out.delayMs > 0) {
        _stopping.wait_for(lock, std::chrono::milliseconds(out.delayMs), [this] { return _stopRequested; });
    }
}

}  // namespace httpserver
