#pragma once
// A loopback update server: what the update download asks for before login.
//
//   /jadri/getzov/getzov.php   the zone file: the login servers with their
//                              ports, the download and list links, one zone
//   /jadri/getzov/getcrc.php   the zone's CRC text (its tag)
//   /flist.dat, /flist.TAG     the file list, deflated: every file of the
//                              installed folder as installed, except the
//                              changed one, listed with its new contents
//   /res/NAME[.co].CRC         the changed file (".co": served deflated)
//
// Only the changed file is served: a client that asks for any other one has
// compared its installed copies wrongly, and gets 404.
#include <cstdint>
#include <string>
#include <vector>

#include "HttpServer.h"

namespace updateserver {

struct LoginServer {
    int id = 1;
    uint16_t port = 0;
};

struct Options {
    std::string installedDir;  // the files the client has installed (its base directory)
    std::string changedName;   // relative name of the file that differs (empty: none)
    std::string changedPath;   // where its new contents are
    std::vector<LoginServer> loginServers;
    int zoneId = 1;
    std::string zoneTag = "1";        // the zone's resource version; names the zone's list
    std::string clientVersion = "1";  // the lowest application version allowed
};

class UpdateServer {
  public:
    static constexpr const char* kConfigPath = "/jadri/getzov/getzov.php";
    static constexpr const char* kCrcPath = "/jadri/getzov/getcrc.php";

    // Lists the installed files, binds 127.0.0.1 and serves. False, with a
    // reason, when a file cannot be read, a name does not fit a list record or
    // binding fails.
    bool start(const Options& options, std::string* error);
    void stop();

    int port() const { return m_http.port(); }
    std::string configUrl() const { return m_http.url(kConfigPath); }
    std::string crcUrl() const { return m_http.url(kCrcPath); }
    // The served path of the changed file, or empty.
    const std::string& changedPath() const { return m_changedPath; }
    size_t listed() const { return m_listed; }
    httpserver::Server& http() { return m_http; }

    // The zone file for these options on a server at `base` ("http://127.0.0.1:PORT").
    static std::string zoneXml(const Options& options, const std::string& base);

  private:
    httpserver::Server m_http;
    std::string m_changedPath;
    size_t m_listed = 0;
};

}  // namespace updateserver
