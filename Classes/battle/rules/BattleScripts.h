#pragma once
// The battle's script functions, as the set-up and the rounds call them. The
// rules know only this interface; the client implements it over its script
// engine. The default answers are those of a script without the functions.
#include <cstdint>

class GameScene;

class BattleScripts {
  public:
    virtual ~BattleScripts() = default;

    // Runs the battle's script file ("guide.lua") so its functions exist;
    // called by every battle's constructor.
    virtual void loadFiles() {}
    // "init" (scene id, 0).
    virtual void init(uint32_t /*sceneId*/, uint32_t /*zero*/) {}
    // "mapInitCallBack" (map id): 0 when the script adds the player's units
    // itself; 1 (create them) for any failure.
    virtual int32_t mapInitCallBack(uint32_t /*mapId*/) { return 1; }
    // "lua_beforeMove" and "lua_actEnd" ("udu": unit id, `bossScript`, scene
    // id): a boss's script before its skill and after the NPC side's attacks.
    virtual void beforeMove(uint32_t /*unitId*/, uint32_t /*bossScript*/, uint32_t /*sceneId*/) {}
    virtual void actEnd(uint32_t /*unitId*/, uint32_t /*bossScript*/, uint32_t /*sceneId*/) {}
    // The battle the scripts' queries of the running battle reach, told by
    // a replay before it sets its battle up (null once the replay is over).
    // The client's scripts find the running battle through its controller.
    virtual void attachBattle(GameScene* /*battle*/) {}

    // The scripts every new battle uses (null: the defaults). Not owned; set
    // once by the client at start-up.
    static void setCurrent(BattleScripts* scripts);
    static BattleScripts& current();
};
