/*
 * Runs the daily missions' popups: two refresh confirmations, the instant finish of one mission,
 * and the notice of what a claimed mission gave. The layout binds labels and button handlers by
 * name, entering the scene fills the price labels, and a button's tag or selector then leads to a
 * confirm step. That step reads prices, gems and cards afresh instead of trusting the labels,
 * sends a request or shows the gem shortage hint, and removes the popup. The notice sends nothing:
 * its numbers are handed to it and its button just closes it.
 */
#include "MissionDailyPopups.h"

#include "CmdHandler.h"
#include "GuiManager.h"
#include "Package.h"
#include "SceneMainCharacter.h"
#include "TableCatalogue.h"
#include "TaskManager.h"
#include "TopUILayerBase.h"
#include "UiServices.h"
#include "daily_mission_settings.pb.h"
#include "engine/labels/LabelTTF.h"
#include "engine/ui/UiHandlers.h"
#include "massive.pb.h"
#include "mission_data.pb.h"
#include "newmassive.pb.h"

namespace {

// Button tags as the layouts must carry them. The vitality notice reuses the cancel tag for its
// only action.
constexpr int kCancel = 1;
constexpr int kConfirm = 2;

// Labels stay null until the layout binds them, so a missing one is skipped instead of crashing.
// The int64_t parameter takes both int gem counts and uint32_t prices without changing their
// value.
void setNumber(engine::LabelTTF* label, int64_t value) {
    if (label != nullptr) {
        label->setString(std::to_string(value));
    }
}

// Without a main character the count is 0, so every price above 0 then reads as a shortage and no
// gem request goes out.
int gems() {
    return SceneMainCharacter::exists() ? static_cast<int>(SceneMainCharacter::instance()->getUserGold()) : 0;
}

// A sender that is null or not a node yields 0, which matches neither button tag, so the callbacks
// ignore it.
int tagOf(engine::Ref* sender) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    return node != nullptr ? node->getTag() : 0;
}

// The enum's number is the request's type: 0 gems, 1 card, 2 free. ShortOfGems is -1 and would
// turn into 4294967295 here, so callers must handle it before sending.
void sendRefresh(mission_daily::RefreshChoice type) {
    massive::RefreshDailyMission request;
    request.set_type(static_cast<uint32_t>(type));
    CmdHandler::instance()->send_protomsg(request);
}

}  // namespace

namespace mission_daily {

// Holding a card settles it before the price is looked at: price 50 with 0 gems and 1 card gives
// Card. Without cards an exact match is enough, so price 50 with 50 gems gives Gems and 49 gems
// gives ShortOfGems.
RefreshChoice choosePaidRefresh(int price, int gems, uint32_t cards) {
    if (cards != 0) {
        return RefreshChoice::Card;
    }
    return price > gems ? RefreshChoice::ShortOfGems : RefreshChoice::Gems;
}

// The scale jumps at the top: 60 gives 40 percent, 119 gives about 79.3, and 120 or more gives
// 100. The float cast comes before the division, which keeps the fraction.
float vitalityPercent(int vitality) {
    return vitality >= 120 ? 100.0f : static_cast<float>(vitality) * 100.0f / 150.0f;
}

int refreshPrice() {
    return static_cast<int>(tbx::daily_mission_settings(2).set_value());
}

uint32_t refreshCardId() {
    return tbx::daily_mission_settings(3).set_value();
}

}  // namespace mission_daily

// --- the paid refresh ------------------------------------------------------------

MissionDailyReflashCash::MissionDailyReflashCash()
    : _members{"MissionDailyPopups.cpp",
               {
                   ZOV_MEMBER("m_pCashNum", _cashNum),
                   ZOV_MEMBER("m_pOwnCashNum", _ownCashNum),
                   ZOV_MEMBER("m_pCardNum", _cardNum),
                   ZOV_MEMBER("m_pOwnCardNum", _ownCardNum),
               }} {}

