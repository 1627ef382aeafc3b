#pragma once
// For a command fuzzer whose handlers open panels or switch scenes: the panel
// registry, with its scenes, and the director go before the leak check at
// exit, so what they hold is not reported as leaked.
#include <cstdlib>

#include "GuiManager.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/director/Director.h"

namespace ZovTest {

inline void tearDownScenes() {
    if (GuiManager::exists()) {
        GuiManager::destroy();
    }
    engine::Director::destroyInstance();
    engine::AutoreleasePool::getCurrent()->clear();
}

// Call before the session is made: the pool and the director exist first, so
// the teardown registered after them runs before either goes.
inline void tearDownScenesAtExit() {
    engine::AutoreleasePool::getCurrent();
    engine::Director::getInstance();
    std::atexit(tearDownScenes);
}

}  // namespace ZovTest
