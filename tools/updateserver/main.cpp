// zov_updateserver: serves the update download's files on loopback until
// SIGINT or SIGTERM (see UpdateServer.h).
//
//   zov_updateserver --installed=DIR --changed=NAME --changed-file=FILE
//                    --login-port=PORT [--zone=N] [--tag=TAG] [--client-version=N]
//                    [--port-file=FILE]
//
// --port-file receives "update=PORT" once it listens. On stopping it prints
// each request it answered and how often the changed file was fetched.
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

#include "UpdateServer.h"

namespace {

// This is the one object the handler touches; volatile sig_atomic_t is a type the language lets a
// signal handler write.
volatile std::sig_atomic_t g_stop = 0;

void onSignal(int) {
    g_stop = 1;
}

const char* const kUsage =
    "usage: zov_updateserver --installed=DIR --changed=NAME --changed-file=FILE --login-port=PORT\n"
    "                        [--zone=N] [--tag=TAG] [--client-version=N] [--port-file=FILE]\n";

// Takes a whole decimal number within min..max and leaves out alone on failure. strtol stops at
// the first character it cannot use, so "80x" leaves end at the 'x' and is refused, as is an empty
// text.
bool number(const std::string& text, long min, long max, long* out) {
    char* end = nullptr;
    const long n = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || n < min || n > max) {
        return false;
    }
    *out = n;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    updateserver::Options options;
    std::string portFile;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const size_t eq = arg.find('=');
        // The first '=' splits the option, so a value may contain more of them. In "--zone=5" eq
        // is 6, and the key is the four characters from index 2.
        if (arg.rfind("--", 0) != 0 || eq == std::string::npos) {
            std::fprintf(stderr, "%s", kUsage);
            return 2;
        }
        const std::string key = arg.substr(2, eq - 2);
        const std::string value = arg.substr(eq + 1);
        long n = 0;
        bool ok = true;
        if (key == "installed") {
            options.installedDir = value;
        } else if (key == "changed") {
            options.changedName = value;
        } else if (key == "changed-file") {
            options.changedPath = value;
        } else if (key == "login-port") {
            ok = number(value, 1, 65535, &n);
            // The option may be repeated, and ids follow the order given: ports 9000 and 9001
            // become servers 1 and 2. A refused port is added as 0, but the check on ok below
            // exits before it is used.
            options.loginServers.push_back(
                {static_cast<int>(options.loginServers.size()) + 1, static_cast<uint16_t>(n)});
        } else if (key == "zone") {
            ok = number(value, 1, 0x7FFFFFFF, &n);
            options.zoneId = static_cast<int>(n);
        } else if (key == "tag") {
            options.zoneTag = value;
        } else if (key == "client-version") {
            options.clientVersion = value;
        } else if (key == "port-file") {
            portFile = value;
        } else {
            ok = false;
        }
        if (!ok) {
            std::fprintf(stderr, "zov_updateserver: bad option %s\n%s", arg.c_str(), kUsage);
            return 2;
        }
    }
    // The changed name and its file come as a pair: both or neither. With neither, the installed
    // files are listed as they are and no file is served under /res/.
    if (options.installedDir.empty() || options.loginServers.empty() ||
        options.changedName.empty() != options.changedPath.empty()) {
        std::fprintf(stderr, "%s", kUsage);
        return 2;
    }

    updateserver::UpdateServer server;
    std::string error;
    if (!server.start(options, &error)) {
        std::fprintf(stderr, "zov_updateserver: %s\n", error.c_str());
        return 1;
    }
    std::printf("update server: %zu file(s) listed, the changed one served at %s\n", server.listed(),
                server.changedPath().c_str());
    // Output to a pipe or file is usually held in a buffer; without the flush a waiting parent
    // would not see this line until the process ends.
    std::fflush(stdout);
    if (!portFile.empty()) {
        const std::string temporary = portFile + ".tmp";
        // The stream is a temporary, closed at the end of this statement, so the text is complete
        // before the rename. Whoever waits for portFile does not find it half written.
        std::ofstream(temporary) << "update=" << server.port() << "\n";
        std::rename(temporary.c_str(), portFile.c_str());
    }
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    // The handler just sets the flag, so the loop looks at it every 50 milliseconds and the real
    // shutdown runs here, outside signal context.
    while (!g_stop) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    server.stop();
    for (const httpserver::Request& r : server.http().requests()) {
        std::printf("update server: %s %s\n", r.method.c_str(), r.path.c_str());
    }
    // Without a changed file the path is empty and there is nothing to count, so zero is reported.
    const size_t fetched = server.changedPath().empty() ? 0 : server.http().count(server.changedPath());
    std::printf("update server: the changed file was fetched %zu time(s)\n", fetched);
    return 0;
}
