// Received arena commands, header included: first through the counted
// records' readers, which must take a list only when every entry it counts
// arrived; then through the running connection's dispatcher to the real
// handler, the opponent store and the rank board, which must read each within
// its length. The input is copied to a buffer of its exact size so that any
// read past the command is caught.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "CmdHandler.h"
#include "GameState.h"
#include "GuiManager.h"
#include "PvpCmds.h"
#include "PvpMatchManager.h"
#include "PvpUserCmdHandler.h"
#include "RankData.h"
#include "WorkerThread.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/director/Director.h"
#include "support/FuzzTeardown.h"

namespace {

CmdHandler* setUp() {
    ZovTest::tearDownScenesAtExit();
    Zov::WorkerThread* jobs = Zov::WorkerThread::instance();
    jobs->stop();
    jobs->join();
    CmdHandler* connection = CmdHandler::instance();
    connection->setGatewayFlag(1);
    static PvpUserCmdHandler pvp;
    pvp.init();
    return connection;
}

void check(bool holds) {
    if (!holds) {
        std::abort();
    }
}

// A list taken by a reader was wholly inside the bytes.
void readers(const uint8_t* data, size_t size) {
    Cmd::PvpBangData own{};
    std::vector<Cmd::PvpBangData> entries;
    if (pvp::readBangInfo(data, size, own, entries)) {
        check(size >= sizeof(Cmd::stRetPvpBangInfo) + entries.size() * sizeof(Cmd::PvpBangData));
        check(entries.size() == Cmd::getLE16(data, 67));
    }
    std::vector<Cmd::PvpLogData> logs;
    if (pvp::readPvpLog(data, size, logs)) {
        check(size >= sizeof(Cmd::stRetPvpLog) + logs.size() * sizeof(Cmd::PvpLogData));
        check(logs.size() == Cmd::getLE16(data, 10));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static CmdHandler* connection = setUp();
    GameState::set(GameState::Run);
    std::unique_ptr<uint8_t[]> exact(new uint8_t[size == 0 ? 1 : size]);
    if (size != 0) {
        std::memcpy(exact.get(), data, size);
    }
    readers(exact.get(), size);
    connection->cmd_msg_parse(reinterpret_cast<const Cmd::NullCmd*>(exact.get()),
                              static_cast<uint32_t>(size));
    // What the stores keep can be read back whole, and the opponents stay sorted.
    RankData* board = getRankData();
    uint32_t sum = board->getRankInfo().rank;
    for (int i = 0; i < board->getRankInfoSize(); ++i) {
        sum += board->getRankInfoByIndex(i).mirraVipState;
    }
    PvpMatchManager* match = PvpMatchManager::instance();
    if (const Cmd::stRetMatchPlayer* info = match->getMatchPlayerInfo()) {
        for (int i = 1; i < Cmd::stRetMatchPlayer::kPlayers; ++i) {
            check(!PvpMatchManager::cmpa(info->players[i], info->players[i - 1]));
        }
    }
    for (const Cmd::PvpLogData& log : match->getPvpLogData()) {
        sum += log.rankTrend;
    }
    (void)sum;
    return 0;
}
