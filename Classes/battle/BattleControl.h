#pragma once
// The battle controller: its per-frame step and the battle scene it shows,
// at most one at a time. The battle itself comes with its feature.
#include <cstdint>
#include <memory>
#include <set>
#include <vector>

#include "Singleton.h"

class BaseActionCmd;
class BattleScene;
class GameScene;
namespace engine {
class Node;
}

class BattleControl : public Zov::Singleton<BattleControl> {
  public:
    BattleControl();
    ~BattleControl() override;

    void update(float dt) {
        ++_frames;
        _time += dt;
    }
    unsigned frames() const { return _frames; }

    // The battle scene: at most one; creating a new one deletes the old first.
    GameScene* getGameScene() const { return _gameScene.get(); }
    void createSceneMap(uint32_t mapId);
    void deleteGameScene();
    void deleteSceneMap() { deleteGameScene(); }

    // The node of the scene "gameMapScene" (autoreleased). Least form: an
    // empty layer; the battle's views grow with the battle scene.
    engine::Node* createBattleScene();

    // Offers an action to the battle's action queue, which owns what it takes.
    // The queue runs in the battle view; it takes an action only while a
    // battle scene and its view exist. The view is not built yet, so every
    // action is released here, unused. Answers whether it was taken.
    bool pushActionCmd(std::unique_ptr<BaseActionCmd> action);
    // A battle is in progress; its intro is playing; a guild battle is on.
    bool getInBattle() const { return _inBattle; }
    void setInBattle(bool on) { _inBattle = on; }
    bool getInIntro() const { return _inIntro; }
    void setInIntro(bool on) { _inIntro = on; }
    bool getGuildBattle() const { return _guildBattle; }
    void setGuildBattle(bool on) { _guildBattle = on; }
    // Revives bought in the running battle, and the revive animation (played
    // by the battle view; until it exists, only counted).
    int getReliveNum() const { return _reliveNum; }
    void setReliveNum(int value) { _reliveNum = value; }
    void showReliveAnimate() { ++_reliveAnimations; }
    int reliveAnimations() const { return _reliveAnimations; }
    // After a network error: every flag cleared and the running battle deleted.
    void clearWhenNetError();

    // The battle's view while one is shown (retained), or null; cleared with
    // the battle.
    BattleScene* getBattleScene() const { return _battleScene; }
    void setBattleScene(BattleScene* scene);
    // What the scripts ask of the battle. Least forms: recorded.
    void addUnitByLua(int side) { _luaUnitSides.push_back(side); }
    const std::vector<int>& getLuaUnitSides() const { return _luaUnitSides; }
    void exitBattleScene(bool flag) { _exits.push_back(flag); }
    const std::vector<bool>& getExits() const { return _exits; }
    int getComboCount(int) const { return _comboCount; }
    void setComboCount(int count) { _comboCount = count; }
    void setFightSpeed(float speed) { _fightSpeed = speed; }
    float getFightSpeed() const { return _fightSpeed; }
    // Action types the queue holds back while locked.
    void LockActionByType(int type) { _lockedActions.insert(type); }
    void unLockActionByType(int type) { _lockedActions.erase(type); }
    bool isActionLocked(int type) const { return _lockedActions.count(type) != 0; }

  private:
    unsigned _frames = 0;
    float _time = 0.0f;
    std::unique_ptr<GameScene> _gameScene;
    bool _inBattle = false;
    bool _inIntro = false;
    bool _guildBattle = false;
    int _reliveNum = 0;
    int _reliveAnimations = 0;
    BattleScene* _battleScene = nullptr;
    std::vector<int> _luaUnitSides;
    std::vector<bool> _exits;
    int _comboCount = 0;
    float _fightSpeed = 1.0f;
    std::set<int> _lockedActions;
};
