// The session's hot paths against baselines measured in the same run:
// - the inbound ring (put and drain of one body) against a bare heap copy of the
//   same size, and a burst past the ring's 1,024 slots;
// - binary dispatch of one command to a no-op handler against calling the
//   handler directly;
// - protobuf dispatch of a 2134 against a bare ParseFromArray of the same message
//   (Proto_DispatchRatio, goal: at most 1.2x);
// - send_protomsg of a small message on a loopback link against serialising it.
//
// Figures and notes (one ./scripts/bench run in Release unless a line says otherwise):
// - `dispatch/parse` (`BM_Proto_DispatchRatio`): baseline bare `ParseFromArray` into a fresh
//   message; goal ≤ 1.2; last run 0.52.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "CmdHandler.h"
#include "CommandTime.h"
#include "GameState.h"
#include "LinkPeer.h"
#include "LinkSettings.h"
#include "MsgQueue.h"
#include "WorkerThread.h"
#include "message.pb.h"

namespace {

#pragma pack(push, 1)
struct stNoop : Cmd::CmdBase<160, 8> {  // 2208
    uint32_t value;
};
#pragma pack(pop)

std::vector<uint8_t> body(size_t size) {
    std::vector<uint8_t> b(size, 0x5a);
    b[0] = stNoop::CMD;
    b[1] = stNoop::PARA;
    return b;
}

// ---- ring --------------------------------------------------------------------

void BM_HeapCopy_Baseline(benchmark::State& state) {
    const auto b = body(static_cast<size_t>(state.range(0)));
    for (auto _ : state) {
        uint8_t* copy = new uint8_t[b.size()];
        std::memcpy(copy, b.data(), b.size());
        benchmark::DoNotOptimize(copy);
        delete[] copy;
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_HeapCopy_Baseline)->RangeMultiplier(8)->Range(16, 64 << 10);

void BM_Ring_PutDrain(benchmark::State& state) {
    const auto b = body(static_cast<size_t>(state.range(0)));
    Zov::MsgQueue<1024> queue;
    uint64_t seen = 0;
    for (auto _ : state) {
        queue.put(b.data(), static_cast<uint32_t>(b.size()));
        queue.drain([&](const uint8_t* data, uint32_t size) { seen += data[0] + size; });
    }
    benchmark::DoNotOptimize(seen);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_Ring_PutDrain)->RangeMultiplier(8)->Range(16, 64 << 10);

void BM_Ring_Burst1500(benchmark::State& state) {
    const auto b = body(64);
    Zov::MsgQueue<1024> queue;
    uint64_t seen = 0;
    for (auto _ : state) {
        for (int i = 0; i < 1500; ++i) {
            queue.put(b.data(), static_cast<uint32_t>(b.size()));
        }
        while (queue.drain([&](const uint8_t* data, uint32_t) { seen += data[0]; }) != 0) {
        }
    }
    benchmark::DoNotOptimize(seen);
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * 1500);
}
BENCHMARK(BM_Ring_Burst1500);

// ---- dispatch ----------------------------------------------------------------

CmdHandler* connection() {
    static CmdHandler* handler = [] {
        CmdHandler* h = CmdHandler::instance();
        h->cmd_dispatcher().func_reg<stNoop>([](const stNoop*, uint32_t) { return true; });
        h->msg_dispatcher().func_reg<msg::EquipItemAuto>(
            [](const msg::EquipItemAuto& m) { benchmark::DoNotOptimize(m.equip_data_size()); });
        return h;
    }();
    GameState::set(GameState::Run);
    return handler;
}

void BM_Binary_DirectCall_Baseline(benchmark::State& state) {
    std::function<bool(const stNoop*, uint32_t)> fn = [](const stNoop*, uint32_t) { return true; };
    const auto b = body(sizeof(stNoop));
    const auto* cmd = reinterpret_cast<const stNoop*>(b.data());
    for (auto _ : state) {
        benchmark::DoNotOptimize(fn(cmd, static_cast<uint32_t>(b.size())));
    }
}
BENCHMARK(BM_Binary_DirectCall_Baseline);

void BM_Binary_Dispatch(benchmark::State& state) {
    CmdHandler* h = connection();
    const auto b = body(sizeof(stNoop));
    for (auto _ : state) {
        benchmark::DoNotOptimize(h->cmd_msg_parse(reinterpret_cast<const Cmd::NullCmd*>(b.data()),
                                                  static_cast<uint32_t>(b.size())));
    }
}
BENCHMARK(BM_Binary_Dispatch);

msg::EquipItemAuto sampleMessage() {
    msg::EquipItemAuto m;
    for (int i = 0; i < 8; ++i) {
        msg::EquipItem* e = m.add_equip_data();
        e->set_cardid(1000000 + i);
        e->set_equipid(2000000 + i);
    }
    return m;
}

void BM_Proto_BareParse_Baseline(benchmark::State& state) {
    const std::string bytes = sampleMessage().SerializeAsString();
    for (auto _ : state) {
        msg::EquipItemAuto m;
        benchmark::DoNotOptimize(m.ParseFromArray(bytes.data(), static_cast<int>(bytes.size())));
    }
}
BENCHMARK(BM_Proto_BareParse_Baseline);

void BM_Proto_Dispatch2134(benchmark::State& state) {
    CmdHandler* h = connection();
    const msg::EquipItemAuto m = sampleMessage();
    const std::string bytes = m.SerializeAsString();
    std::vector<uint8_t> cmd(47 + bytes.size(), 0);
    cmd[0] = Cmd::stProtoMessage::CMD;
    cmd[1] = Cmd::stProtoMessage::PARA;
    std::memcpy(cmd.data() + 10, m.GetTypeName().data(), m.GetTypeName().size());
    Cmd::putLE32(cmd.data(), 43, static_cast<uint32_t>(bytes.size()));
    std::memcpy(cmd.data() + 47, bytes.data(), bytes.size());
    for (auto _ : state) {
        benchmark::DoNotOptimize(h->cmd_msg_parse(reinterpret_cast<const Cmd::NullCmd*>(cmd.data()),
                                                  static_cast<uint32_t>(cmd.size())));
    }
}
BENCHMARK(BM_Proto_Dispatch2134);

// Both in the same iteration, alternating which goes first: 1,000 dispatches
// of the 2134 through cmd_msg_parse inside one drained batch (as the frame's
// drain runs them), against 1,000 bare ParseFromArray calls of the same
// message into a fresh message each. The counter is dispatch/parse (goal: at
// most 1.2).
void BM_Proto_DispatchRatio(benchmark::State& state) {
    CmdHandler* h = connection();
    const msg::EquipItemAuto m = sampleMessage();
    const std::string bytes = m.SerializeAsString();
    std::vector<uint8_t> cmd(47 + bytes.size(), 0);
    cmd[0] = Cmd::stProtoMessage::CMD;
    cmd[1] = Cmd::stProtoMessage::PARA;
    std::memcpy(cmd.data() + 10, m.GetTypeName().data(), m.GetTypeName().size());
    Cmd::putLE32(cmd.data(), 43, static_cast<uint32_t>(bytes.size()));
    std::memcpy(cmd.data() + 47, bytes.data(), bytes.size());
    constexpr int kBatch = 1000;
    std::chrono::steady_clock::duration dispatch{}, parse{};
    bool dispatchFirst = false;
    for (auto _ : state) {
        dispatchFirst = !dispatchFirst;
        for (int side = 0; side < 2; ++side) {
            const bool isDispatch = (side == 0) == dispatchFirst;
            const auto t0 = std::chrono::steady_clock::now();
            if (isDispatch) {
                CommandTime::Batch batch;
                for (int i = 0; i < kBatch; ++i) {
                    benchmark::DoNotOptimize(
                        h->cmd_msg_parse(reinterpret_cast<const Cmd::NullCmd*>(cmd.data()),
                                         static_cast<uint32_t>(cmd.size())));
                    CommandTime::Batch::next();
                }
            } else {
                for (int i = 0; i < kBatch; ++i) {
                    msg::EquipItemAuto fresh;
                    benchmark::DoNotOptimize(
                        fresh.ParseFromArray(bytes.data(), static_cast<int>(bytes.size())));
                    benchmark::DoNotOptimize(fresh.equip_data_size());
                }
            }
            (isDispatch ? dispatch : parse) += std::chrono::steady_clock::now() - t0;
        }
    }
    state.counters["dispatch/parse"] = double(dispatch.count()) / double(parse.count());
}
BENCHMARK(BM_Proto_DispatchRatio)->Unit(benchmark::kMillisecond);

// ---- sending -----------------------------------------------------------------

void BM_Proto_Serialize_Baseline(benchmark::State& state) {
    msg::EquipItem m;
    m.set_cardid(17);
    m.set_equipid(4);
    std::vector<uint8_t> out(64);
    for (auto _ : state) {
        benchmark::DoNotOptimize(m.SerializeToArray(out.data(), static_cast<int>(out.size())));
    }
}
BENCHMARK(BM_Proto_Serialize_Baseline);

// Runs `send` on a loopback link whose peer reads everything.
template <class F>
void onLoopback(benchmark::State& state, F send) {
    CmdHandler* h = connection();
    linkpeer::Server server;
    unsigned char key[8];
    Zov::linkInitialKey(key);
    h->setEncMethod(CEncrypt::ENCDEC_DES);
    h->set_key_des(key);
    if (!server.ok() || !h->connect("127.0.0.1", server.port())) {
        state.SkipWithError("no loopback link");
        return;
    }
    std::unique_ptr<linkpeer::Connection> peer = server.accept(5000);
    std::atomic<bool> stop{false};
    std::thread reader([&] {
        while (!stop.load() && peer && !peer->eof()) {
            peer->readRaw(1 << 16, 5);
        }
    });
    uint64_t sent = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(send(h));
        if (++sent % 4096 == 0) {
            while (h->send_queue_read_reday()) {  // keep the queue from growing without bound
                std::this_thread::yield();
            }
        }
    }
    stop = true;
    reader.join();
    h->close();
    h->set_state(ClientSocket::Idle);
}

// The transport's own cost for the same 51-byte command (framing, compression).
void BM_TransportSendcmd_Baseline(benchmark::State& state) {
    msg::EquipItem m;
    m.set_cardid(17);
    m.set_equipid(4);
    std::vector<uint8_t> cmd(47 + m.ByteSizeLong(), 0);
    m.SerializeToArray(cmd.data() + 47, static_cast<int>(m.ByteSizeLong()));
    onLoopback(state, [&](CmdHandler* h) {
        return h->Zov::TCPSocket::sendcmd(cmd.data(), static_cast<int>(cmd.size()));
    });
}
BENCHMARK(BM_TransportSendcmd_Baseline);

void BM_SendProtomsg(benchmark::State& state) {
    msg::EquipItem m;
    m.set_cardid(17);
    m.set_equipid(4);
    onLoopback(state, [&](CmdHandler* h) { return h->send_protomsg(m); });
}
BENCHMARK(BM_SendProtomsg);

}  // namespace
