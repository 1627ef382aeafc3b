// Routes one received command through the connection in the running state: the
// time commands, binary dispatch with its size checks, and the 2134/2135
// protobuf carriers (a C++ handler and the scripts). The input is copied to a
// buffer of its exact size so that any read past the command is caught.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "CmdHandler.h"
#include "GameState.h"
#include "GuiManager.h"
#include "NullCmd.h"
#include "WorkerThread.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/director/Director.h"
#include "engine/lua/LuaEngine.h"
#include "message.pb.h"

namespace {
#pragma pack(push, 1)
struct stCounted : Cmd::CmdBase<101, 8> {  // 2149, count-prefixed entries of 4 bytes
    static constexpr uint32_t kMinSize = 12;
    uint16_t count;
};
#pragma pack(pop)

volatile uint32_t g_sink = 0;

// The scripts' state, and the registry and scenes the commands reach, go
// before the leak check at exit.
void tearDown() {
    if (GuiManager::exists()) {
        GuiManager::destroy();
    }
    engine::Director::destroyInstance();
    engine::AutoreleasePool::getCurrent()->clear();
    engine::LuaEngine::destroyInstance();
}

CmdHandler* setUp() {
    // Registered after the pool and the director exist, so it runs before they go.
    engine::AutoreleasePool::getCurrent();
    engine::Director::getInstance();
    std::atexit(tearDown);
    // Failed time replies only queue a reconnect; with the job thread stopped
    // it never runs beside the inputs or at exit.
    Zov::WorkerThread* jobs = Zov::WorkerThread::instance();
    jobs->stop();
    jobs->join();
    CmdHandler* handler = CmdHandler::instance();
    handler->setGatewayFlag(1);
    handler->cmd_dispatcher().func_reg<stCounted>([](const stCounted* cmd, uint32_t length) {
        const uint32_t n = Cmd::wholeEntries(length, 12, 4, cmd->count);
        for (uint32_t i = 0; i < n; ++i) {
            g_sink = g_sink + Cmd::getLE32(cmd, 12 + 4 * i);
        }
        return true;
    });
    handler->msg_dispatcher().func_reg<msg::EquipItem>(
        [](const msg::EquipItem& m) { g_sink = g_sink + static_cast<uint32_t>(m.cardid()); });
    handler->msg_dispatcher().func_reg<msg::EquipItemAuto>(
        [](const msg::EquipItemAuto& m) { g_sink = g_sink + static_cast<uint32_t>(m.equip_data_size()); });
    handler->registLuaHandle("msg.EquipItem");
    engine::LuaEngine::getInstance()->executeString(
        "function onRevProtoMessage(name, bytes) last = name .. #bytes end");
    return handler;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static CmdHandler* handler = setUp();
    GameState::set(GameState::Run);
    std::unique_ptr<uint8_t[]> exact(new uint8_t[size == 0 ? 1 : size]);
    if (size != 0) {
        std::memcpy(exact.get(), data, size);
    }
    handler->cmd_msg_parse(reinterpret_cast<const Cmd::NullCmd*>(exact.get()), static_cast<uint32_t>(size));
    return 0;
}
