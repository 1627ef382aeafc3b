// Received chat, top-up and online commands, header included, through the
// running connection's dispatcher to the handlers the client registers for
// them, in the registry's order: the chat handler (2030 a chat line, 2032 a
// server notice, 2209 another player's card), the top-up handler (2175 the
// login days, 2180 the money tree) and 2148, the online notice, whose battle
// handler's row the player-property handler's replaces. Each must be read
// within its length and leave the stores readable. The input is copied to a
// buffer of its exact size so that any read past the command is caught.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "ChannelChatCmd.h"
#include "ChatManager.h"
#include "CmdHandler.h"
#include "GameState.h"
#include "GuiManager.h"
#include "MakeMoneyTreeManager.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/director/Director.h"
#include "gamedata.h"
#include "support/FuzzSession.h"
#include "support/FuzzTeardown.h"

namespace {

CmdHandler* setUp() {
    ZovTest::tearDownScenesAtExit();
    CmdHandler* connection = ZovTest::fuzzSession("chatrecharge");
    return connection;
}

void check(bool holds) {
    if (!holds) {
        std::abort();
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
    connection->cmd_msg_parse(reinterpret_cast<const Cmd::NullCmd*>(exact.get()),
                              static_cast<uint32_t>(size));
    // The chat keeps at most its lines per channel, each text within its field.
    ChatManager* chat = ChatManager::instance();
    for (int channel : {ChatManager::Private, ChatManager::Extra, ChatManager::World, ChatManager::Guild}) {
        check(chat->getMsgNumOfChannel(channel) <= static_cast<int>(ChatManager::kLinesPerChannel));
    }
    for (int i = 0; i < chat->getMsgNumByType(); ++i) {
        const ChatLine line = chat->getChatDataByIndex(i);
        check(line.content.size() <= Cmd::stChannelChatUserCmd::kTextMax + 1);
    }
    // The login day taken is one of the seven, or none.
    const int32_t day = gamedata::instance()->getGainIndex();
    check(day >= 0 && day <= 7);
    MakeMoneyTreeManager* tree = MakeMoneyTreeManager::instance();
    volatile unsigned sum = unsigned(tree->getLeftTime()) ^ unsigned(tree->getHaveMakeTime());
    (void)sum;
    engine::AutoreleasePool::getCurrent()->clear();
    return 0;
}
