#pragma once
// The one object through which the scripts, above all the tutorial, act on
// the game: the tutorial's step per guide, a scripted drag in battle, flags
// the scripts set to steer the battle, and a flat list of operations (open a
// feature by number, query heroes and items, show tips and panels, act on the
// running battle). Every call into the battle, the feature areas and the
// shell goes through mainscreen::MainServices, so each answers "absent" (null,
// 0 or -1) while the object it needs is missing. Created on first use;
// deleted when the login screen is entered. Main thread.
#include <cstdint>
#include <map>
#include <string>

#include "Singleton.h"
#include "UnLockFunType.h"
#include "engine/core/Geometry.h"

class ActionNode;
class AnimateNode;
class BaseUnit;
class GuideLayer;
class Panel;
class TopUILayer;
namespace engine {
class Node;
}

class GDController : public Zov::Singleton<GDController> {
  public:
    // The feature numbers of turnToPanel.
    enum PanelId {
        kCopyMain = 1,
        kGacha = 2,
        kEvolution = 3,
        kHandBook = 4,
        kDevelopment = 5,
        kElitePass = 6,
        kArena = 7,
        kRecharge = 8,
        kHome = 9,
        kRob = 10,
        kEatBuns = 11,
        kBuyStrength = 12,
        kMoneyTree = 13,
        kRedBattle = 14,
        kEquipment = 15,
        kArtifactsCombine = 16,
        kCityBuilding3 = 17,
        kArenaShop = 18,
        kSoloBattle = 19,
        kNewEquipList = 20,
        kHeroEvent = 21,
        kUnitFight = 22,
    };
    // Z order of the money tree on the task panel and of the hero details.
    static constexpr int kMoneyTreeZ = 1000;
    static constexpr int kCardInfoZ = 105;
    // The settings key of the guided button's animation state (+ character id).
    static constexpr const char* kButtonAnimateKey = "ButtonAnimateIndex_";

    // --- guide steps and the scripted drag ---------------------------------
    // The stored step, or -1 when the guide has none.
    int getStep(uint32_t guideId) const;
    // Inserts the pair when the guide has no step; otherwise replaces it
    // unless keepExisting (the server's steps never overwrite the client's).
    void SetGuideStep(uint32_t guideId, uint32_t step, bool keepExisting);
    // SetGuideStep without keeping, then msg::GuideInfo with the one unit.
    void setStep(uint32_t guideId, uint32_t step);
    void clearStep() { _steps.clear(); }
    const std::map<uint32_t, uint32_t>& getGuideSteps() const { return _steps; }

    // Arms the drag: the unit must be dropped on `to`; `handler` (a Lua
    // function reference) runs when it is.
    void setDragPoints(const engine::Vec2& from, const engine::Vec2& to, int handler);
    // False also forgets both points and the handler.
    void setTwoPointStatus(bool on);
    bool getTwoPointStatus() const { return _twoPointStatus; }
    bool isTargetPoint(const engine::Vec2& tile) const { return tile == _dragTarget; }
    const engine::Vec2& getDragStart() const { return _dragStart; }
    const engine::Vec2& getDragTarget() const { return _dragTarget; }
    int getDragHandler() const { return _dragHandler; }

    // --- flags --------------------------------------------------------------
    void setBossRepel(bool on) { _bossRepel = on; }
    bool getBossRepel() const { return _bossRepel; }
    void setEvaluateStar(bool on) { _evaluateStar = on; }
    bool getEvaluateStar() const { return _evaluateStar; }
    void setBattleControl(bool on) { _battleControl = on; }
    bool getBattleControl() const { return _battleControl; }
    void setArrawLargeMode(bool on) { _arrowLargeMode = on; }
    bool arrowLargeMode() const { return _arrowLargeMode; }
    bool isDebugMode() const { return _debugMode; }
    bool isQzChannelUser() const { return false; }

