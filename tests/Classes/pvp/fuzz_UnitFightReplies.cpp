// The cross-server season's replies as command 2134 delivers them, by type
// name, through the connection's dispatcher to the real season handler and on
// into the season and rank stores, the handbook and the panels. The input is
// the full type name, a NUL and the message bytes; only csvrBattle types are
// dispatched. The bytes are copied to a buffer of their exact size so that any
// read past them is caught; every stored opponent and rank entry is read back.
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "CmdHandler.h"
#include "GameState.h"
#include "ServerBattleRankData.h"
#include "UnitFightData.h"
#include "engine/core/AutoreleasePool.h"
#include "support/FuzzSession.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static CmdHandler* connection = ZovTest::fuzzSession("season");
    const auto* nul = static_cast<const uint8_t*>(std::memchr(data, 0, size));
    if (nul == nullptr) {
        return 0;
    }
    const std::string type(reinterpret_cast<const char*>(data), static_cast<size_t>(nul - data));
    if (type.rfind("csvrBattle.", 0) != 0) {
        return 0;
    }
    const size_t length = size - type.size() - 1;
    std::unique_ptr<uint8_t[]> exact(new uint8_t[length == 0 ? 1 : length]);
    std::memcpy(exact.get(), nul + 1, length);
    GameState::set(GameState::Run);
    connection->msg_dispatcher().dispatch(type.c_str(), exact.get(), static_cast<int>(length), nullptr);

    const UnitFightData* season = getUnitFightData();
    for (size_t i = 0; i < season->getUnitFightTargetCount(); ++i) {
        const UnitFightTarget* target = season->getUnitFightTargetByIndex(static_cast<int>(i));
        (void)target->name.size();
    }
    (void)season->getUnitFightInfo()->getCanBuyFightNum();
    const ServerBattleRankData* ranks = ServerBattleRankData::instance();
    for (int i = 0; i < ranks->getCurrRankInfoSize(); ++i) {
        (void)ranks->getCurrRankInfoByIndex(i).name().size();
    }
    for (int i = 0; i < ranks->getHistoryRankInfoSize(); ++i) {
        (void)ranks->getHistoryRankInfoByIndex(i).infos_size();
    }
    engine::AutoreleasePool::getCurrent()->clear();
    return 0;
}
