// The Java side alone: plays the phone's Java side around the library and runs
// its frames until a frame or time limit, the back key or a signal.
#include <cstdio>

#include "DesktopHost.h"
#include "Trace.h"
#include "ZovUtil.h"

namespace {
const char* const kName = "zov_java_host";

void printTrace(const char* text) {
    std::printf("%s\n", text);
}
}  // namespace

int main(int argc, char** argv) {
    host::DesktopHost::Options options;
    options.versionName = ZOV_VERSION;
    std::string error;
    if (!host::DesktopHost::parseArgs(argc, argv, &options, &error)) {
        std::fprintf(stderr, "%s: %s\n%s", kName, error.c_str(), host::DesktopHost::usage(kName).c_str());
        return 2;
    }
    if (options.help) {
        std::printf("%s", host::DesktopHost::usage(kName).c_str());
        return 0;
    }
    Zov::setTraceSink(&printTrace);
    std::printf("zov client %s started at %llu ms\n", ZOV_VERSION,
                static_cast<unsigned long long>(xMstimeGetTime()));
    std::fflush(stdout);
    host::DesktopHost::installSignalHandlers();
    host::DesktopHost::Outcome outcome = host::DesktopHost(options).run();
    for (const std::string& call : outcome.javaCalls) {
        std::printf("java call: %s\n", call.c_str());
    }
    std::printf("zov client stopped after %ld frames (%s)\n", outcome.frames, outcome.reason.c_str());
    Zov::setTraceSink(nullptr);
    return 0;
}