// Names that this panel's binding does not take, and members meant for another target, go on to
// the base class.
bool MissionDailyReflashCash::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                        engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler MissionDailyReflashCash::onResolveCCBCCControlSelector(
    engine::Ref* target, const std::string& selectorName) {
    if (target == this && selectorName == "buttonCallback") {
        return engine::controlHandler(this, &MissionDailyReflashCash::buttonCallback);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

// The lock taken here is given back in onExit, so the two must stay paired. The numbers are read
// on each entry, since gems and cards can change between showings.
void MissionDailyReflashCash::onEnter() {
    CCBIPanel::onEnter();
    setEventLockMode(engine::Node::EVENT_LOCK_ALL);
    refreshView();
}

void MissionDailyReflashCash::onExit() {
    setEventLockMode(engine::Node::EVENT_LOCK_NORMAL);
    CCBIPanel::onExit();
}

// The card cost is fixed at 1, while the gem price comes from the settings table. These labels are
// display only; confirm reads the same sources again.
void MissionDailyReflashCash::refreshView() {
    setNumber(_cashNum, mission_daily::refreshPrice());
    setNumber(_cardNum, 1);
    setNumber(_ownCashNum, gems());
    setNumber(_ownCardNum, Package::instance()->checkItemNum(mission_daily::refreshCardId()));
}

void MissionDailyReflashCash::buttonCallback(engine::Ref* sender, unsigned /*event*/) {
    switch (tagOf(sender)) {
        case kCancel:
            removeFromParent();
            break;
        case kConfirm:
            confirm();
            break;
        default:
            break;
    }
}

// Decides from the current stock, not from the labels, so gems or cards spent while the popup was
// open are taken into account.
void MissionDailyReflashCash::confirm() {
    const uint32_t cards = Package::instance()->checkItemNum(mission_daily::refreshCardId());
    const mission_daily::RefreshChoice choice =
        mission_daily::choosePaidRefresh(mission_daily::refreshPrice(), gems(), cards);
    // This branch must return before sendRefresh, because the shortage value is no valid request
    // type. The popup closes even when no hint or top layer is available.
    if (choice == mission_daily::RefreshChoice::ShortOfGems) {
        Panel* hint = GuiManager::instance()->getServices()->createGemsHint();
        if (engine::Node* top = GuiManager::instance()->getTopUILayer(); hint != nullptr && top != nullptr) {
            top->addChild(hint);
        }
        removeFromParent();
        return;
    }
    sendRefresh(choice);
    // Removal may release this panel, so nothing after it may touch a member; the overlay is
    // reached through the GuiManager singleton.
    removeFromParent();
    GuiManager::instance()->addLoadingPanel(false);
}

// --- the free refresh ------------------------------------------------------------

engine::ControlHandler MissionDailyReflashFree::onResolveCCBCCControlSelector(
    engine::Ref* target, const std::string& selectorName) {
    if (target == this && selectorName == "buttonCallback") {
        return engine::controlHandler(this, &MissionDailyReflashFree::buttonCallback);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

void MissionDailyReflashFree::onEnter() {
    CCBIPanel::onEnter();
    setEventLockMode(engine::Node::EVENT_LOCK_ALL);
}

// Undoes the lock from onEnter while the panel is still entered, before the base class handles the
// exit.
void MissionDailyReflashFree::onExit() {
    setEventLockMode(engine::Node::EVENT_LOCK_NORMAL);
    CCBIPanel::onExit();
}

void MissionDailyReflashFree::buttonCallback(engine::Ref* sender, unsigned /*event*/) {
    switch (tagOf(sender)) {
        case kCancel:
            removeFromParent();
            break;
        case kConfirm:
            confirm();
            break;
        default:
            break;
    }
}

void MissionDailyReflashFree::confirm() {
    // The server checks the free count; no overlay waits for this one.
    sendRefresh(mission_daily::RefreshChoice::Free);
    removeFromParent();
}

// --- the instant finish ----------------------------------------------------------

MissionGoldFinishPanel::MissionGoldFinishPanel()
    : _members{"MissionDailyPopups.cpp", {ZOV_MEMBER("costNum", _costNum)}} {}

bool MissionGoldFinishPanel::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                       engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler MissionGoldFinishPanel::onResolveCCBCCControlSelector(
    engine::Ref* target, const std::string& selectorName) {
    if (target == this && selectorName == "clickCancel") {
        return engine::controlHandler(this, &MissionGoldFinishPanel::clickCancel);
    }
    if (target == this && selectorName == "clickSure") {
        return engine::controlHandler(this, &MissionGoldFinishPanel::clickSure);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

// The task id must be set before the panel enters the scene; a later setTaskId needs its own
// refreshView to update the price.
void MissionGoldFinishPanel::onEnter() {
    CCBIPanel::onEnter();
    refreshView();
}

// If the store no longer has the task, the label keeps its earlier text. The price hangs on the
// mission's base id, not on the task id.
void MissionGoldFinishPanel::refreshView() {
    if (const Task* task = TaskManager::instance()->getTaskById(_taskId)) {
        setNumber(_costNum, tbx::mission_data(task->getMissonBaseId()).price());
    }
}

std::string MissionGoldFinishPanel::costText() const {
    return _costNum != nullptr ? _costNum->getString() : std::string();
}

// Looks up the task and its price again, since both may have changed since the popup opened. A
// price equal to the gems held passes.
void MissionGoldFinishPanel::sure() {
    const Task* task = TaskManager::instance()->getTaskById(_taskId);
    if (task == nullptr) {
        return;  // the mission went meanwhile: the popup stays for its cancel
    }
    const int price = static_cast<int>(tbx::mission_data(task->getMissonBaseId()).price());
    if (price > gems()) {
        Panel* hint = GuiManager::instance()->getServices()->createGemsHint();
        if (engine::Node* top = GuiManager::instance()->getTopUILayer(); hint != nullptr && top != nullptr) {
            const engine::Size& room = top->getContentSize();
            const engine::Size& own = hint->getContentSize();
            // Centres the hint by placing its lower left corner: a 400 by 300 hint in a 960 by 640
            // layer goes to (280, 170).
            hint->setPosition((room.width - own.width) / 2, (room.height - own.height) / 2);
            top->addChild(hint);
        }
        removeFromParent();
        return;
    }
    newmassive::FinishMission request;
    // The request names this one task by its store id, whereas the price above was found through
    // the base id.
    request.set_mission_id(_taskId);
    CmdHandler::instance()->send_protomsg(request);
    removeFromParent();
}

// --- the vitality a mission gave ---------------------------------------------------

MissionDailyHuoYue::MissionDailyHuoYue()
    : _members{"MissionDailyPopups.cpp", {ZOV_MEMBER("m_pTitleLabel", _title)}} {}

bool MissionDailyHuoYue::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                   engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler MissionDailyHuoYue::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                         const std::string& selectorName) {
    if (target == this && selectorName == "buttonCallback") {
        return engine::controlHandler(this, &MissionDailyHuoYue::buttonCallback);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

// With 10 vitality and 200 experience the title reads "您获得了10点活跃度、200点经验值". Before the label is
// bound this does nothing, and the numbers wait for the next call.
void MissionDailyHuoYue::refreshView() {
    if (_title != nullptr) {
        _title->setString("您获得了" + std::to_string(_huoYueNum) + "点活跃度、" + std::to_string(_expNum) +
                          "点经验值");
    }
}

// Stores both numbers before redrawing, so the title never mixes old and new. The plain setters
// only store and leave the title as it was.
void MissionDailyHuoYue::updatebaseInfo(int vitality, int experience) {
    _huoYueNum = vitality;
    _expNum = experience;
    refreshView();
}

std::string MissionDailyHuoYue::titleText() const {
    return _title != nullptr ? _title->getString() : std::string();
}

// Only the cancel tag acts; other tags, the confirm tag included, leave the notice open.
void MissionDailyHuoYue::buttonCallback(engine::Ref* sender, unsigned /*event*/) {
    if (tagOf(sender) == kCancel) {
        removeFromParent();
    }
}
