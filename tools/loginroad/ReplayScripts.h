#pragma once
// The battle scripts of one replay on the gateway: a Lua state of the
// replay's own in which `require` reads modules from the battle data folder
// and nowhere else, the client's script functions over it
// (`LuaBattleScripts`, so the replay calls what the client called), and the
// scripts' queries of the running battle ("GameScene:getGameScene(kind)" and
// the operations the client's binding module gives it: releaseSkill,
// changeAttackScope, checkCanMove, getAttackUnitNum, getBeAttackedNum,
// getAttackScope, random, getRound, log) answered by the replayed battle.
//
// A fresh state for every replay: a script that carries values from one of
// the client's battles to the next is replayed as if each were its first.
#include <string>
#include <vector>

#include "LuaBattleScripts.h"

namespace loopservers {

class ReplayScripts : public LuaBattleScripts {
  public:
    // dataDir: the battle data folder; a module "a.b" (or "a.b.lua") is
    // DIR/data/a/b.lua.
    explicit ReplayScripts(std::string dataDir);
    ~ReplayScripts() override;
    ReplayScripts(const ReplayScripts&) = delete;
    ReplayScripts& operator=(const ReplayScripts&) = delete;

    // Requires the battle's script file in the state. False with the reason
    // when it is missing, does not compile or fails while it runs.
    bool load(std::string& error);

    void attachBattle(GameScene* battle) override { _battle = battle; }
    GameScene* battle() const { return _battle; }
    // The module folder, with a trailing '/'.
    const std::string& folder() const { return _folder; }
    // Every failure line the scripts wrote, in order.
    const std::vector<std::string>& lines() const { return _lines; }

  protected:
    lua_State* state() override { return _state; }
    void log(const std::string& line) override { _lines.push_back(line); }

  private:
    std::string _folder;
    lua_State* _state = nullptr;
    GameScene* _battle = nullptr;
    std::vector<std::string> _lines;
};

}  // namespace loopservers
