#pragma once
// The battle controller: its per-frame step, the battle scene it shows (at
// most one at a time) and the battle's action queue. The battle itself comes
// with its feature.
#include <cstdint>
#include <memory>
#include <set>

#include "ActionSink.h"
#include "Singleton.h"

class BaseActionCmd;
class BattleClock;
class BattleScene;
class GameScene;
namespace engine {
class Node;
}

class BattleControl : public Zov::Singleton<BattleControl> {
  public:
    BattleControl();
    ~BattleControl() override;

    // The per-frame step. Least form: nothing yet; the action queue's run
    // during a battle grows with the battle view.
    void update(float /*dt*/) {}

    // The battle scene: at most one; creating a new one deletes the old first.
    // A new scene hands its records to the action queue; replacing or deleting
    // the scene ends the in-battle state.
    GameScene* getGameScene() const { return _gameScene.get(); }
    void createSceneMap(uint32_t mapId);
    void deleteGameScene();
    void deleteSceneMap() { deleteGameScene(); }
    // The clock of the battles created from now on (null: the system clock).
    // Not owned.
    void setBattleClock(BattleClock* clock) { _clock = clock; }

    // The node of the scene "gameMapScene" (autoreleased). Least form: an
    // empty layer; the battle's views grow with the battle scene.
    engine::Node* createBattleScene();

    // The battle of the current scene begins: the queue takes actions again
    // and keeps the battle's game type, and the controller is in battle.
    void gameStart();
    // The game type of the battle started last (1 before any).
    uint32_t getBattleType() const { return _battleType; }

    // Offers an action to the battle's action queue, which owns what it takes.
    // It refuses every action while no battle scene exists or pushing is
    // locked. The view that runs the actions is not built yet: the queue hands
    // them to the sink a driver installed, or releases them unused. Answers
    // whether it was handed on.
    bool pushActionCmd(std::unique_ptr<BaseActionCmd> action);
    void setLockPush(bool locked) { _lockPush = locked; }
    bool getLockPush() const { return _lockPush; }
    // Where the queue hands the actions until the battle view exists (null:
    // released). Not owned.
    void setActionSink(ActionSink* sink) { _sink = sink; }
    // The queue as the battle scene's sink.
    ActionSink& actionQueue() { return _queue; }

    // A battle is in progress (from gameStart until its scene is replaced);
    // its intro is playing; a guild battle is on.
    bool getInBattle() const { return _inBattle; }
    void setInBattle(bool on) { _inBattle = on; }
    bool getInIntro() const { return _inIntro; }
    void setInIntro(bool on) { _inIntro = on; }
    bool getGuildBattle() const { return _guildBattle; }
    void setGuildBattle(bool on) { _guildBattle = on; }
    // Revives bought in the running battle, and the revive animation. The
    // battle view that plays the animation is not built yet, so it ends at
    // once: its key frame's step, reliveUnit, runs straight away.
    int getReliveNum() const { return _reliveNum; }
    void setReliveNum(int value) { _reliveNum = value; }
    void showReliveAnimate();
    // The revive itself: the battle's heroes come back (GameScene::relive).
    void reliveUnit();
    // After a network error: every flag cleared and the running battle deleted.
    void clearWhenNetError();

    // The battle's view while one is shown (retained), or null; cleared with
    // the battle.
    BattleScene* getBattleScene() const { return _battleScene; }
    void setBattleScene(BattleScene* scene);
    // A unit the scripts add to a side. Least form: nothing yet; it grows
    // with the battle view.
    void addUnitByLua(int /*side*/) {}
    // Leaves the battle view. For the main screen (true) the battle ends as
    // after a network error and the scene "GameMainUi" comes back; otherwise
    // the view is kept for the guild scene and only the simulation goes.
    void exitBattleScene(bool toMainScreen);
    int getComboCount(int) const { return _comboCount; }
    void setComboCount(int count) { _comboCount = count; }
    void setFightSpeed(float speed) { _fightSpeed = speed; }
    float getFightSpeed() const { return _fightSpeed; }
    // Action types the queue holds back while locked.
    void LockActionByType(int type) { _lockedActions.insert(type); }
    void unLockActionByType(int type) { _lockedActions.erase(type); }
    bool isActionLocked(int type) const { return _lockedActions.count(type) != 0; }

  private:
    // The least form of the battle's action queue: the controller's push rules.
    class Queue : public ActionSink {
      public:
        explicit Queue(BattleControl& control) : _control(control) {}
        void pushActionCmd(std::unique_ptr<BaseActionCmd> cmd) override;

      private:
        BattleControl& _control;
    };

    std::unique_ptr<GameScene> _gameScene;
    BattleClock* _clock = nullptr;
    Queue _queue{*this};
    ActionSink* _sink = nullptr;
    bool _lockPush = false;
    uint32_t _battleType = 1;
    bool _inBattle = false;
    bool _inIntro = false;
    bool _guildBattle = false;
    int _reliveNum = 0;
    BattleScene* _battleScene = nullptr;
    int _comboCount = 0;
    float _fightSpeed = 1.0f;
    std::set<int> _lockedActions;
};
