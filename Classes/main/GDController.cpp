/*
 * Carries out single commands on the battle, the panels, the guide and the player's data, for the
 * most part by checking that the needed scene, panel or player exists and then forwarding to a
 * service or manager. Jumps to a feature enter through turnToPanel, which maps an id to a panel
 * switch or to a helper; helpers for locked features ask the player's unlock state first, and
 * settings for the opened panel follow the switch. Methods that return text built here share the
 * member _text, so a returned pointer holds only until the next such call.
 */
#include "GDController.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "ActionNode.h"
#include "AnimateActionManager.h"
#include "AnimateNode.h"
#include "AnimateNodeKinds.h"
#include "BattleCalls.h"
#include "CCShake.h"
#include "CardScreens.h"
#include "CmdHandler.h"
#include "DataPool.h"
#include "FeatureScreens.h"
#include "GameCity.h"
#include "GameMainUi.h"
#include "GameTime.h"
#include "GuiManager.h"
#include "GuideLayer.h"
#include "ItemScreens.h"
#include "MainServices.h"
#include "NullCmd.h"
#include "Panel.h"
#include "PlayerQueries.h"
#include "SceneMainCharacter.h"
#include "TableCatalogue.h"
#include "TopUILayer.h"
#include "UnLockFunType.h"
#include "ZovScene.h"
#include "ZovUtil.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/Sequence.h"
#include "engine/core/EngineLog.h"
#include "engine/director/Director.h"
#include "engine/files/UserDefault.h"
#include "engine/lua/LuaEngine.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Scene.h"
#include "engine/ui/ControlButton.h"
#include "errorcode.pb.h"
#include "gamedata.h"
#include "mapcopydata.pb.h"
#include "message.pb.h"
#include "notifymanager.h"

namespace {

#pragma pack(push, 1)
// The Dav Ozedi rank request: the page start and the page size.
struct stReqChibiRankInfo : Cmd::CmdBase<242, 7> {
    uint32_t start = 0;
    uint32_t count = 0;
};
#pragma pack(pop)
// The ID is the second template argument times 256 plus the first: 7 * 256 + 242 = 2034. The size
// is the 10-byte command head plus two 4-byte fields, which holds only while the struct stays
// packed.
static_assert(stReqChibiRankInfo::ID == 2034 && sizeof(stReqChibiRankInfo) == 18, "2034 layout");

// One shared buffer for this class's formatted texts: at most 1,023
// characters, always terminated. The compiler checks each format against its
// arguments.
const char* formatText(const char* format, ...) ZOV_PRINTF(1, 2);
const char* formatText(const char* format, ...) {
    // Static, so the returned pointer outlives the call, but the next call overwrites the text.
    // Use or copy it at once, and call from one thread only.
    static char buffer[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof(buffer), format, args);
    va_end(args);
    return buffer;
}

GameMainUi* mainFrame() {
    return ZovGuiManager::getPanel<GameMainUi>();
}

// The centre of the visible area.
engine::Vec2 visibleCentre() {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    return engine::Vec2(visible.width / 2, visible.height / 2);
}

// Clearing the ignore flag makes the position refer to the anchor, so the panel's middle, not its
// lower left corner, lands on the centre of the view.
void centre(Panel* panel) {
    panel->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    panel->ignoreAnchorPointForPosition(false);
    panel->setPosition(visibleCentre());
}

}  // namespace

// --- guide steps and the scripted drag --------------------------------------

int GDController::getStep(uint32_t guideId) const {
    // Uses find so that asking about an unknown guide adds no entry; -1 tells such a guide from
    // one that stands at step 0.
    const auto it = _steps.find(guideId);
    return it == _steps.end() ? -1 : static_cast<int>(it->second);
}

// Changes the local table only and sends nothing. With guide 5 at step 3, a call with step 7
// leaves 3 when keepExisting is true and stores 7 when it is false; an unknown guide is stored
// either way.
void GDController::SetGuideStep(uint32_t guideId, uint32_t step, bool keepExisting) {
    const auto it = _steps.find(guideId);
    if (it == _steps.end()) {
        _steps.emplace(guideId, step);
    } else if (!keepExisting) {
        it->second = step;
    }
}

