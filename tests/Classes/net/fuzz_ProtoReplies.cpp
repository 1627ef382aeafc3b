// Protobuf replies as command 2134 delivers them, by type name, through the
// connection's type-name dispatcher to whichever handler is registered for
// the type (guild, castle war, arena, solo and unit fights, friends, new
// equipment, dungeons, Dav Ozedi, cards, the player's properties ...) and on
// into the stores and panels they write. The input is the full type name, a
// NUL and the message bytes; the seeds (data/fuzz_ProtoReplies.seeds.txt)
// hold every registered type, filled through reflection or by hand, and the
// fuzzer mutates their fields. The bytes are copied to a buffer of their
// exact size so that any read past them is caught.
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "CmdHandler.h"
#include "GameState.h"
#include "engine/core/AutoreleasePool.h"
#include "support/FuzzSession.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static CmdHandler* connection = ZovTest::fuzzSession("proto");
    const auto* nul = static_cast<const uint8_t*>(std::memchr(data, 0, size));
    if (nul == nullptr) {
        return 0;
    }
    const std::string type(reinterpret_cast<const char*>(data), static_cast<size_t>(nul - data));
    const size_t length = size - type.size() - 1;
    std::unique_ptr<uint8_t[]> exact(new uint8_t[length == 0 ? 1 : length]);
    std::memcpy(exact.get(), nul + 1, length);
    GameState::set(GameState::Run);
    connection->msg_dispatcher().dispatch(type.c_str(), exact.get(), static_cast<int>(length), nullptr);
    engine::AutoreleasePool::getCurrent()->clear();
    return 0;
}
