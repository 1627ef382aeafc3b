/*
 * Answers the questions of the network session, the game data, the card store and the bond store
 * by passing them to the singletons that hold the state, and shows toasts and popups on their
 * behalf. One static ShellListener serves them all: the two install functions hand out the same
 * object through its different base classes. connectStoreSignals works in the other direction,
 * tying signals raised by the stores to the popups, reminders, sounds and toasts that respond.
 * Apart from that listener and the list of live connections, no state is kept here.
 */
#include "ShellListener.h"

#include <vector>

#include "Audiomanager.h"
#include "BattleControl.h"
#include "CCNotificationManager.h"
#include "CardItemQueries.h"
#include "EnterGameLayer.h"
#include "GameScene.h"
#include "GiftPanels.h"
#include "GuiManager.h"
#include "HeroInfoPanel.h"
#include "LuaHandleMsg.h"
#include "MakeMoneyTreePanel.h"
#include "MovraThirdPlatform.h"
#include "NewEquipManager.h"
#include "QuitGameLayer.h"
#include "Recharge.h"
#include "RelationData.h"
#include "SceneMainCharacter.h"
#include "SessionLog.h"
#include "TaskManager.h"
#include "TaskPanels.h"
#include "TopUILayer.h"
#include "VipLevelUpPanel.h"
#include "ZovGuiManager.h"
#include "ZovScene.h"
#include "core.h"
#include "gameconfig.h"
#include "gamedata.h"
#include "notifymanager.h"
#include "userLogoManager.h"