// Stores the step locally before sending it, so getStep gives the new value without waiting for an
// answer. Every call sends a message with one unit, even when the step has not changed.
void GDController::setStep(uint32_t guideId, uint32_t step) {
    SetGuideStep(guideId, step, false);
    msg::GuideInfo info;
    msg::t_GuideUnit* unit = info.add_data();
    unit->set_guidetype(guideId);
    unit->set_guidestep(step);
    CmdHandler::instance()->send_protomsg(info);
}

// Switches the drag on together with its points and handler; a second call replaces all of them.
void GDController::setDragPoints(const engine::Vec2& from, const engine::Vec2& to, int handler) {
    _twoPointStatus = true;
    _dragTarget = to;
    _dragStart = from;
    _dragHandler = handler;
}

// Switching on keeps the points and handler already stored. Switching off also resets them, with
// -1 standing for no handler, so a later switch on cannot pick up an old drag.
void GDController::setTwoPointStatus(bool on) {
    _twoPointStatus = on;
    if (!on) {
        _dragStart = engine::Vec2();
        _dragTarget = engine::Vec2();
        _dragHandler = -1;
    }
}

// --- the battle ---------------------------------------------------------------

engine::Vec2 GDController::getTileCenterPoint(const engine::Vec2& tile) {
    DataPool* pool = DataPool::instance();
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const engine::Size& map = pool->getMapSize();
    // Half the difference of the sizes centres the map in the view. With a view 960 wide and a map
    // 1200 wide the x offset is 480 - 600 = -120, so points move left by 120.
    const engine::Vec2 offset(visible.width / 2 - map.width / 2, visible.height / 2 - map.height / 2);
    return pool->tileCenterPoint(tile) + offset;
}

// The touch point has to be converted to scene coordinates before the tile lookup. Without a
// battle scene the answer is (0, 0), the same value as that tile, so a caller that needs to tell
// them apart must test for the scene itself.
engine::Vec2 GDController::getTilePos(const engine::Vec2& point) {
    if (!mainscreen::battleCalls().hasBattleScene()) {
        return engine::Vec2();
    }
    return mainscreen::battleCalls().tileAtPosition(mainscreen::battleCalls().touchPointToScene(point),
                                                    false);
}

// Both trailing flags are ignored. This call depends on the game scene, while hideSkillArea
// depends on the battle scene, so one can act while the other does nothing.
void GDController::showSkillArea(int a, int b, const engine::Vec2& tile, bool, bool) {
    if (mainscreen::battleCalls().hasGameScene()) {
        mainscreen::battleCalls().bossSkillWarning(a, b, tileCoordinate(tile.x), tileCoordinate(tile.y));
    }
}

void GDController::hideSkillArea(int, bool flag) {
    if (mainscreen::battleCalls().hasBattleScene()) {
        mainscreen::battleCalls().hidenSkillAreaAndCleanUp(flag);
    }
}

void GDController::addHeartByPos(const engine::Vec2& tile) {
    if (mainscreen::battleCalls().hasGameScene()) {
        mainscreen::battleCalls().refreshHeartScript(tileCoordinate(tile.x), tileCoordinate(tile.y));
    }
}

void GDController::skillRelease(int a, int b) {
    if (mainscreen::battleCalls().hasGameScene()) {
        mainscreen::battleCalls().releaseSkill(a, b);
    }
}

void GDController::setWeather(int weatherId) {
    DataPool::instance()->resetWeather(static_cast<uint32_t>(weatherId));
}

void GDController::startNpcRound() {
    if (mainscreen::battleCalls().hasGameScene()) {
        mainscreen::battleCalls().npcRoundStart(0);
    }
}

float GDController::getGameSpeed() {
    return DataPool::instance()->getAnimateSpeed();
}

