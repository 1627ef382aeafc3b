// The seed list of fuzz_ProtoReplies against the connection's type-name
// dispatcher as the running client fills it: every type a handler is
// registered for has a seed, and every seed names such a type.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "CmdHandler.h"
#include "SessionServices.h"
#include "WorkerThread.h"
#include "engine/files/FileUtils.h"
#include "support/TempDir.h"

namespace {

std::set<std::string> seededTypes() {
    std::ifstream list(ZOV_TEST_DATA_DIR "/fuzz_ProtoReplies.seeds.txt");
    EXPECT_TRUE(list.good());
    std::set<std::string> types;
    std::string line;
    while (std::getline(list, line)) {
        const size_t colon = line.find(':');
        if (line.empty() || line[0] == '#' || colon == std::string::npos) {
            continue;
        }
        std::istringstream rest(line.substr(colon + 1));
        std::string type;
        rest >> type;
        types.insert(type);
    }
    return types;
}

TEST(ProtoReplySeeds, EveryRegisteredTypeHasASeedAndEverySeedARegisteredType) {
    Zov::WorkerThread* jobs = Zov::WorkerThread::instance();
    jobs->stop();
    jobs->join();
    TempDir writable;
    engine::FileUtils::getInstance()->setWritablePath(writable.path());
    app::installSessionServices();
    const std::vector<std::string> names = CmdHandler::instance()->msg_dispatcher().typeNames();
    const std::set<std::string> registered(names.begin(), names.end());
    const std::set<std::string> seeded = seededTypes();
    ASSERT_FALSE(registered.empty());
    for (const std::string& name : registered) {
        EXPECT_EQ(1u, seeded.count(name)) << name << " has no seed";
    }
    for (const std::string& type : seeded) {
        EXPECT_EQ(1u, registered.count(type)) << type << " has a seed but no handler";
    }
    CmdHandler::destroy();
    Zov::WorkerThread::destroy();
}

}  // namespace