namespace app {

net::LoginData ShellListener::loginData() {
    return userLogoManager::instance()->publishedLoginData();
}
bool ShellListener::getInNet() {
    // The setting is a number and not a flag, so any value but 0 counts as true: both 1 and 2 give
    // true.
    return gameconfig::instance()->getInNet() != 0;
}
std::string ShellListener::getuuid() {
    return gameconfig::instance()->getuuid();
}
int ShellListener::getzone() {
    // Takes the cached zone, in line with the header's rule on published copies, whereas
    // ShellMainServices::zoneId goes through getzone().
    return gameconfig::instance()->cachedZone();
}
bool ShellListener::isWifiConnect() {
    return core::is_wifiConnect();
}
std::string ShellListener::telecomOperator() {
    return core::GetTelComOper();
}
std::string ShellListener::showClientVersion() {
    return core::getShowClientVersion();
}

bool ShellListener::getIsGameRun() {
    return gameconfig::instance()->getIsGameRun();
}
void ShellListener::setIsGameRun(bool run) {
    gameconfig::instance()->setIsGameRun(run);
}
int ShellListener::getIsMaintenance() {
    return gameconfig::instance()->getIsMaintenance();
}
void ShellListener::setIsMaintenance(int on) {
    gameconfig::instance()->setIsMaintenance(on);
}
unsigned ShellListener::getForceUpdate() {
    return gameconfig::instance()->getForceUpdate();
}
void ShellListener::setForceUpdate(unsigned value) {
    gameconfig::instance()->setForceUpdate(value);
}

void ShellListener::showmsg(const char* text, int type, float delay) {
    // The type is cast unchecked, so callers must pass a number that eNotifyType defines.
    notifymanager::instance()->showmsg(text, notifymanager::eNotifyType(type), delay);
}

void ShellListener::showMsgErrorCode(int code, int type) {
    notifymanager::instance()->showMsgErrorCode(code, nullptr, notifymanager::eNotifyType(type), 0.0f);
}

// True means that the hero panel is open, not that a tree was added: it is also returned when the
// tree is already there or could not be created. False means that there was no hero panel to put
// it on.
bool ShellListener::offerMoneyTree() {
    constexpr int kMoneyTreeTag = 77771;
    constexpr int kMoneyTreeZ = 100;
    HeroInfoPanel* hero = ZovGuiManager::getPanel<HeroInfoPanel>();
    if (hero == nullptr) {
        return false;
    }
    // The tag is how a later call finds the tree again, so repeated offers leave a single one. No
    // other child of the hero panel may use this number.
    if (hero->getChildByTag(kMoneyTreeTag) == nullptr) {
        Panel* tree = GuiManager::instance()->createPanel(MakeMoneyTreePanel::msClassTypeName, false);
        // A tree that already has a parent stays where it is, for instance on the task panel,
        // where addMoneyTreeToTaskPanel puts it. That method, by contrast, detaches the tree and
        // takes it over.
        if (tree != nullptr && tree->getParent() == nullptr) {
            const engine::Size& room = hero->getContentSize();
            const engine::Size& own = tree->getContentSize();
            tree->setPosition((room.width - own.width) * 0.5f, (room.height - own.height) * 0.5f);
            hero->addChild(tree, kMoneyTreeZ, kMoneyTreeTag);
        }
    }
    return true;
}
void ShellListener::showQuitGameLayer(int type) {
    QuitGameLayer::showQuitGameLayer(type);
}
void ShellListener::platformLogin(int kind) {
    MovraThirdPlatform::loginWithId(kind);
}
bool ShellListener::isLoginScreenOpen() {
    return EnterGameLayer::isOpen();
}
void ShellListener::reloadLogin() {
    EnterGameLayer::reloadLogin();
}
void ShellListener::waitTurnToLogoScene() {
    EnterGameLayer::waitTurnToLogoScene();
}

void ShellListener::setIsShowReLogin(bool show) {
    GuiManager::instance()->setIsShowReLogin(show);
}
void ShellListener::setIsLoginMsg(bool on) {
    GuiManager::instance()->setIsLoginMsg(on);
}
void ShellListener::addLoadingPanel(bool restart) {
    GuiManager::instance()->addLoadingPanel(restart);
}
void ShellListener::removeLoadingPanel(bool flag) {
    GuiManager::instance()->removeLoadingPanel(flag);
}
void ShellListener::reConnectToFlserver() {
    GuiManager::instance()->reConnectToFlserver();
}
void ShellListener::showLoadingConnect(int kind) {
    GuiManager::instance()->showLoadingConnect(kind);
}

std::string ShellListener::currentSceneName() {
    return GuiManager::instance()->getCurSceneName();
}
void ShellListener::runScriptEvent(int kind) {
    LuaHandleMsg::executeLuaScript(kind);
}
void ShellListener::showLockedTips(int level, unsigned int stageId) {
    GuiManager::instance()->setLockedTips(level, stageId);
}

// Ids are appended to the caller's list, which is not cleared first. False means that no battle
// scene exists and the list is untouched; true with nothing added means that the side has no
// bonds.
bool ShellListener::getBattleRelationIds(bool playerSide, std::vector<uint32_t>& relationIds) const {
    // exists() is asked first, so instance() is reached only when there is a controller.
    const GameScene* scene = BattleControl::exists() ? BattleControl::instance()->getGameScene() : nullptr;
    if (scene == nullptr) {
        return false;
    }
    // The lists the battle kept when its set-up finished.
    const std::vector<RelationEffect>& effects =
        playerSide ? scene->playerRelationEffects() : scene->enemyRelationEffects();
    for (const RelationEffect& effect : effects) {
        // Only the id is kept and repeats are not filtered: effects with the ids 12, 12 and 30 add
        // three entries.
        relationIds.push_back(effect.relationId);
    }
    return true;
}

void ShellListener::getRelationEffect(const std::vector<card::CardBaseInfo>& cards,
                                      const std::vector<card::CardBaseInfo>& assistCards,
                                      std::vector<RelationEffect>& effects) {
    getRelationData()->getRelationEffect(cards, assistCards, effects);
}

ShellListener& shellListener() {
    // Built on the first call, so the install functions may run in either order, and the pointers
    // they hand out stay valid until the program exits.
    static ShellListener listener;
    return listener;
}

void installSessionListener() {
    net::setSessionListener(&shellListener());
}

// The same object goes to four of these setters, converted to a different base class each time;
// only the card queries come from a separate object.
void installGameDataListener() {
    setGameDataListener(&shellListener());
    setCardStoreListener(&shellListener());
    setRelationBattleQueries(&shellListener());
    item::setCardQueries(&cardItemQueries());
    BattleBonds::setCurrent(&shellListener());
}

namespace {
void raise(const LocalReminder& reminder) {
    CCNotificationManager* notices = CCNotificationManager::getNotificationManager();
    // A dated reminder is scheduled by its date, hour and minute, any other by its delay alone.
    // The id is passed on either way.
    if (reminder.dated()) {
        notices->pushMessage(reminder.text, reminder.date, reminder.hour, reminder.minute, reminder.id, true);
    } else {
        notices->notification(reminder.text, reminder.delay, 0, reminder.id, true);
    }
}

// The first top-up gift: over the open top-up panel (whose tiers redraw on the
// same signal), or pushed over the current scene; built by the registry, never
// shown by it.
void showFirstConsumeGift() {
    ZovGuiManager* gui = ZovGuiManager::registry();
    auto* gift =
        dynamic_cast<GainFirstConsumeReward*>(gui->createPanel(GainFirstConsumeReward::msClassTypeName));
    // A null here covers both a panel that was not created and one of another type; the signal is
    // then dropped.
    if (gift == nullptr) {
        return;
    }
    const float height = gift->getContentSize().height;
    if (auto* recharge = ZovGuiManager::getPanel<Recharge>()) {
        // Only the height is centred, x stays 0: a gift 400 high on a panel 960 high sits at y =
        // 280.
        gift->setPosition(0.0f, (recharge->getContentSize().height - height) * 0.5f);
        // The signal can come again while the gift is already on this panel; then only its
        // position is renewed. Otherwise it must leave its old parent before it can be added here.
        if (gift->getParent() != recharge) {
            gift->removeFromParent();
            recharge->addChild(gift);
        }
        return;
    }
    GuiManager* screens = GuiManager::instance();
    const ZovScene* scene = screens->getSceen(screens->getCurSceneName());
    // A missing scene is tolerated: the room counts as 0 and the gift is still pushed.
    const float room = scene != nullptr ? scene->getContentSize().height : 0.0f;
    gift->setPosition(0.0f, (room - height) * 0.5f);
    gui->pushPanel(gift, false, nullptr);
}
}  // namespace

void connectStoreSignals() {
    // The list is static because the connections must outlast this call. It is emptied before
    // anything is connected, or a second call would leave two handlers on each signal and show
    // every popup twice.
    static std::vector<Zov::Connection> connections;
    connections.clear();
    SceneMainCharacter::Signals& player = SceneMainCharacter::signals();
    // The lambdas in this function capture nothing and look up their targets when the signal
    // fires, so no handler can hold on to a screen that has since closed.
    connections.push_back(
        player.vipLevelUpWanted.connect([](int level) { VipLevelUpPanel::showFor(level); }));
    connections.push_back(player.noRewardViewWanted.connect([] { TopUILayer::ShowNoRewardView(); }));
    connections.push_back(player.reminderWanted.connect(raise));
    connections.push_back(gamedata::reminderWanted().connect(raise));
    connections.push_back(gamedata::firstConsumeGiftWanted().connect(showFirstConsumeGift));
    // A finished task's sound and a changed progress's tip, for the whole run.
    connections.push_back(TaskManager::signals().soundWanted.connect(
        [](int soundId) { Audiomanager::instance()->playSound(soundId, false); }));
    connections.push_back(TaskManager::signals().progressTipWanted.connect(
        [](uint64_t missionId) { TaskTips::showFor(missionId); }));
    connections.push_back(NewEquipManager::signals().refused.connect([](int code) {
        notifymanager::instance()->showMsgErrorCode(code, nullptr, notifymanager::Notify2, 0.0f);
    }));
}

}  // namespace app