void GDController::setGameSpeed(float speed) {
    mainscreen::battleCalls().setFightSpeed(speed);
}

// Needs both scenes and returns null without them or when nothing was added. A unitType of 1
// passes false as the last argument of addUnit and true to updateSkill; every other type does the
// opposite.
BaseUnit* GDController::addBaseUnit(int unitId, const engine::Vec2& tile, int unitType) {
    if (!mainscreen::battleCalls().hasGameScene() || !mainscreen::battleCalls().hasBattleScene()) {
        return nullptr;
    }
    const uint64_t added = mainscreen::battleCalls().addUnit(unitId, tileCoordinate(tile.x),
                                                             tileCoordinate(tile.y), unitType != 1);
    if (added == 0) {
        return nullptr;
    }
    mainscreen::battleCalls().addUnitByLua(unitType);
    // The unit's id is the low 32 bits of the 64-bit result: 0x0000000200000007 looks up unit 7.
    // The test for 0 above has to use the full value.
    BaseUnit* unit = mainscreen::battleCalls().getBaseUnitByID(static_cast<uint32_t>(added & 0xffffffffu));
    mainscreen::battleCalls().updateBattle();
    mainscreen::battleCalls().updateSkill(unitType == 1);
    return unit;
}

BaseUnit* GDController::getBaseUnit(const engine::Vec2& tile) {
    if (!mainscreen::battleCalls().hasGameScene() || !mainscreen::battleCalls().hasBattleScene()) {
        return nullptr;
    }
    // An id of 0 means that no unit was found on the tile, so it is not looked up.
    const uint32_t id =
        mainscreen::battleCalls().findEntryBaseByPos(tileCoordinate(tile.x), tileCoordinate(tile.y));
    return id == 0 ? nullptr : mainscreen::battleCalls().getBaseUnitByID(id);
}

// Pairs with msgUnlock through the lock type 1045; the two numbers have to change together. Both
// do nothing without a battle scene.
void GDController::msgLock() {
    if (mainscreen::battleCalls().hasBattleScene()) {
        mainscreen::battleCalls().lockActionByType(1045);
    }
}

void GDController::msgUnlock() {
    if (mainscreen::battleCalls().hasBattleScene()) {
        mainscreen::battleCalls().unLockActionByType(1045);
    }
}

// The skill cell and the simulated unit must both exist before either is touched, so the unit's
// energy and the power on its cell are set to the same value or not at all.
void GDController::setAnger(int heroId, int energy) {
    if (mainscreen::battleCalls().hasSkillCell(heroId) &&
        mainscreen::battleCalls().hasSimulationUnit(heroId)) {
        mainscreen::battleCalls().setEnergyPoint(heroId, energy);
        mainscreen::battleCalls().setSkillCellPower(heroId, energy, 0);
    }
}

void GDController::bossWarning(int unitId) {
    mainscreen::battleCalls().warningSkill(unitId);
}

void GDController::bossHideWarning(int unitId) {
    mainscreen::battleCalls().hideWarning(unitId);
}

void GDController::exitBattle(bool flag) {
    if (mainscreen::battleCalls().hasGameScene()) {
        mainscreen::battleCalls().leaveGame();
    }
    // Runs even without a game scene; when there is one, leaveGame comes first.
    mainscreen::battleCalls().exitBattleScene(flag);
}

void GDController::gameplayerMoveTo(int unitId, const engine::Vec2& tile) {
    if (!mainscreen::battleCalls().hasBattleScene()) {
        return;
    }
    // The tile is reduced to whole coordinates before its centre is looked up, so a fractional
    // tile still leads to a tile's centre. The move itself takes that point, not the tile.
    const engine::Vec2 whole(static_cast<float>(tileCoordinate(tile.x)),
                             static_cast<float>(tileCoordinate(tile.y)));
    mainscreen::battleCalls().moveToPosAI(unitId, mainscreen::battleCalls().tileCenterPoint(whole, false));
}

int GDController::getComboCount(int kind) {
    return mainscreen::battleCalls().getComboCount(kind);
}

