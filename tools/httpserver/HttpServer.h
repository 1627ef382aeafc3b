#pragma once
// A loopback HTTP server for the update tests. Each path is scripted with a
// reply (status, headers, body, a delay, a connection dropped half-way);
// unscripted paths answer 404. Every request is logged so tests can assert on
// what the client asked for. Built on cpp-httplib, so the client's HTTP code
// is never only tested against itself.
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace httplib {
class Server;
}

namespace httpserver {

struct Reply {
    int status = 200;
    std::vector<std::pair<std::string, std::string>> headers;  // sent as given (case kept)
    std::string body;
    int delayMs = 0;       // wait before answering; a stop cuts it short
    long dropAfter = -1;   // >= 0: announce the whole body, send this many bytes, drop the connection
    bool chunked = false;  // send the body in chunks, without a length

    static Reply ok(std::string body);
    static Reply status_only(int status);
    // A redirect with the Location header under the given spelling.
    static Reply redirect(int status, const std::string& location,
                          const std::string& headerName = "Location");
};

struct Request {
    std::string method;
    std::string path;    // decoded path, the key of the script
    std::string target;  // the request target as received (path and query, still escaped)
    std::string query;   // the raw query after '?', or empty
};

class Server {
  public:
    Server();
    ~Server();
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    // Binds 127.0.0.1 on a free port and serves on a thread. False when binding fails.
    bool start();
    // Stops serving and joins the thread; the port then refuses connections.
    void stop();
    bool running() const;
    int port() const { return _port; }
    // "http://127.0.0.1:<port>" followed by path.
    std::string url(const std::string& path = std::string()) const;

    // Scripts the reply of one decoded path (replacing an earlier script).
    void set(const std::string& path, Reply reply);
    void remove(const std::string& path);

    std::vector<Request> requests() const;
    // Number of requests whose decoded path equals path.
    size_t count(const std::string& path) const;
    void clearLog();

  private:
    void serve(const Request& request, Reply& out);

    std::unique_ptr<httplib::Server> _server;
    std::thread _thread;
    int _port = 0;
    mutable std::mutex _mutex;
    std::condition_variable _stopping;
    bool _stopRequested = false;
    std::map<std::string, Reply> _script;
    std::vector<Request> _log;
};

}  // namespace httpserver
