// Scripting costs as ratios within one run: pb.decode of a 1 KB message
// against protobuf's own ParseFromArray of the same bytes, the counter
// "pb/parse" of BM_PbDecode_Ratio (goal: at most 6), and a two-int event
// through the bridge against a bare global call, the counter "event/bare" of
// BM_EventTwoInts_Ratio (goal: at most 1.3).
//
// Figures and notes (one ./scripts/bench run in Release unless a line says otherwise):
// - `pb/parse` (`BM_PbDecode_Ratio`): baseline `ParseFromArray` of the same 1 KB
//   `massive.RemoveMission`, against `pb.decode`; goal ≤ 6; last run 4.18.
// - `event/bare` (`BM_EventTwoInts_Ratio`): baseline a bare `executeGlobalFunction`, against a
//   two-int event through `LuaHandleMsg`; goal ≤ 1.3; last run 1.17.
#include <benchmark/benchmark.h>

#include <lua.hpp>
#include <string>

#include "BenchRatio.h"
#include "LuaHandleMsg.h"
#include "LuaPb.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/lua/LuaEngine.h"
#include "massive.pb.h"

namespace {

std::string kilobyteMessage() {
    massive::RemoveMission message;
    while (message.ByteSizeLong() < 1024) {
        message.add_id(1000000007ULL * static_cast<uint64_t>(message.id_size() + 1));
    }
    return message.SerializeAsString();
}

void BM_ProtoParse(benchmark::State& state) {
    const std::string bytes = kilobyteMessage();
    for (auto _ : state) {
        massive::RemoveMission message;
        benchmark::DoNotOptimize(message.ParseFromArray(bytes.data(), static_cast<int>(bytes.size())));
    }
}
BENCHMARK(BM_ProtoParse);

// The same work as the baseline, checked once before timing: every element
// reaches Lua, the last one with its value.
bool decodesWhole(lua_State* L, int decode, const std::string& bytes) {
    massive::RemoveMission expected;
    if (!expected.ParseFromString(bytes) || expected.id_size() == 0) {
        return false;
    }
    lua_pushvalue(L, decode);
    lua_pushstring(L, "massive.RemoveMission");
    lua_pushlstring(L, bytes.data(), bytes.size());
    lua_call(L, 2, 1);
    const int top = lua_gettop(L);
    bool whole = false;
    if (lua_istable(L, -1)) {
        lua_getfield(L, -1, "id");
        const int count = lua_istable(L, -1) ? static_cast<int>(lua_objlen(L, -1)) : 0;
        if (count == expected.id_size()) {
            lua_rawgeti(L, -1, count);
            whole = lua_tonumber(L, -1) == static_cast<double>(expected.id(count - 1));
        }
    }
    lua_settop(L, top - 1);
    return whole;
}

// A Lua state with the pb module, its decode function on the stack (at
// *decode); null when decode does not answer every element.
lua_State* decodingState(const std::string& bytes, int* decode) {
    lua_State* L = luaL_newstate();
    luaL_openlibs(L);
    lua_pushcfunction(L, luaopen_pb);
    lua_call(L, 0, 0);
    lua_getglobal(L, "pb");
    lua_getfield(L, -1, "decode");
    *decode = lua_gettop(L);
    if (!decodesWhole(L, *decode, bytes)) {
        lua_close(L);
        return nullptr;
    }
    return L;
}

void pbDecode(lua_State* L, int decode, const std::string& bytes) {
    lua_pushvalue(L, decode);
    lua_pushstring(L, "massive.RemoveMission");
    lua_pushlstring(L, bytes.data(), bytes.size());
    lua_call(L, 2, 1);
    benchmark::DoNotOptimize(lua_istable(L, -1));
    lua_pop(L, 1);
}

void protoParse(const std::string& bytes) {
    massive::RemoveMission message;
    benchmark::DoNotOptimize(message.ParseFromArray(bytes.data(), static_cast<int>(bytes.size())));
}

void BM_PbDecode(benchmark::State& state) {
    const std::string bytes = kilobyteMessage();
    int decode = 0;
    lua_State* L = decodingState(bytes, &decode);
    if (L == nullptr) {
        state.SkipWithError("pb.decode did not answer every element");
        return;
    }
    for (auto _ : state) {
        pbDecode(L, decode, bytes);
    }
    lua_close(L);
}
BENCHMARK(BM_PbDecode);

void BM_PbDecode_Ratio(benchmark::State& state) {
    const std::string bytes = kilobyteMessage();
    int decode = 0;
    lua_State* L = decodingState(bytes, &decode);
    if (L == nullptr) {
        state.SkipWithError("pb.decode did not answer every element");
        return;
    }
    ZovBench::timeRatio(
        state, "pb/parse", [&] { pbDecode(L, decode, bytes); }, [&bytes] { protoParse(bytes); });
    lua_close(L);
}
BENCHMARK(BM_PbDecode_Ratio);

void BM_BareGlobalCall(benchmark::State& state) {
    engine::LuaEngine* lua = engine::LuaEngine::getInstance();
    lua->executeString("function maskEventBegin(x, y) return x + y end");
    for (auto _ : state) {
        lua->pushInt(3);
        lua->pushInt(4);
        benchmark::DoNotOptimize(lua->executeGlobalFunction("maskEventBegin", 2));
    }
}
BENCHMARK(BM_BareGlobalCall);

void BM_EventTwoInts(benchmark::State& state) {
    engine::LuaEngine* lua = engine::LuaEngine::getInstance();
    lua->executeString("function maskEventBegin(x, y) return x + y end");
    if (LuaHandleMsg::executeLuaScript(LuaHandleMsg::kMaskEventBegin, 3, 4) != 7) {
        state.SkipWithError("the event did not reach maskEventBegin(3, 4)");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(LuaHandleMsg::executeLuaScript(LuaHandleMsg::kMaskEventBegin, 3, 4));
        engine::AutoreleasePool::getCurrent()->clear();
    }
}
BENCHMARK(BM_EventTwoInts);

void BM_EventTwoInts_Ratio(benchmark::State& state) {
    engine::LuaEngine* lua = engine::LuaEngine::getInstance();
    lua->executeString("function maskEventBegin(x, y) return x + y end");
    if (LuaHandleMsg::executeLuaScript(LuaHandleMsg::kMaskEventBegin, 3, 4) != 7) {
        state.SkipWithError("the event did not reach maskEventBegin(3, 4)");
        return;
    }
    ZovBench::timeRatio(
        state, "event/bare",
        [] {
            benchmark::DoNotOptimize(LuaHandleMsg::executeLuaScript(LuaHandleMsg::kMaskEventBegin, 3, 4));
            engine::AutoreleasePool::getCurrent()->clear();
        },
        [lua] {
            lua->pushInt(3);
            lua->pushInt(4);
            benchmark::DoNotOptimize(lua->executeGlobalFunction("maskEventBegin", 2));
        });
}
BENCHMARK(BM_EventTwoInts_Ratio);

}  // namespace