void GDController::setAutoFight(bool on) {
    if (mainscreen::battleCalls().hasBattleScene()) {
        mainscreen::battleCalls().setAutoFight(on, false);
    }
}

void GDController::shakeScreen(float duration, const engine::Vec2& strength, float fade) {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (scene == nullptr) {
        return;
    }
    CCShake* shake = CCShake::create(duration, strength.x, strength.y, scene->getPosition(), 1, fade);
    if (shake == nullptr) {
        return;
    }
    // The guide layer's script handler is read when the shake ends: the
    // script may register it after asking for the shake.
    engine::CallFunc* done = engine::CallFunc::create([scene] {
        // A scene of another class or a missing guide layer leaves the handler at 0, and then no
        // script function runs.
        auto* zov = dynamic_cast<ZovScene*>(scene);
        auto* guide = zov != nullptr ? dynamic_cast<engine::Layer*>(zov->getGuideLayer(false)) : nullptr;
        const int handler = guide != nullptr ? guide->getScriptTouchHandler() : 0;
        if (handler > 0) {
            engine::LuaEngine::getInstance()->executeFunctionByRef(handler, 0);
        }
    });
    // The sequence runs on the scene that the callback holds as a plain pointer, so the callback
    // can only fire while that scene is alive.
    scene->runAction(engine::Sequence::create({shake, done}));
}

void GDController::enterMap(int mapId) {
    GuiManager::instance()->startSceneReplace(mapId);
}

// --- the interface --------------------------------------------------------------

GuideLayer* GDController::getGuideLayer(int index) {
    auto* scene = dynamic_cast<ZovScene*>(engine::Director::getInstance()->getRunningScene());
    // Any index other than 0 is passed on as true. The result is null when the running scene is of
    // another class or its layer is not a GuideLayer.
    return scene != nullptr ? dynamic_cast<GuideLayer*>(scene->getGuideLayer(index != 0)) : nullptr;
}

TopUILayer* GDController::getTopUILayer() {
    return dynamic_cast<TopUILayer*>(GuiManager::instance()->getTopUILayer());
}

// Goes through the manager's get-or-create call, so do not use it merely to find out whether a
// panel is open.
Panel* GDController::getPanel(const char* className) {
    return className != nullptr ? GuiManager::instance()->getOrCreatePanel(className) : nullptr;
}

void GDController::cleanUILock() {
    if (engine::Node* top = GuiManager::instance()->getTopUILayer()) {
        top->setEventLockMode(engine::Node::EVENT_LOCK_NORMAL);
    }
}

void GDController::setNodeEventMode(engine::Node* node, int mode) {
    if (node != nullptr) {
        node->setEventLockMode(static_cast<uint32_t>(mode));
    }
}

void GDController::closeEnterBattleLayer() {
    mainscreen::featureScreens().closeEnterBattleTips();
}

void GDController::showCardInfo(int baseId, int kind) {
    Panel* panel = GuiManager::instance()->getOrCreatePanel("CardInfoLayer");
    if (panel == nullptr) {
        return;
    }
    centre(panel);
    panel->setZOrder(kCardInfoZ);
    // The panel is placed and given its z order before it is pushed; the card's data goes in last,
    // through the same pointer.
    GuiManager::instance()->pushPanel(panel, true, nullptr);
    mainscreen::cardScreens().cardInfoUpdateBaseInfo(panel, baseId, kind);
}

void GDController::showGachaTip(int gachaType) {
    mainscreen::cardScreens().showGachaTip(gachaType);
}

void GDController::showLoadingLayer() {
    GuiManager::instance()->addLoadingPanel(false);
}

void GDController::hindenLoadingLayer() {
    GuiManager::instance()->removeLoadingPanel(true);
}

