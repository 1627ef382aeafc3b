#pragma once
// What the session calls in the areas built on top of it: the per-frame steps
// of the panel registry, the resource manager, sound, battle and castle war, the
// session flags and the panel registry's overlay and prompts. The session code
// sits below those areas, so each area fills in its own entries when its library
// loads; an entry left empty does nothing (or answers the default shown).
#include <functional>

namespace net {

struct SessionHooks {
    // Per-frame steps, called by UpdateNode in their fixed order.
    std::function<void()> guiRun;                // GuiManager::run
    std::function<void()> resourceRun;           // Zov::ResourceManager::run
    std::function<void()> soundUpdate;           // the sound system's update
    std::function<void()> battleSceneTimer;      // the battle scene's timer, when there is one
    std::function<void(float)> battleUpdate;     // BattleControl::update
    std::function<void(float)> castleWarUpdate;  // CastleWarData::updateCastleInfo, while in a castle war

    // Session flags (gameconfig).
    std::function<bool()> getIsGameRun;  // default false
    std::function<void(bool)> setIsGameRun;
    std::function<int()> getIsMaintenance;     // default 0
    std::function<unsigned()> getForceUpdate;  // default 0

    // Panel registry (GuiManager).
    std::function<void(bool)> setIsShowReLogin;
    std::function<void(bool)> addLoadingPanel;
    std::function<void()> reConnectToFlserver;
    std::function<void(int)> showLoadingConnect;
};

// The one set of hooks; filled during library load, read on the main thread.
SessionHooks& sessionHooks();

}  // namespace net
