// Received city-robbing commands, header included, through the running
// connection's dispatcher to the real handler and stores: each must be read
// within its length, and a counted record whose count runs past its bytes
// refused whole. The input is copied to a buffer of its exact size so that
// any read past the command is caught. The rob's replies open its panels,
// which go with the registry before the leak check at exit.
#include <cstdint>
#include <cstring>
#include <memory>

#include "CmdHandler.h"
#include "GameState.h"
#include "RobData.h"
#include "RobUserCmdHandler.h"
#include "TreasureData.h"
#include "WorkerThread.h"
#include "support/FuzzTeardown.h"

namespace {

CmdHandler* setUp() {
    ZovTest::tearDownScenesAtExit();
    Zov::WorkerThread* jobs = Zov::WorkerThread::instance();
    jobs->stop();
    jobs->join();
    CmdHandler* connection = CmdHandler::instance();
    connection->setGatewayFlag(1);
    static RobUserCmdHandler rob;
    rob.init();
    return connection;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static CmdHandler* connection = setUp();
    GameState::set(GameState::Run);
    std::unique_ptr<uint8_t[]> exact(new uint8_t[size == 0 ? 1 : size]);
    if (size != 0) {
        std::memcpy(exact.get(), data, size);
    }
    connection->cmd_msg_parse(reinterpret_cast<const Cmd::NullCmd*>(exact.get()),
                              static_cast<uint32_t>(size));
    // Every report kept can be read back whole.
    RobData* rob = getRobData();
    uint32_t sum = 0;
    for (int i = 0; i < rob->getRobLogInfoSize(); ++i) {
        sum += rob->getRobLogInfoByIndex(i)->itemId;
    }
    (void)sum;
    (void)getTreasureData()->getAllComponeNum();
    return 0;
}
