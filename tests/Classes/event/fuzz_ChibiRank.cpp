// A received Dav Ozedi rank reply, header included, stored by the event data:
// every entry must be read within the received length and the count clamped
// to the whole entries that arrived. The input is copied to a buffer of its
// exact size so that any read past the reply is caught.
#include <cstdint>
#include <cstring>
#include <memory>

#include "RedBattleData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::unique_ptr<uint8_t[]> exact(new uint8_t[size == 0 ? 1 : size]);
    if (size != 0) {
        std::memcpy(exact.get(), data, size);
    }
    RedBattleData* store = RedBattleData::instance();
    store->initChibiRank(reinterpret_cast<const Cmd::stRetChibiRankInfo*>(exact.get()),
                         static_cast<uint32_t>(size));
    const size_t whole = size < RedBattleData::kRankHeadSize ? 0 : (size - RedBattleData::kRankHeadSize) / 57;
    if (store->getChibiRank().size() > whole) {
        __builtin_trap();
    }
    return 0;
}
