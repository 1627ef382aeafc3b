// The card handler's binary replies as they arrive: any bytes, any length,
// through the connection's dispatcher and the handler's registered rows, with
// a card list in the store for the records to find. Byte 0 picks the reply
// (2003, 2008, 2015, 2017, 2019, 2021 or 2023); the rest follows its two id
// bytes. The command is copied to a buffer of its exact size so that any read
// past it is caught.
#include <cstdint>
#include <cstring>
#include <vector>

#include "CardData.h"
#include "CmdHandler.h"
#include "MonsterCardManager.h"
#include "RecordReader.h"
#include "WorkerThread.h"

namespace {

constexpr uint16_t kReplies[] = {2003, 2008, 2015, 2017, 2019, 2021, 2023};

CmdHandler* setUp() {
    Zov::WorkerThread* jobs = Zov::WorkerThread::instance();
    jobs->stop();
    jobs->join();
    return CmdHandler::instance();
}

// Two cards, one of them ticked as development material.
void fillStore() {
    Zov::RecordWriter out(15 + 2 * Cmd::CardData::kSize);
    out.u16(11, 10).u16(13, 2);
    for (uint64_t i = 0; i < 2; ++i) {
        Cmd::CardData card;
        card.thisid = i + 1;
        card.write(out, 15 + Cmd::CardData::kSize * i);
    }
    MonsterCardManager* cards = MonsterCardManager::instance();
    cards->initData(out.data().data(), out.size());
    cards->getCardById(2)->setIsUsedDeve(true);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static CmdHandler* connection = setUp();
    if (size == 0) {
        return 0;
    }
    fillStore();
    const uint16_t id = kReplies[data[0] % (sizeof(kReplies) / sizeof(kReplies[0]))];
    std::vector<uint8_t> command(size + 1);
    command[0] = static_cast<uint8_t>(id & 0xff);
    command[1] = static_cast<uint8_t>(id >> 8);
    std::memcpy(command.data() + 2, data + 1, size - 1);
    // A command shorter than its header holds the id bytes only, all the
    // dispatcher reads before refusing it.
    connection->cmd_dispatcher().dispatch(nullptr, reinterpret_cast<const Cmd::NullCmd*>(command.data()),
                                          static_cast<uint32_t>(command.size()));
    return 0;
}