ActionNode* GDController::createCCB(const char* layout, const char* sequence, bool autoRemove) {
    if (layout == nullptr) {
        return nullptr;
    }
    ActionNode* node = AnimateActionManager::instance()->createActionNode(layout);
    if (node == nullptr) {
        return nullptr;
    }
    // A null or empty sequence name starts the layout's automatic animation; any other name is
    // played as given.
    if (sequence == nullptr || *sequence == '\0') {
        node->runAutoAnimate(0);
    } else {
        node->runAniAction(sequence, 0);
    }
    node->setAnimateAutoRemove(autoRemove);
    return node;
}

AnimateNode* GDController::createAnimateNode(const char* layout) {
    if (layout == nullptr) {
        return nullptr;
    }
    AnimateActionManager* manager = AnimateActionManager::instance();
    // Only this exact name, letter case included, gets the special node class. Callers see the
    // base type in both cases.
    if (std::strcmp(layout, "HuoDong") == 0) {
        return manager->createAniNode<ActiveAnimateNode>(layout);
    }
    return manager->createAniNode<AnimateNode>(layout);
}

// Null means there is no main frame, which differs from an empty panel name. The name is copied
// into _text so that its characters outlive this call; getPassPanelName and getUserName overwrite
// the same text.
const char* GDController::getCurPanelName() {
    GameMainUi* frame = mainFrame();
    if (frame == nullptr) {
        return nullptr;
    }
    _text = frame->getCurGameMainUiPanel();
    return _text.c_str();
}

void GDController::mainUISwitchToWithName(const char* name, bool flag) {
    if (name != nullptr) {
        switchTo(name, flag);
    }
}

const char* GDController::getPassPanelName() {
    _text = gamedata::instance()->getPassPanelName();
    return _text.c_str();
}

// Null is ignored and keeps the earlier name.
void GDController::setPassPanelName(const char* name) {
    if (name != nullptr) {
        gamedata::instance()->setPassPanelName(name);
    }
}

void GDController::setTypeEnum(int value) {
    gamedata::instance()->setTypeEnum(value);
}

bool GDController::isEquipPanel() {
    return mainscreen::cardScreens().heroInfoIsEquipPanel();
}

void GDController::closeHeroInfoPanel() {
    mainscreen::cardScreens().heroInfoClickClose();
}

void GDController::stopHeroCardLevelUp() {
    mainscreen::cardScreens().heroInfoStopCardLevelUp();
}

void GDController::alert(int code) {
    std::string text = tbx::errorcode(static_cast<unsigned>(code)).alertcn();
    // The text is trimmed in a local copy, which leaves the error table's own row unchanged.
    notifymanager::cutErrorText(text);
    notifymanager::instance()->showmsg(text.c_str(), notifymanager::Notify4, 0);
}

void GDController::showNetErrorTipLayer(int kind) {
    mainscreen::mainServices().showQuitGameLayer(kind);
}

void GDController::showQuitGameLayerWithStr(int kind, const char* text) {
    mainscreen::mainServices().showQuitGameLayerWithStr(kind, text != nullptr ? text : "");
}

void GDController::setCityPushActLeftTime(int seconds) {
    // Stored first and without condition, so the time is kept even when there is no city panel to
    // start its countdown.
    gamedata::instance()->setPushActLeftTime(seconds);
    if (GameCity* city = ZovGuiManager::getPanel<GameCity>()) {
        city->startTimeLeft(seconds);
    }
}

