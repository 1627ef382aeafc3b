// The arena rank board's reply against a bare copy of its bytes, measured in
// the same run.
//
// Board: a 2193 of 1,000 entries dispatched by the binary dispatcher to
// PvpUserCmdHandler::on_stRetPvpBangInfo, which reads it within its length
// and replaces RankData's board, against a memcpy of the same 57,069 bytes
// into a buffer kept aside. Goal: at most 20x.
//
// Figures and notes (one ./scripts/bench run in Release unless a line says otherwise):
// - `dispatch/memcpy` (`BM_BangInfoDispatch_Ratio`): baseline a `memcpy` of the same 2193 of 1,000
//   board entries (57,069 bytes), against its dispatch by the binary dispatcher to
//   `PvpUserCmdHandler`, which reads it within its length and replaces `RankData`'s board; goal ≤
//   20; last run 2.3 to 2.9.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "BenchRatio.h"
#include "Dispatcher.h"
#include "PvpCmds.h"
#include "PvpUserCmdHandler.h"
#include "RankData.h"

namespace {

constexpr uint16_t kEntries = 1000;

std::vector<uint8_t> board() {
    std::vector<uint8_t> b(sizeof(Cmd::stRetPvpBangInfo) + kEntries * sizeof(Cmd::PvpBangData), 0);
    b[0] = Cmd::stRetPvpBangInfo::CMD;
    b[1] = Cmd::stRetPvpBangInfo::PARA;
    b[67] = static_cast<uint8_t>(kEntries & 0xff);
    b[68] = static_cast<uint8_t>(kEntries >> 8);
    for (uint32_t i = 0; i < kEntries; ++i) {
        const size_t at = 69 + 57 * i;
        Cmd::putLE32(b.data(), at, 1000 + i);
        std::memcpy(&b[at + 12], "ranked", 6);
        Cmd::putLE32(b.data(), at + 45, i + 1);
        Cmd::putLE32(b.data(), at + 49, 90000 - i);
        Cmd::putLE32(b.data(), at + 53, i % 3);
    }
    return b;
}

void BM_BangInfoDispatch_Ratio(benchmark::State& state) {
    const std::vector<uint8_t> command = board();
    std::vector<uint8_t> copy(command.size());
    Zov::Dispatcher<Zov::NullType> dispatcher("bench");
    PvpUserCmdHandler handler;
    dispatcher.func_reg<Cmd::stRetPvpBangInfo>(&handler, &PvpUserCmdHandler::on_stRetPvpBangInfo);
    const auto* cmd = reinterpret_cast<const Cmd::NullCmd*>(command.data());
    const auto length = static_cast<uint32_t>(command.size());
    ZovBench::timeRatio(
        state, "dispatch/memcpy",
        [&] {
            dispatcher.dispatch(nullptr, cmd, length);
            benchmark::ClobberMemory();
        },
        [&] {
            std::memcpy(copy.data(), command.data(), command.size());
            benchmark::ClobberMemory();
        });
    if (getRankData()->getRankInfoSize() != kEntries) {
        state.SkipWithError("the board was not stored");
    }
    RankData::destroy();
}
BENCHMARK(BM_BangInfoDispatch_Ratio)->Unit(benchmark::kMicrosecond);

}  // namespace
