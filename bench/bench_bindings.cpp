// The binding module's wrapper cost as a ratio within one run: the facade's
// getStep called from Lua through its generated wrapper against a Lua
// function answering a constant, both called from a Lua loop. The figure is
// the counter "facade/lua" of BM_FacadeGetStep_Ratio (goal: at most 3).
//
// Figures and notes (one ./scripts/bench run in Release unless a line says otherwise):
// - `facade/lua` (`BM_FacadeGetStep_Ratio`): baseline a Lua function answering a constant, against
//   `GDController:getStep(3)` through the binding module's wrapper, both from a Lua loop; goal ≤ 3;
//   last run 2.83.
#include <benchmark/benchmark.h>

#include <lua.hpp>

#include "BenchRatio.h"
#include "GDController.h"
#include "LuaModules.h"
#include "engine/lua/LuaEngine.h"

namespace {

constexpr int kCallsPerRun = 1000;

lua_State* openedState() {
    static lua_State* L = [] {
        lua_State* state = engine::LuaEngine::getInstance()->getLuaState();
        app::openLuaModules(state);
        GDController::instance()->SetGuideStep(3, 7, false);
        luaL_dostring(state,
                      "function constantStep(self, id) return 7 end\n"
                      "function viaFacade(n) local g = GDController:instance(); local s = 0\n"
                      "  for i = 1, n do s = s + g:getStep(3) end return s end\n"
                      "function viaLua(n) local g = GDController:instance(); local s = 0\n"
                      "  for i = 1, n do s = s + constantStep(g, 3) end return s end");
        return state;
    }();
    return L;
}

void callLoop(lua_State* L, const char* loop) {
    lua_getglobal(L, loop);
    lua_pushinteger(L, kCallsPerRun);
    lua_call(L, 1, 1);
    benchmark::DoNotOptimize(lua_tointeger(L, -1));
    lua_pop(L, 1);
}

void runLoop(benchmark::State& state, const char* loop) {
    lua_State* L = openedState();
    for (auto _ : state) {
        callLoop(L, loop);
    }
    state.SetItemsProcessed(state.iterations() * kCallsPerRun);
}

void BM_LuaConstantFunction(benchmark::State& state) {
    runLoop(state, "viaLua");
}
BENCHMARK(BM_LuaConstantFunction);

void BM_FacadeGetStep(benchmark::State& state) {
    runLoop(state, "viaFacade");
}
BENCHMARK(BM_FacadeGetStep);

void BM_FacadeGetStep_Ratio(benchmark::State& state) {
    lua_State* L = openedState();
    ZovBench::timeRatio(
        state, "facade/lua", [L] { callLoop(L, "viaFacade"); }, [L] { callLoop(L, "viaLua"); });
}
BENCHMARK(BM_FacadeGetStep_Ratio);

}  // namespace