// The tests run in order and the first that fits decides: no next chapter shows nothing, a level
// too low shows a notice, a star reward earned but not taken shows the reward layer, and anything
// else shows the plain one.
void GDController::showNextCopyTip(int chapter) {
    const int next = mainscreen::playerQueries().getNextChapter(chapter);
    if (next == 0) {
        return;
    }
    const uint32_t level = tbx::mapcopydata(static_cast<uint32_t>(next)).level();
    // getPlayerLevel gives 0 without a player, so any required level above 0 then ends in the
    // notice.
    if (static_cast<uint32_t>(getPlayerLevel()) < level) {
        notifymanager::instance()->showmsg(formatText("下一章%d级开启", static_cast<int>(level)),
                                           notifymanager::Notify2, 0);
        return;
    }
    const mainscreen::ChapterRewards rewards = mainscreen::playerQueries().getRewardMapWithId(chapter);
    const int stars = mainscreen::playerQueries().getChapterStarNum(chapter, false);
    const pb::mapcopydata_data& row = tbx::mapcopydata(static_cast<uint32_t>(chapter));
    // Each reward needs its own star count and must still be untaken. With limits of 10 and 20 and
    // 12 stars, an untaken first reward opens the reward layer; once it is taken, 12 is below 20
    // and the plain layer follows.
    if ((!rewards.taken1 && stars >= static_cast<int>(row.starnum1())) ||
        (!rewards.taken2 && stars >= static_cast<int>(row.starnum2()))) {
        mainscreen::featureScreens().showNextRewardMapLayer(chapter, true);
    } else {
        mainscreen::featureScreens().showNextMapLayer(true);
    }
}

// The key ends in the character's id, so characters on one device keep separate values. Without
// main data nothing is saved, but the frame's button animation is still updated.
void GDController::setButtonAnimateState(int index) {
    if (const Cmd::CharacterMainData* main = getMainData()) {
        const std::string key = kButtonAnimateKey + std::to_string(main->charid);
        engine::UserDefault::getInstance()->setIntegerForKey(key.c_str(), index);
    }
    if (GameMainUi* frame = mainFrame()) {
        frame->updateGuideButtonAnimate();
    }
}

// The key must be built exactly as in setButtonAnimateState. The answer -1 stands both for no main
// data and for no value saved yet.
int GDController::getButtonAnimateState() {
    const Cmd::CharacterMainData* main = getMainData();
    if (main == nullptr) {
        return -1;
    }
    const std::string key = kButtonAnimateKey + std::to_string(main->charid);
    return engine::UserDefault::getInstance()->getIntegerForKey(key.c_str(), -1);
}

// Does nothing without the main frame and does not report it, so steps that a caller runs
// afterwards run in either case.
void GDController::switchTo(const char* name, bool flag) {
    if (GameMainUi* frame = mainFrame()) {
        frame->mainUISwitchToWithName(name, flag);
    }
}

void GDController::showLockedTip(UnLockFunType function) {
    SceneMainCharacter* player = getMainCharacter();
    if (player == nullptr) {
        return;
    }
    const uint32_t level = player->getUnlockLevel(function);
    const uint32_t stage = player->getUnlockPass(function);
    // Both values at 0 mean there is no level or stage to name, so no tip is shown.
    if (level != 0 || stage != 0) {
        GuiManager::instance()->setLockedTips(static_cast<int>(level), stage);
    }
}

namespace {

// Without a player the feature counts as locked. This form leaves the message to the caller, which
// uses showLockedTip.
bool unlocked(UnLockFunType function) {
    SceneMainCharacter* player = getMainCharacter();
    return player != nullptr && player->funIsUnlock(function);
}

// Callers of this form return without a tip of their own when it fails, so do not add
// showLockedTip to them.
bool unlockedWithNotice(UnLockFunType function) {
    SceneMainCharacter* player = getMainCharacter();
    return player != nullptr && player->funUnlockWithNotice(function);
}

}  // namespace

void GDController::switchWhenUnlocked(UnLockFunType function, const char* name, bool flag) {
    if (unlocked(function)) {
        switchTo(name, flag);
    } else {
        showLockedTip(function);
    }
}

// The last open elite chapter, asked before the switch.
void GDController::openElitePass() {
    if (unlocked(UNLOCK_ELITE)) {
        const int chapter = mainscreen::playerQueries().getLastOpenChapter(3);
        switchTo("ElitePassLayer", true);
        // Works on the open elite list, so it has to follow the switch that opens it.
        mainscreen::featureScreens().elitePassUpdateLayer(chapter);
    } else {
        showLockedTip(UNLOCK_ELITE);
    }
}

