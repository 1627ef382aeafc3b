#pragma once
// One step of a battle scene's sequence (the start, an area change, a
// revival, the end of a lost battle) as an action record (1020), so that the
// queue plays the steps in order and waits while a step holds its lock. The
// step is a method of the battle scene that takes nothing.
#include <cstdint>
#include <memory>

#include "BaseActionCmd.h"

class BattleScene;

constexpr uint32_t ACTION_TYPE_SCENE_EVENT = 1020;

struct SceneEvent : BaseActionCmd {
    using Step = void (BattleScene::*)();

    SceneEvent() : BaseActionCmd(ACTION_TYPE_SCENE_EVENT, "SceneEvent") {}
    // Scene type 0 and no step until set.
    static std::unique_ptr<SceneEvent> create() { return std::make_unique<SceneEvent>(); }

    Step step = nullptr;
};