    // --- the battle ---------------------------------------------------------
    // A tile handed to the battle: each coordinate + 0.5, truncated.
    static int tileCoordinate(float value) { return static_cast<int>(value + 0.5f); }
    engine::Vec2 getTileCenterPoint(const engine::Vec2& tile);
    engine::Vec2 getTilePos(const engine::Vec2& point);
    void showSkillArea(int a, int b, const engine::Vec2& tile, bool, bool);
    void hideSkillArea(int, bool flag);
    void addHeartByPos(const engine::Vec2& tile);
    void skillRelease(int a, int b);
    void setWeather(int weatherId);
    void startNpcRound();
    float getGameSpeed();
    void setGameSpeed(float speed);
    BaseUnit* addBaseUnit(int unitId, const engine::Vec2& tile, int unitType);
    BaseUnit* getBaseUnit(const engine::Vec2& tile);
    void msgLock();
    void msgUnlock();
    void setAnger(int heroId, int energy);
    void bossWarning(int unitId);
    void bossHideWarning(int unitId);
    void exitBattle(bool flag);
    void gameplayerMoveTo(int unitId, const engine::Vec2& tile);
    int getComboCount(int kind);
    void setAutoFight(bool on);
    void shakeScreen(float duration, const engine::Vec2& strength, float fade);
    void enterMap(int mapId);

    // --- the interface ------------------------------------------------------
    GuideLayer* getGuideLayer(int index);
    TopUILayer* getTopUILayer();
    Panel* getPanel(const char* className);
    void cleanUILock();
    void setNodeEventMode(engine::Node* node, int mode);
    void closeEnterBattleLayer();
    void showCardInfo(int baseId, int kind);
    void showGachaTip(int gachaType);
    void showLoadingLayer();
    void hindenLoadingLayer();
    ActionNode* createCCB(const char* layout, const char* sequence, bool autoRemove);
    AnimateNode* createAnimateNode(const char* layout);
    // The feature panel the main frame hosts; null text without one.
    const char* getCurPanelName();
    void mainUISwitchToWithName(const char* name, bool flag);
    const char* getPassPanelName();
    void setPassPanelName(const char* name);
    void setTypeEnum(int value);
    bool isEquipPanel();
    void closeHeroInfoPanel();
    void stopHeroCardLevelUp();
    void alert(int code);
    void showNetErrorTipLayer(int kind);
    void showQuitGameLayerWithStr(int kind, const char* text);
    void setCityPushActLeftTime(int seconds);
    void showNextCopyTip(int chapter);
    void setButtonAnimateState(int index);
    int getButtonAnimateState();
    void turnToPanel(int id);
    void setCCControlButtonTime(float seconds);
    void showLuaLog(const char* text);
    void LuaFileLog(const char*) {}

    // --- player queries -----------------------------------------------------
    int getPlayerLevel();
    const char* getUserName();
    int getItemNum(int itemId);
    bool isMissionReward();
    bool isHeroSoulEnough();
    int GetServerSecondTime();
    int checkHeroCardLevel(int baseId);
    int checkHeroCardState(int baseId, int position);
    int checkHeroCardTeamPos(int team, int baseId);

  private:
    // Shows the lock tip of a function when its level or stage is known.
    void showLockedTip(UnLockFunType function);
    // The main frame's switch, only while the main frame is open.
    void switchTo(const char* name, bool flag);
    // The feature screen when the player has unlocked it, else the tip of
    // what unlocks it.
    void switchWhenUnlocked(UnLockFunType function, const char* name, bool flag);
    // The features of turnToPanel that take more than a switch.
    void openElitePass();
    void openRedBattle();
    void openEquipmentToCombine();
    void openArenaShop();
    void openSoloBattle();
    void openNewEquipList();

    std::map<uint32_t, uint32_t> _steps;
    bool _arrowLargeMode = false;
    bool _twoPointStatus = false;
    int _dragHandler = -1;
    engine::Vec2 _dragStart;
    engine::Vec2 _dragTarget;
    bool _bossRepel = true;
    bool _evaluateStar = true;
    bool _battleControl = false;
    bool _debugMode = false;
    // Texts handed out to the scripts live until the next such call.
    std::string _text;
};
