#pragma once
// The connection a reply fuzzer dispatches into, made once a process: the job
// thread stopped, so that a send on the missing link only queues a reconnect
// that never runs; a writable folder of the process's own under the temp
// folder, removed at exit; the panel layouts on the search path; the director
// and the session's services, with the gateway flag on.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "CmdHandler.h"
#include "SessionServices.h"
#include "WorkerThread.h"
#include "engine/director/Director.h"
#include "engine/files/FileUtils.h"

namespace ZovTest {

// `name` names the writable folder ("zov-fuzz-NAME-PID").
inline CmdHandler* fuzzSession(const std::string& name) {
    namespace fs = std::filesystem;
    Zov::WorkerThread* jobs = Zov::WorkerThread::instance();
    jobs->stop();
    jobs->join();
    static const std::string writable =
        (fs::temp_directory_path() / ("zov-fuzz-" + name + "-" + std::to_string(::getpid()))).string() + "/";
    fs::create_directories(writable);
    std::atexit([] {
        std::error_code ec;
        fs::remove_all(writable, ec);
    });
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setWritablePath(writable);
    files->addSearchPath(ZOV_GENERATED_ASSETS);  // the panel layouts
    engine::Director::getInstance();
    app::installSessionServices();
    CmdHandler* connection = CmdHandler::instance();
    connection->setGatewayFlag(1);
    return connection;
}

}  // namespace ZovTest