// The first rank page asked for, then the Red Cliff scene.
void GDController::openRedBattle() {
    if (!unlockedWithNotice(UNLOCK_DAV_OZEDI)) {
        return;
    }
    stReqChibiRankInfo request;
    // Clears every byte of the packet before it is sent, the command head included. That also
    // wipes the numbers and defaults set at construction, so the command, the parameter and both
    // fields must be filled in after this line.
    std::memset(static_cast<void*>(&request), 0, sizeof(request));
    request.byCmd = stReqChibiRankInfo::CMD;
    request.byParam = stReqChibiRankInfo::PARA;
    request.start = 1;
    request.count = 20;
    CmdHandler::instance()->sendcmd(&request, sizeof(request));
    // The scene is entered without waiting for the reply to the request.
    if (TopUILayer* top = getTopUILayer()) {
        top->enterRedBattleScene();
    }
}

// The equipment list on its combining tab.
void GDController::openEquipmentToCombine() {
    if (!unlockedWithNotice(UNLOCK_EQUIPMENT)) {
        return;
    }
    switchTo("EquipmentPanel", false);
    mainscreen::itemScreens().equipmentShowCombining();
}

// The arena shop on its first tab, entered from a feature link.
void GDController::openArenaShop() {
    // This route makes no unlock test of its own, unlike the arena case in turnToPanel. The shop's
    // tab is set after the switch, and the entrance flag is cleared last.
    switchTo("NewPvpShopPanel", false);
    mainscreen::itemScreens().pvpShopEnter(2, 7, 0, true);
    gamedata::instance()->setOpenShopEntrance(false);
}

void GDController::openSoloBattle() {
    if (unlocked(UNLOCK_SOLO_RIDE)) {
        switchTo("SoloBattleLayer", false);
        mainscreen::featureScreens().soloBattleSetEnterType(1);
        // Set only on the unlocked path, so a refused attempt leaves the earlier pass panel name
        // in place.
        gamedata::instance()->setPassPanelName("SoloBattleLayer");
    } else {
        showLockedTip(UNLOCK_SOLO_RIDE);
    }
}

// The new equipment list on its first row.
void GDController::openNewEquipList() {
    switchTo("NewEquipList", false);
    mainscreen::itemScreens().newEquipListShowFirstRow(2);
}

// Ids without a case do nothing. Cases that call the frame directly test it for null themselves,
// while those that go through switchTo rely on the test there. A new feature that can be locked
// needs switchWhenUnlocked or a helper that asks the unlock state, since a bare switchTo does not.
void GDController::turnToPanel(int id) {
    GameMainUi* frame = mainFrame();
    switch (id) {
        case kCopyMain:
            if (frame != nullptr) {
                frame->mainUISwitchToWithName("CopyMainFun", true);
                frame->setCityMode(false);
            }
            break;
        case kGacha:
            switchTo("GachaPanel", false);
            break;
        case kEvolution:
            switchTo("MonEvoStartPanel", false);
            break;
        case kHandBook:
            switchTo("HandBookMainPanel", false);
            break;
        case kDevelopment:
            switchTo("MonDeveStartPanel", false);
            break;
        case kElitePass:
            openElitePass();
            break;
        case kArena:
            switchWhenUnlocked(UNLOCK_ARENA, "PvpMain", false);
            break;
        case kRecharge:
            switchWhenUnlocked(UNLOCK_RECHARGE, "Recharge", false);
            break;
        case kHome:
            if (frame != nullptr) {
                frame->switchToHero();
            }
            break;
        case kRob:
            if (frame != nullptr) {
                frame->switchToRob();
            }
            break;
        case kEatBuns:
            switchTo("EatBunsLayer", true);
            break;
        case kBuyStrength:
            if (frame != nullptr) {
                frame->clickBuyStrength(nullptr);
            }
            break;
        case kMoneyTree:
            mainscreen::itemScreens().addMoneyTreeToTaskPanel();
            break;
        case kRedBattle:
            openRedBattle();
            break;
        case kEquipment:
            openEquipmentToCombine();
            break;
        case kArtifactsCombine:
            switchTo("ArtifactsCombine", true);
            break;
        case kCityBuilding3:
            if (frame != nullptr) {
                frame->switchToHero();
            }
            // Looked up after the switch, so a city panel that the switch brings up is found too.
            // The touch is then passed on as if building 3 had been pressed.
            if (GameCity* city = ZovGuiManager::getPanel<GameCity>()) {
                city->ExtSpriteTouched(3);
            }
            break;
        case kArenaShop:
            openArenaShop();
            break;
        case kSoloBattle:
            openSoloBattle();
            break;
        case kNewEquipList:
            openNewEquipList();
            break;
        case kHeroEvent:
            if (Panel* panel = GuiManager::instance()->getOrCreatePanel("GetZhaoYunView")) {
                centre(panel);
                GuiManager::instance()->pushPanel(panel, false, nullptr);
            }
            break;
        case kUnitFight:
            if (frame != nullptr) {
                frame->switchToUnitFight();
            }
            break;
        default:
            break;
    }
}

void GDController::setCCControlButtonTime(float seconds) {
    engine::ControlButton::setCCControlButtonTime(seconds);
}

void GDController::showLuaLog(const char* text) {
    // The text is an argument and not the format, so percent signs in it are printed as they are;
    // null is logged as an empty text.
    engine::EngineLog::log("LuaLog:%s", text != nullptr ? text : "");
}

// --- player queries -------------------------------------------------------------

int GDController::getPlayerLevel() {
    SceneMainCharacter* player = getMainCharacter();
    return player != nullptr ? static_cast<int>(player->getUserLevel()) : 0;
}

const char* GDController::getUserName() {
    const Cmd::CharacterMainData* main = getMainData();
    // The name is a fixed-size field that may fill all its bytes with no terminator, so strnlen
    // bounds the read. Without main data the result is an empty string, not null.
    _text =
        main != nullptr ? std::string(main->name, strnlen(main->name, sizeof(main->name))) : std::string();
    return _text.c_str();
}

int GDController::getItemNum(int itemId) {
    return mainscreen::playerQueries().checkItemNum(itemId);
}

bool GDController::isMissionReward() {
    return mainscreen::playerQueries().hasFinishedTargetTask();
}

bool GDController::isHeroSoulEnough() {
    return mainscreen::playerQueries().haveEnoughHeroSoul();
}

int GDController::GetServerSecondTime() {
    return static_cast<int>(GameTime::instance()->GetServerSecondTime());
}

// A card id of 0 means that no card was found for the base id, and the level is then reported as
// 0.
int GDController::checkHeroCardLevel(int baseId) {
    const uint64_t card = mainscreen::playerQueries().cardIdByBaseId(baseId);
    return card == 0 ? 0 : mainscreen::playerQueries().cardLevel(card);
}

// Returns -1 for a position above 5, before any lookup, and for a base id without a card;
// otherwise the result is the card's own status for that position.
int GDController::checkHeroCardState(int baseId, int position) {
    if (position > 5) {
        return -1;
    }
    const uint64_t card = mainscreen::playerQueries().cardIdByBaseId(baseId);
    return card == 0 ? -1 : mainscreen::playerQueries().xzbStatus(card, position);
}

// Finds which of the team's first four places holds the card. With base ids 101, 150, 205 and 310,
// asking for 205 returns 2.
int GDController::checkHeroCardTeamPos(int team, int baseId) {
    const std::vector<uint64_t> cards = mainscreen::playerQueries().teamCardIds(team);
    // The loop reads indexes 0 to 3, so a shorter list is refused as a whole, even if the card is
    // in it.
    if (cards.size() <= 3) {
        return -1;
    }
    for (int position = 0; position <= 3; ++position) {
        const int cardBase = mainscreen::playerQueries().cardBaseId(cards[static_cast<size_t>(position)]);
        // A negative base id marks a place without a usable card; the first test keeps it from
        // matching a negative argument.
        if (cardBase >= 0 && cardBase == baseId) {
            return position;
        }
    }
    return -1;
}
