/*
 * Drives the recruit screens: a list with three ways to draw, a question before paid draws, hints
 * for a full bag or too little money, a tabbed host panel, and the result screen. A press on the
 * list is checked against connection, game state and unlocks, then either sends a RecruitReq at
 * once or opens the question, which sends it on confirmation. The kind pressed last is kept on the
 * list, and the result screen reads it to show the cost and to offer another draw. The host embeds
 * the list as one tab and shares a single grid view between the chip and shop tabs, with the
 * selected tab kept in the panel history and the sell marks in Package. Two locks guard
 * recruiting, the top layer's event lock and the list's own click lock, and an accepted draw
 * releases both on a delay. Layout names and button selectors are bound by string, so they have to
 * match the layout files exactly.
 */
#include "GachaPanels.h"

#include <algorithm>
#include <cstdio>

#include "CardInfoLayer.h"
#include "CastleWarData.h"
#include "CmdHandler.h"
#include "ExchangeCell.h"
#include "GameMainUi.h"
#include "GameState.h"
#include "GuiManager.h"
#include "HandBookData.h"
#include "LabelDrawing.h"
#include "LuaHandleMsg.h"
#include "MainServices.h"
#include "MakeMoneyTreeTips.h"
#include "NewCardData.h"
#include "NewPvpShopCell.h"
#include "Package.h"
#include "PanelCacheData.h"
#include "PvpHintLayer.h"
#include "PvpItemBuy.h"
#include "PvpShopManager.h"
#include "Recharge.h"
#include "SceneMainCharacter.h"
#include "SellChipTip.h"
#include "ShareGacha10.h"
#include "ShopDrawing.h"
#include "ShopRows.h"
#include "ShowFrame.h"
#include "TableCatalogue.h"
#include "TaskManager.h"
#include "TaskPanels.h"
#include "TopUILayer.h"
#include "TopUILayerBase.h"
#include "Trace.h"
#include "UnLockFunType.h"
#include "ZovGuiManager.h"
#include "engine/core/NotificationCenter.h"
#include "engine/director/Scheduler.h"
#include "engine/lua/LuaEngine.h"
#include "engine/sprites/Sprite.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/UiHandlers.h"
#include "gachadata.pb.h"
#include "gachatype.pb.h"
#include "gamedata.h"
#include "itemlistdata.pb.h"
#include "message.pb.h"
#include "notifymanager.h"
#include "unithandbook.pb.h"
#include "zObject.h"

namespace {

// Seconds the click lock lasts after a draw sent straight from the list; the confirmed path uses
// the longer value below.
constexpr float kDirectUnlock = 0.5f;
constexpr float kConfirmedUnlock = 1.0f;
constexpr const char* kUnlockKey = "gachaList.unlock";
// These two values travel in the request's reqtype field and say what pays for the draw, so they
// have to agree with what the server expects.
constexpr uint32_t kPayTokens = 3;
constexpr uint32_t kPayGems = 2;
constexpr int kClearActivityEvent = 66;  // the scripts' "clear activity"
constexpr float kBagDialogX = 320.0f;
constexpr int kBagDialogZ = 50;
constexpr int kChargeCloseZ = 101;
constexpr int kCardInfoZ = 105;
constexpr int kBuyZ = 11;
constexpr int kLimitZ = 100;
constexpr int kCardOkEvent = 15;     // the scripts' "card OK"
constexpr int kNoSharePlatform = 3;  // signed in off the publisher's two apps
constexpr const char* kShareOk = "GAME_SHARE_OK";
constexpr uint32_t kRecruitHeroEntry = 1;
constexpr uint32_t kRecruitItemEntry = 2;
constexpr int kFirstSlotTag = 11;  // the icon slots 11 to 21 of the layout

engine::Node* topNode() {
    return GuiManager::instance()->getTopUILayer();
}

// Sets the event lock on the top layer, and does nothing when there is no top layer yet. Whoever
// raises EVENT_LOCK_ALL has to make sure that some path brings it back to EVENT_LOCK_NORMAL.
void setTopLock(uint32_t mode) {
    if (TopUILayerBase* top = GuiManager::instance()->getTopUILayer()) {
        top->setEventLockMode(mode);
    }
}

std::string number(long long value) {
    char text[32];
    std::snprintf(text, sizeof(text), "%lld", value);
    return text;
}

// What the player can afford at `cost` each; a free row affords nothing
// rather than dividing by zero.
uint32_t affordable(uint32_t held, uint32_t cost) {
    // Integer division drops the remainder: 7 held at a cost of 3 gives 2 draws, and 2 held gives
    // 0.
    return cost == 0 ? 0 : held / cost;
}

// Maps a list button to the unlock that gates it. The default branch stands for the eleven-draw
// kind, because buttonCallback has already turned away tags that are none of the three.
UnLockFunType kindFunction(int kind) {
    switch (kind) {
        case GachaList::kYuxiKind:
            return UNLOCK_RECRUIT_FIRST;
        case GachaList::kSingleKind:
            return UNLOCK_RECRUIT_SECOND;
        default:
            return UNLOCK_RECRUIT_THIRD;
    }
}

// Without a main character this counts as locked, so screens opened before the character exists
// show locks instead of failing.
bool unlocked(UnLockFunType id) {
    SceneMainCharacter* player = getMainCharacter();
    return player != nullptr && player->funIsUnlock(id);
}

}  // namespace

// Pairs each layout variable name with the field it fills. A name missing here goes on to the base
// class and the field is not set by this table, which is why the code below tests its nodes for
// null or goes through the ui helpers.
GachaList::GachaList()
    : _members{"GachaPanels.cpp",
               {
                   ZOV_MEMBER("gachaNum1", _gachaNum1),
                   ZOV_MEMBER("gachaNum2", _gachaNum2),
                   ZOV_MEMBER("gachaNum3", _gachaNum3),
                   ZOV_MEMBER("costLabel1", _costLabel1),
                   ZOV_MEMBER("costLabel2", _costLabel2),
                   ZOV_MEMBER("costLabel3", _costLabel3),
                   ZOV_MEMBER("gachaNumFrame1", _gachaNumFrame1),
                   ZOV_MEMBER("gachaNumFrame2", _gachaNumFrame2),
                   ZOV_MEMBER("timeLeftLabel", _timeLeftLabel),
                   ZOV_MEMBER("timeCatLabel", _timeCatLabel),
                   ZOV_MEMBER("YuXiLock", _yuxiLock),
                   ZOV_MEMBER("YiLianLock", _yilianLock),
                   ZOV_MEMBER("ShiyiLock", _shiyiLock),
                   ZOV_MEMBER("labelLayer1", _labelLayer1),
                   ZOV_MEMBER("labelLayer2", _labelLayer2),
                   ZOV_MEMBER("labelLayerNum", _labelLayerNum),
                   ZOV_MEMBER("m_pPurpleLayer", _purpleLayer),
                   ZOV_MEMBER("m_pOrangeLayer", _orangeLayer),
               }} {}

// The table is tried first, and only for variables owned by this panel; whatever it does not know
// is left to CCBIPanel.
bool GachaList::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                          engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler GachaList::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                const std::string& selectorName) {
    if (target == this && selectorName == "buttonCallback") {
        return engine::controlHandler(this, &GachaList::buttonCallback);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

// The signal handler captures this, so the connection may live only while the panel is on stage;
// onExit cuts it. The view is drawn at once from local data, without waiting for an answer to the
// time request.
void GachaList::onEnter() {
    CCBIPanel::onEnter();
    _recruit = SceneMainCharacter::signals().recruitChanged.connect([this] { refreshView(); });
    getTimeFromServer();
    refreshView();
}

void GachaList::onExit() {
    _recruit.disconnect();
    CCBIPanel::onExit();
}

// Works in passes whose order matters: first costs and counts by what the player holds, then the
// unlock checks, which hide again whatever a locked kind must not show. Swapping them would put
// counts on locked buttons.
void GachaList::refreshView() {
    SceneMainCharacter* player = getMainCharacter();
    const uint32_t tokens = player != nullptr ? player->getUserRecruitNum() : 0;
    const uint32_t gems = player != nullptr ? player->getUserGold() : 0;
    const uint32_t c1 = tbx::gachatype(kYuxiKind).itemamount();
    const uint32_t c2 = tbx::gachatype(kSingleKind).itemamount();
    const uint32_t c3 = tbx::gachatype(kElevenKind).itemamount();

    ui::setText(_costLabel1, number(c1));
    // The first kind is paid in tokens. With none affordable, both the number and its frame
    // disappear rather than showing a zero.
    const uint32_t seals = affordable(tokens, c1);
    ui::setText(_gachaNum1, number(seals));
    ui::setShown(_gachaNumFrame1, seals != 0);
    ui::setShown(_gachaNum1, seals != 0);

    ui::setText(_costLabel2, number(c2));
    ui::setShown(_gachaNumFrame2, false);
    ui::setShown(_gachaNum2, false);
    // While a countdown runs, the single draw's badge stays hidden and the caption tells when the
    // next free draw comes. At zero the badge shows 1 for the free draw; the matching free caption
    // is set by updataTimeLeft.
    if (_timeLeft > 0) {
        ui::setText(_timeCatLabel, "（               后免费1次）");
        if (_timeCatLabel != nullptr) {
            _timeCatLabel->setColor(engine::Color3B(255, 255, 255));
        }
    } else {
        ui::setShown(_gachaNumFrame2, true);
        ui::setShown(_gachaNum2, true);
        ui::setText(_gachaNum2, "1");
    }

    ui::setText(_costLabel3, number(c3));
    // The eleven-draw kind is paid in gems. Its count stays visible even at zero, unlike the token
    // count above.
    ui::setText(_gachaNum3, number(affordable(gems, c3)));

    if (!unlocked(UNLOCK_RECRUIT_FIRST)) {
        ui::setShown(_yuxiLock, true);
        ui::setShown(_gachaNumFrame1, false);
        ui::setShown(_gachaNum1, false);
    } else {
        ui::setShown(_yuxiLock, false);
    }
    if (!unlocked(UNLOCK_RECRUIT_SECOND)) {
        ui::setShown(_gachaNum2, false);
        ui::setShown(_gachaNumFrame2, false);
        ui::setShown(_yilianLock, true);
    } else {
        ui::setShown(_yilianLock, false);
    }
    ui::setShown(_shiyiLock, !unlocked(UNLOCK_RECRUIT_THIRD));

    // Both layers are hidden before one is shown, so a change of state cannot leave the two
    // visible together. A value of 1 picks purple; any other value, or no character, picks orange.
    ui::setShown(_purpleLayer, false);
    ui::setShown(_orangeLayer, false);
    const bool purple = player != nullptr && player->getGachaPurpleOrOrange() == 1;
    ui::setShown(purple ? _purpleLayer : _orangeLayer, true);
}

// Handles the three draw buttons by the sender's tag. GachaEnd also calls it directly with a bare
// node that carries a tag, so nothing but the tag may be read from the sender.
void GachaList::buttonCallback(engine::Ref* sender, unsigned /*event*/) {
    // Comes before the top lock is raised, so leaving here needs no release.
    if (!CmdHandler::instance()->connected() || GameState::get() != GameState::Run) {
        return;
    }
    setTopLock(EVENT_LOCK_ALL);
    // A draw is still in its lock period. The top lock just raised is left on, because the pending
    // cleanClickLock releases it together with the click lock.
    if (_clickLock) {
        return;
    }
    auto* node = dynamic_cast<engine::Node*>(sender);
    const int kind = node != nullptr ? node->getTag() : 0;
    // An unknown tag, or a sender that is not a node and so counts as tag 0, must give the top
    // lock back before leaving, since no timer has been armed to do it.
    if (kind != kYuxiKind && kind != kSingleKind && kind != kElevenKind) {
        setTopLock(EVENT_LOCK_NORMAL);
        return;
    }
    const UnLockFunType function = kindFunction(kind);
    if (!unlocked(function)) {
        SceneMainCharacter* player = getMainCharacter();
        const uint32_t level = player != nullptr ? player->getUnlockLevel(function) : 0;
        const uint32_t stage = player != nullptr ? player->getUnlockPass(function) : 0;
        // The tip needs a level or a stage to name; with both zero nothing is shown, but the press
        // is still refused and the lock released.
        if (level != 0 || stage != 0) {
            GuiManager::instance()->setLockedTips(static_cast<int>(level), stage);
        }
        setTopLock(EVENT_LOCK_NORMAL);
        return;
    }
    switch (kind) {
        // Token draws go out without a question. The top lock is already up, and delayUnLock arms
        // the timer that takes it down half a second later.
        case kYuxiKind:
            TRACE("btn %d", kind);
            sendRecruit(1, kPayTokens);
            delayUnLock(kDirectUnlock);
            GuiManager::instance()->addLoadingPanel(false);
            break;
        case kSingleKind:
            // A running countdown means this draw costs gems, so the player is asked first. At
            // zero it is sent directly, with the same gem pay kind as a paid one; the request
            // carries no mark for a free draw.
            if (_timeLeft != 0) {
                openConfirmation(kind);
            } else {
                TRACE("btn %d", kind);
                sendRecruit(1, kPayGems);
                delayUnLock(kDirectUnlock);
                GuiManager::instance()->addLoadingPanel(false);
            }
            break;
        default:
            openConfirmation(kind);
            break;
    }
    // Remembered even if the player then cancels the question. GachaEnd reads it through
    // getGachaType for its cost label and its draw-again button.
    _gachaType = kind;
}

void GachaList::sendRecruit(uint32_t count, uint32_t payKind) {
    msg::RecruitReq request;
    request.set_recruitnum(count);
    request.set_reqtype(payKind);
    CmdHandler::instance()->send_protomsg(request);
}

// Opens the question for a gem draw, or updates the one already on screen. The type has to be set
// before refreshView, which chooses its text and price by it.
void GachaList::openConfirmation(int kind) {
    auto* confirm =
        dynamic_cast<GachaQueRen*>(GuiManager::instance()->createPanel(GachaQueRen::msClassTypeName, true));
    // Normally GachaQueRen::onCreate ends the lock raised by the button. If no panel could be
    // made, it has to be released here, or input would stay blocked.
    if (confirm == nullptr) {
        setTopLock(EVENT_LOCK_NORMAL);
        return;
    }
    confirm->setGachaType(kind);
    confirm->refreshView();
    // A question that already has a parent is on screen; showing it again would attach it twice,
    // so only its texts were refreshed.
    if (confirm->getParent() == nullptr) {
        confirm->setModal(true);
        confirm->show(topNode(), true);
    }
}

// Sends the message with its fields zeroed and returns at once. Nothing on the panel changes here;
// a countdown begins when startTimeLeft is called.
void GachaList::getTimeFromServer() {
    msg::RecruitData query;
    query.set_lefttime(0);
    query.set_recruittoken(0);
    query.set_goldnum(0);
    CmdHandler::instance()->send_protomsg(query);
}

// Asks the scheduler for the same method that startTimeLeft arms, so the answer follows the timer
// itself and not the value of _timeLeft.
bool GachaList::isCounting() const {
    return isScheduled(engine::Scheduler::selectorKey(&GachaList::updataTimeLeft));
}

// Starts the countdown to the next free single draw, or, for zero seconds, goes straight to the
// free state without arming a timer.
void GachaList::startTimeLeft(int seconds) {
    _timeLeft = seconds;
    refreshView();
    if (_timeLeft > 0) {
        ui::setShown(_timeLeftLabel, true);
    }
    // One timer per panel: a new countdown re-arms it.
    unschedule(&GachaList::updataTimeLeft);
    // Taken before the first updataTimeLeft call, which already lowers the value. With 1 second,
    // that call shows 00:00:01 and leaves 0; testing _timeLeft afterwards would arm no timer and
    // the panel would never reach its free state.
    const bool counting = _timeLeft > 0;
    updataTimeLeft(0.0f);
    if (counting) {
        schedule(&GachaList::updataTimeLeft, 1.0f);
    }
}

// Splits seconds into hours, minutes and seconds: 3725 gives 3725 / 3600 = 1, then 125 / 60 = 2,
// then 3725 % 60 = 5, shown as 01:02:05. Hours above 99 simply take more digits.
void GachaList::showTimeLabel() {
    const int s = _timeLeft;
    char text[32];
    std::snprintf(text, sizeof(text), "%02d:%02d:%02d", s / 3600, s % 3600 / 60, s % 60);
    ui::setText(_timeLeftLabel, text);
}

// Shows the current value first and lowers it after, so _timeLeft holds what the next tick will
// show. Started with 3, the label reads 3, 2, 1 and 0 on successive calls, and the call that shows
// 0 falls through to the free state.
void GachaList::updataTimeLeft(float /*dt*/) {
    showTimeLabel();
    if (_timeLeft > 0) {
        --_timeLeft;
        return;
    }
    // Reached once the count is at zero: the timer stops itself, the clock disappears and the
    // caption turns green. When startTimeLeft(0) comes here directly, there is no timer to remove.
    unschedule(&GachaList::updataTimeLeft);
    ui::setShown(_timeLeftLabel, false);
    ui::setText(_timeCatLabel, "（本次招募免费）");
    if (_timeCatLabel != nullptr) {
        _timeCatLabel->setColor(engine::Color3B(0, 255, 0));
    }
    // The free badge is shown just for players who have this kind unlocked, in line with the lock
    // pass in refreshView.
    const bool single = unlocked(UNLOCK_RECRUIT_SECOND);
    ui::setShown(_gachaNum2, single);
    ui::setShown(_gachaNumFrame2, single);
    if (single) {
        ui::setText(_gachaNum2, "1");
    }
}

// Swaps two captions: one layer for a remaining number of draws, the other for zero. With 4 the
// first layer shows and the number reads 4; with 0 the second takes over.
void GachaList::setLeftCritTime(int draws) {
    _leftCritTime = draws;
    ui::setText(_labelLayerNum, number(draws));
    ui::setShown(_labelLayer1, draws != 0);
    ui::setShown(_labelLayer2, draws == 0);
}

// Raises the click lock and plans its end. A call during a running lock is ignored, so the first
// delay stands and is not extended. It does not raise the top lock itself, but the end of the
// delay sets that back to normal as well.
void GachaList::delayUnLock(float delay) {
    if (_clickLock) {
        return;
    }
    _clickLock = true;
    scheduleOnce(
        kUnlockKey, [this](float) { cleanClickLock(); }, delay);
}

void GachaList::cleanClickLock() {
    _clickLock = false;
    setTopLock(EVENT_LOCK_NORMAL);
}

GachaQueRen::GachaQueRen()
    : _members{"GachaPanels.cpp",
               {
                   ZOV_MEMBER("m_pTitleLabel", _titleLabel),
                   ZOV_MEMBER("m_pMoneyNum", _moneyNum),
               }} {}

bool GachaQueRen::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                            engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler GachaQueRen::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                  const std::string& selectorName) {
    if (target == this && selectorName == "buttonCallback") {
        return engine::controlHandler(this, &GachaQueRen::buttonCallback);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

// From here on the player must be able to press the question's own buttons, which the lock raised
// by GachaList::buttonCallback would prevent.
void GachaQueRen::onCreate() {
    CCBIPanel::onCreate();
    // The recruit button's lock ends where the question begins.
    setTopLock(EVENT_LOCK_NORMAL);
}

void GachaQueRen::onEnter() {
    CCBIPanel::onEnter();
    refreshView();
}

// Picks text and price by the type given to setGachaType. For any other type the labels keep what
// they had, which matters because onEnter can run this before a type has been set.
void GachaQueRen::refreshView() {
    if (_gachaType == GachaList::kSingleKind) {
        ui::setText(_titleLabel, "主公，确定要进行一连扭蛋吗？");
        ui::setText(_moneyNum, number(tbx::gachatype(GachaList::kSingleKind).itemamount()));
    } else if (_gachaType == GachaList::kElevenKind) {
        ui::setText(_titleLabel, "主公，确定要进行十一连扭蛋吗？");
        ui::setText(_moneyNum, number(tbx::gachatype(GachaList::kElevenKind).itemamount()));
    }
}

// Cancel closes without sending anything, and an unknown tag leaves the question open. Confirming
// sends the draw, holds the list's buttons for a while and closes.
void GachaQueRen::buttonCallback(engine::Ref* sender, unsigned /*event*/) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    const int tag = node != nullptr ? node->getTag() : 0;
    if (tag == kCancelTag) {
        removeFromParentAndCleanup(true);
        return;
    }
    if (tag != kSureTag) {
        return;
    }
    if (_gachaType == GachaList::kSingleKind || _gachaType == GachaList::kElevenKind) {
        msg::RecruitReq request;
        // The eleven-draw kind asks for 11 in a single request; the single kind asks for 1. Both
        // pay in gems, as token draws do not pass through this question.
        request.set_recruitnum(_gachaType == GachaList::kElevenKind ? 11 : 1);
        request.set_reqtype(kPayGems);
        CmdHandler::instance()->send_protomsg(request);
        GuiManager::instance()->addLoadingPanel(false);
    }
    // The list may not be open, since GachaEnd can raise this question on its own. When it is, the
    // longer lock keeps a second draw from being pressed right after this one.
    if (GachaList* list = ZovGuiManager::getPanel<GachaList>()) {
        list->delayUnLock(kConfirmedUnlock);
    }
    engine::LuaEngine::getInstance()->callGlobalFunction("lockDianJIangPayBtnFromClient", 0);
    // Comes last because leaving the parent may drop the final reference to this panel; nothing of
    // it may be used afterwards.
    removeFromParentAndCleanup(true);
}

engine::ControlHandler GachaHint::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                const std::string& selectorName) {
    if (target == this && selectorName == "buttonCallback") {
        return engine::controlHandler(this, &GachaHint::buttonCallback);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

// The event lock is held exactly while the hint is on stage: taken here and given back in onExit,
// so each entry has to be matched by one exit.
void GachaHint::onEnter() {
    CCBIPanel::onEnter();
    alleventlock();
}

void GachaHint::onExit() {
    alleventunlock();
    CCBIPanel::onExit();
}

// The close button is handled for all hints in this base; every other tag goes to pressed(), where
// the derived hint decides what it means.
void GachaHint::buttonCallback(engine::Ref* sender, unsigned /*event*/) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    const int tag = node != nullptr ? node->getTag() : 0;
    if (tag == kCloseTag) {
        removeFromParent();
        return;
    }
    pressed(tag);
}

// Offers two ways out of a full bag: buying space in a dialog, or switching to the sell panel.
// Both tell the scripts first through the same event.
void gachaHintFull::pressed(int tag) {
    if (tag == kExpandTag) {
        LuaHandleMsg::executeLuaScript(kClearActivityEvent);
        Panel* dialog = ZovGuiManager::createPanelOnly("PurchaseBag");
        // The parent is fetched while the hint is still attached, because it receives the dialog
        // and removal would lose it. If the dialog or the parent is missing, the hint stays open.
        engine::Node* parent = getParent();
        if (dialog == nullptr || parent == nullptr) {
            return;
        }
        // With the anchor in the middle, the position names the dialog's centre: a fixed x and
        // half the parent's height.
        dialog->ignoreAnchorPointForPosition(false);
        dialog->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        dialog->setPosition(kBagDialogX, parent->getContentSize().height / 2);
        parent->addChild(dialog, kBagDialogZ);
        removeFromParent();
    } else if (tag == kSellTag) {
        LuaHandleMsg::executeLuaScript(kClearActivityEvent);
        // The battle entry tips are taken away first, so that they do not stay above the panel
        // switched to below.
        if (Panel* stage = GuiManager::instance()->getPanel("EnterBattleTips")) {
            stage->removeFromParentAndCleanup(true);
        }
        if (getParent() == nullptr) {
            return;
        }
        // The hint leaves before the switch. What follows uses no member of it, so it does not
        // matter if this was its last reference.
        removeFromParent();
        if (GameMainUi* frame = ZovGuiManager::getPanel<GameMainUi>()) {
            frame->mainUISwitchToWithName("HeroSellPanel", false);
        }
    }
}

// Leads to the recharge panel through two gates: payment has to be available at all, then the
// player must have recharge unlocked. A closed gate shows its own notice and leaves this hint
// open.
void gachaHintCash::pressed(int tag) {
    if (tag != kTopUpTag) {
        return;
    }
    TopUILayerBase* top = GuiManager::instance()->getTopUILayer();
    if (!mainscreen::mainServices().isPaymodelOk()) {
        // An existing notice is looked up first, so repeated presses do not stack several of them.
        if (top != nullptr && ZovGuiManager::getPanel<ChargeClose>() == nullptr) {
            if (auto* notice = ZovGuiManager::createPanelOnly<ChargeClose>()) {
                const engine::Size outer = top->getContentSize();
                const engine::Size inner = notice->getContentSize();
                // Halving the difference in size centres the notice by its corner: an outer width
                // of 640 and an inner width of 400 give x = 120.
                notice->setPosition((outer.width - inner.width) / 2, (outer.height - inner.height) / 2);
                top->addChild(notice, kChargeCloseZ);
            }
        }
        return;
    }
    if (!unlocked(UNLOCK_RECHARGE)) {
        SceneMainCharacter* player = getMainCharacter();
        const uint32_t level = player != nullptr ? player->getUnlockLevel(UNLOCK_RECHARGE) : 0;
        const uint32_t stage = player != nullptr ? player->getUnlockPass(UNLOCK_RECHARGE) : 0;
        if (level != 0 || stage != 0) {
            GuiManager::instance()->setLockedTips(static_cast<int>(level), stage);
        }
        return;
    }
    if (Panel* stage = GuiManager::instance()->getPanel("EnterBattleTips")) {
        stage->removeFromParent();
    }
    // Leaving for recharge from the castle war map also has to end the war state, or it would
    // remain set after the map is gone.
    if (GuiManager::instance()->getPanel("CastleWarMapLayer") != nullptr) {
        CastleWarData::instance()->setInCastleWar(false);
    }
    // With the main frame present, the switch happens inside it. Otherwise the panel name is
    // stored before the scene changes, so that it is already in place when the new scene starts.
    bool switchedScene = false;
    if (GameMainUi* frame = ZovGuiManager::getPanel<GameMainUi>()) {
        frame->mainUISwitchToWithName(Recharge::msClassTypeName, false);
    } else {
        gamedata::instance()->setPassPanelName(Recharge::msClassTypeName);
        GuiManager::instance()->switchToScene("GameMainUi");
        switchedScene = true;
    }
    // The panel may not exist yet after a scene change, hence the test. Enter type 1 marks arrival
    // by scene change and -1 a switch within the frame.
    if (Recharge* recharge = ZovGuiManager::getPanel<Recharge>()) {
        recharge->setFromPanel(_fromPanel);
        recharge->setEnterType(switchedScene ? 1 : -1);
    }
    // The origin serves one trip only. It has to be cleared after it was handed to the recharge
    // panel, so a later use of the hint does not report an old origin.
    _fromPanel.clear();
    removeFromParent();
}

GachaPanel::GachaPanel()
    : _members{"GachaPanels.cpp",
               {
                   ZOV_MEMBER("recruitNum", _recruitNum),
                   ZOV_MEMBER("adjustLayer", _adjustLayer),
                   ZOV_MEMBER("m_cLayer", _cardLayer),
                   ZOV_MEMBER("adjust1", _adjust[0]),
                   ZOV_MEMBER("adjust2", _adjust[1]),
                   ZOV_MEMBER("adjust3", _adjust[2]),
                   ZOV_MEMBER("_grid_bkg_layer", _gridLayer),
                   ZOV_MEMBER("sellBtn", _sellBtn),
                   ZOV_MEMBER("cancelBtn", _cancelBtn),
                   ZOV_MEMBER("sellLayer", _sellLayer),
                   ZOV_MEMBER("selectedImg", _selectedImg),
                   ZOV_MEMBER("sellWriting", _sellWriting),
                   ZOV_MEMBER("cancelWriting", _cancelWriting),
                   ZOV_MEMBER("hasNoTips", _hasNoTips),
                   ZOV_MEMBER("moneyIcon", _moneyIcon),
                   ZOV_MEMBER("extraIcon", _extraIcon),
                   ZOV_MEMBER("hunXiaLayer", _hunXiaLayer),
                   ZOV_MEMBER("freshTime", _freshTime),
                   ZOV_MEMBER("num1", _num1),
                   ZOV_MEMBER("duihuanRed", _duihuanRed),
               }} {}

// Gives back the references taken with setRetained in onCreate and refreshGridView. The loop binds
// each tab by reference so that the helper works on the array slot itself, not on a copy of the
// pointer.
GachaPanel::~GachaPanel() {
    for (CoverBtn*& tab : _tabs) {
        ui::releaseRetained(tab);
    }
    ui::releaseRetained(_gridView);
    ui::releaseRetained(_list);
}

bool GachaPanel::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                           engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler GachaPanel::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                 const std::string& selectorName) {
    if (target == this) {
        if (selectorName == "buttonCallback") {
            return engine::controlHandler(this, &GachaPanel::buttonCallback);
        }
        if (selectorName == "clickCancel") {
            return engine::controlHandler(this, &GachaPanel::clickCancel);
        }
        if (selectorName == "clickSell") {
            return engine::controlHandler(this, &GachaPanel::clickSell);
        }
        if (selectorName == "clickOneKeyBlue") {
            return engine::controlHandler(this, &GachaPanel::clickOneKeyBlue);
        }
        if (selectorName == "clickSureSell") {
            return engine::controlHandler(this, &GachaPanel::clickSureSell);
        }
        if (selectorName == "clickRefresh") {
            return engine::controlHandler(this, &GachaPanel::clickRefresh);
        }
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

// Builds the parts that stay for the panel's whole life: the embedded recruit list and the three
// tabs. The grid is not made here but on first use, in refreshGridView.
void GachaPanel::onCreate() {
    CCBIPanel::onCreate();
    // Through the registry, so the recruit replies find the list open.
    if (auto* list = dynamic_cast<GachaList*>(
            ZovGuiManager::registry()->getOrCreatePanel(GachaList::msClassTypeName))) {
        // The reference is taken before the list leaves its old parent, which might hold the only
        // other one. Removing without cleanup lets the list keep its scheduled countdown, and a
        // node needs to be free of a parent before addChild.
        ui::setRetained(_list, list);
        if (list->getParent() != nullptr) {
            list->removeFromParentAndCleanup(false);
        }
        if (_adjustLayer != nullptr) {
            list->setPosition(_adjustLayer->getPosition());
        }
        addChild(list);
    }
    reloadGachaData();
    getHandBookData()->reloadExchangeCard();
    // Read once while the tabs are built, so the shop tab keeps the images chosen here for as long
    // as this panel lives.
    const bool shopOpen = unlocked(UNLOCK_SOUL_BOX);
    const char* const images[3][2] = {
        {"ND_zhaomu_new_an.png", "ND_zhaomu_new_liang.png"},
        {"cardInfo_new_duihuan_an.png", "cardInfo_new_duihuan_liang.png"},
        {shopOpen ? "shop_hunxia.png" : "shop_hunxia_hui.png",
         shopOpen ? "shop_hunxia_liang.png" : "shop_hunxia_hui.png"},
    };
    const int depths[3] = {3, 2, 1};
    for (int i = 0; i < 3; ++i) {
        CoverBtn* tab = CoverBtn::create();
        tab->init(depths[i], images[i][0], images[i][1]);
        // Tabs are numbered from one while the array counts from zero. The same shift returns in
        // click(), where tab 2 lights _tabs[1], and in the line below that hides the shop tab.
        tab->setClickType(i + 1);
        tab->setMyDelegate(this);
        if (_adjust[i] != nullptr) {
            tab->setPosition(_adjust[i]->getPosition());
        }
        // All three tabs hang on the parent of the first marker, so the markers' positions are
        // read in that one coordinate space. Without the first marker, the tabs are made but not
        // attached.
        if (engine::Node* parent = _adjust[0] != nullptr ? _adjust[0]->getParent() : nullptr) {
            parent->addChild(tab);
        }
        ui::setRetained(_tabs[i], tab);
    }
    // Reached only through click(3), from other panels or the history.
    ui::setShown(_tabs[kShopTab - 1], false);
}

// The sell marks are cleared before refreshView, because the exchange tab reads them when it
// decides which buttons to show. The signals are connected last, after the first drawing.
void GachaPanel::onEnter() {
    CCBIPanel::onEnter();
    clearSellState();
    PanelCacheData::instance()->addHisData(msClassTypeName, "", "");
    if (GameMainUi* frame = ZovGuiManager::getPanel<GameMainUi>()) {
        frame->switchToWholeScreen(false);
        frame->showTopAndBottom(true, true);
    }
    refreshView();
    // A ten-byte command whose first two bytes hold the request number, low byte first: 0x0102
    // would be sent as 02 01. The other eight bytes stay zero.
    uint8_t request[10] = {};
    request[0] = static_cast<uint8_t>(kBookRequest & 0xff);
    request[1] = static_cast<uint8_t>(kBookRequest >> 8);
    CmdHandler::instance()->sendcmd(request, sizeof(request));
    Package::instance()->setIsChipSellState(false);
    // All three handlers capture this, so onExit has to cut every one of them before the panel can
    // go away.
    _recruit = SceneMainCharacter::signals().recruitChanged.connect([this] { reloadGachaData(); });
    _exchange = HandBookData::signals().exchangeChanged.connect([this] {
        refreshGridView(kExchangeTab);
        updateRedPoint();
    });
    _goods = PvpShopManager::signals().goodsChanged.connect([this] { updateHunXiaInfo(); });
}

void GachaPanel::onExit() {
    _goods.disconnect();
    _exchange.disconnect();
    _recruit.disconnect();
    _enterType = 0;
    CCBIPanel::onExit();
}

// Restores the tab the player last had open. The saved number counts only if the newest history
// entry belongs to this panel; otherwise the recruit tab opens.
void GachaPanel::refreshView() {
    ui::setShown(_cardLayer, false);
    if (_cardLayer != nullptr) {
        _cardLayer->setZOrder(100);
    }
    const PanelHisData top = PanelCacheData::instance()->getTopPanelStack();
    int tab = kRecruitTab;
    const auto it = top.data.find(Zov::VarType("click"));
    if (top.panelName == msClassTypeName && it != top.data.end()) {
        tab = static_cast<int>(it->second);
    }
    // Going through click() rather than setting nodes here applies the same unlock check and
    // requests as a real press. For a saved shop tab, that means its goods are asked for again.
    click(tab);
    updateRedPoint();
}

// Resets the sell mode, the select-all flag and the marked chips together. Marks left behind by
// one of them would reappear on the next visit to the exchange tab.
void GachaPanel::clearSellState() {
    Package* bag = Package::instance();
    bag->setIsChipSellState(false);
    bag->setIsOneKeyBlueState(false);
    bag->setChipsOnSale({});
}

// Switches tabs by showing and hiding the shared layers, and saves the choice for refreshView. It
// can also be called from code, not just by a tab press.
void GachaPanel::click(int tab) {
    // Walks all the tabs so that one is lit and the others are reset, whichever was lit before.
    const auto pressOnly = [this](int pressed) {
        for (int i = 0; i < 3; ++i) {
            if (_tabs[i] == nullptr) {
                continue;
            }
            if (i + 1 == pressed) {
                _tabs[i]->setPressState();
            } else {
                _tabs[i]->setNormalState();
            }
        }
    };
    const auto showRecruitHeader = [this](bool shown) {
        ui::setShown(_moneyIcon, shown);
        ui::setShown(_extraIcon, shown);
        ui::setShown(_recruitNum, shown);
    };
    PanelCacheData* history = PanelCacheData::instance();
    switch (tab) {
        case kRecruitTab:
            history->addHisData(msClassTypeName, "click", 1);
            ui::setShown(_list, true);
            ui::setShown(_gridLayer, false);
            pressOnly(kRecruitTab);
            ui::setShown(_hunXiaLayer, false);
            updateExchangeInfo(kRecruitTab);
            clearSellState();
            showRecruitHeader(true);
            break;
        case kExchangeTab:
            history->addHisData(msClassTypeName, "click", 2);
            ui::setShown(_list, false);
            ui::setShown(_gridLayer, true);
            refreshGridView(kExchangeTab);
            pressOnly(kExchangeTab);
            ui::setShown(_hunXiaLayer, false);
            updateExchangeInfo(kExchangeTab);
            showRecruitHeader(false);
            break;
        case kShopTab: {
            // A locked shop returns before the history is written and before any layer changes, so
            // the tab that was open stays open and stays the remembered one.
            if (!unlocked(UNLOCK_SOUL_BOX)) {
                SceneMainCharacter* player = getMainCharacter();
                const uint32_t level = player != nullptr ? player->getUnlockLevel(UNLOCK_SOUL_BOX) : 0;
                const uint32_t stage = player != nullptr ? player->getUnlockPass(UNLOCK_SOUL_BOX) : 0;
                if (level != 0 || stage != 0) {
                    GuiManager::instance()->setLockedTips(static_cast<int>(level), stage);
                }
                return;
            }
            history->addHisData(msClassTypeName, "click", 3);
            ui::setShown(_list, false);
            ui::setShown(_gridLayer, true);
            // The grid is filled at once from the goods already known; the request below brings
            // new ones. Their arrival fires goodsChanged, and updateHunXiaInfo then shows the shop
            // header and reloads the grid.
            refreshGridView(kShopTab);
            pressOnly(kShopTab);
            msg::ReqPvpShopInfo request;
            request.set_shop_type(PvpShopManager::kHeroSoulShop);
            CmdHandler::instance()->send_protomsg(request);
            updateExchangeInfo(kShopTab);
            clearSellState();
            showRecruitHeader(false);
            break;
        }
        default:
            break;
    }
    CoverBtnDelegate::click(tab);
}

// Sets the nodes that belong to the exchange tab. The other two tabs hide them all, since the shop
// shares the grid layer with the exchange and would otherwise show the sell buttons.
void GachaPanel::updateExchangeInfo(int tab) {
    if (tab == kRecruitTab || tab == kShopTab) {
        for (engine::Node* node :
             {_sellBtn, _sellWriting, _cancelBtn, _cancelWriting, _sellLayer, _hasNoTips}) {
            ui::setShown(node, false);
        }
        return;
    }
    if (tab != kExchangeTab) {
        return;
    }
    Package* bag = Package::instance();
    const bool selling = bag->getIsChipSellState();
    ui::setShown(_sellLayer, selling);
    ui::setShown(_sellBtn, !selling);
    ui::setShown(_sellWriting, !selling);
    ui::setShown(_cancelBtn, selling);
    ui::setShown(_cancelWriting, selling);
    ui::setShown(_selectedImg, bag->getIsOneKeyBlueState());
    const bool chips = bag->getChipsNum() > 0;
    ui::setShown(_sellBtn, chips);
    ui::setShown(_sellWriting, chips);
    ui::setShown(_hasNoTips, !chips);
}

void GachaPanel::reloadGachaData() {
    SceneMainCharacter* player = getMainCharacter();
    ui::setText(_recruitNum, number(player != nullptr ? player->getUserRecruitNum() : 0));
}

void GachaPanel::updateRedPoint() {
    if (_duihuanRed == nullptr) {
        return;
    }
    _duihuanRed->setZOrder(100);
    _duihuanRed->setVisible(Package::instance()->enoughChipToPurpleCard());
}

// One grid view serves two tabs. It is kept while the type stays the same and just reloaded; a
// change of type throws it away, because the cells hold another class of child and have another
// size.
void GachaPanel::refreshGridView(int type) {
    if (type != _gridType) {
        if (_gridView != nullptr) {
            _gridView->removeFromParentAndCleanup(true);
            ui::releaseRetained(_gridView);
        }
        // Has to be set before the new grid is built, since the delegate methods below answer by
        // _gridType and the grid asks them for its counts and sizes.
        _gridType = type;
    }
    if (_gridView == nullptr && _gridLayer != nullptr) {
        engine::Size size = _gridLayer->getContentSize();
        // Two shop cells take 2 x 294 = 588 across and two chip cells 2 x 291 = 582; the added 6
        // makes up that difference.
        if (type == kShopTab) {
            size.width += 6.0f;
        }
        CCGridView* grid = CCGridView::create(this, size);
        grid->m_gridDelegate = this;
        grid->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
        grid->setPosition(0.0f, 0.0f);
        _gridLayer->addChild(grid);
        ui::setRetained(_gridView, grid);
    }
    // Cells fetch their chip by index, so the order has to be settled before the reload; sorting
    // later would leave cells showing the wrong chips.
    if (type == kExchangeTab) {
        Package::instance()->sortAllChips();
    }
    if (_gridView != nullptr) {
        _gridView->reloadData();
    }
}

unsigned GachaPanel::numberOfCellsInGird(CCGridView* /*grid*/) {
    if (_gridType == kExchangeTab) {
        // The clamp matters because of the cast: a count of -1 would otherwise turn into a huge
        // unsigned number of cells.
        return static_cast<unsigned>(std::max(0, Package::instance()->getChipsNum()));
    }
    if (_gridType == kShopTab) {
        return static_cast<unsigned>(PvpShopManager::instance()->getShopItemNum());
    }
    return 0;
}

void GachaPanel::cellsInGirdColumnRow(unsigned& /*inColumn*/, unsigned& inRow) {
    inRow = 2;
}

engine::Size GachaPanel::cellSizeForGrid(CCGridView* /*grid*/) {
    return _gridType == kShopTab ? engine::Size(294.0f, 138.0f) : engine::Size(291.0f, 104.0f);
}

// Grid cells are reused while scrolling. The content panel is found again by its tag and made only
// if the cell has none, then given the id for the new index, as it may still show another row.
void GachaPanel::gridCellAtIndex(CCGridView* /*grid*/, CCGridViewCell* cell, unsigned idx) {
    if (_gridType == kExchangeTab) {
        auto* chip = dynamic_cast<ExchangeCell*>(cell->getChildByTag(kCellTag));
        if (chip == nullptr) {
            chip = ZovGuiManager::createPanelOnly<ExchangeCell>();
            if (chip == nullptr) {
                return;
            }
            cell->addChild(chip, 0, kCellTag);
        }
        chip->setThisId(Package::instance()->getChipIdByIndex(static_cast<int>(idx)));
        chip->updateBaseInfo();
    } else if (_gridType == kShopTab) {
        auto* goods = dynamic_cast<NewPvpShopCell*>(cell->getChildByTag(kCellTag));
        if (goods == nullptr) {
            goods = ZovGuiManager::createPanelOnly<NewPvpShopCell>();
            if (goods == nullptr) {
                return;
            }
            cell->addChild(goods, 0, kCellTag);
        }
        goods->setThisId(PvpShopManager::instance()->getItemIdByIndex(static_cast<int>(idx)));
        goods->updateBaseInfo();
    }
}

void GachaPanel::gridCellTouched(CCGridView* /*grid*/, CCGridViewCell* cell) {
    if (_gridType == kExchangeTab) {
        if (const auto* chip = dynamic_cast<ExchangeCell*>(cell->getChildByTag(kCellTag))) {
            touchChip(chip->getThisId());
            // In sell mode the touch may have changed the chip's mark, so its cell is drawn again
            // without reloading the whole grid.
            if (auto* redraw = dynamic_cast<ExchangeCell*>(cell->getChildByTag(kCellTag))) {
                redraw->updateBaseInfo();
            }
        }
    } else if (_gridType == kShopTab) {
        if (const auto* goods = dynamic_cast<NewPvpShopCell*>(cell->getChildByTag(kCellTag))) {
            touchGoods(goods->getThisId());
        }
    }
}

// A touch means two things: in sell mode it updates the chip's mark and goes no further, otherwise
// it opens the details of the hero the chip belongs to. An id no longer in the bag is ignored.
void GachaPanel::touchChip(uint64_t id) {
    Package* bag = Package::instance();
    const zObject* item = bag->getItemById(id);
    if (item == nullptr) {
        return;
    }
    if (bag->getIsChipSellState()) {
        bag->updateChipOnSale(id);
        return;
    }
    // The chip's base id selects a row of the unithandbook table, and that row's own baseid is the
    // hero to show.
    const uint32_t hero = shop::rowOf(tbx::unithandbook(), item->baseid()).baseid();
    TopUILayerBase* top = GuiManager::instance()->getTopUILayer();
    auto* info = dynamic_cast<CardInfoLayer*>(
        ZovGuiManager::registry()->getOrCreatePanel(CardInfoLayer::msClassTypeName));
    if (info == nullptr || top == nullptr) {
        return;
    }
    info->ignoreAnchorPointForPosition(false);
    info->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    info->setZOrder(kCardInfoZ);
    const engine::Size size = top->getContentSize();
    info->setPosition(size.width / 2, size.height / 2);
    info->setIsFromExchange(true);
    ZovGuiManager::registry()->pushPanel(info, true, top);
    info->updateBaseInfo(hero, 1);
}

// Opens the purchase dialog for one shop row. Both ids have to be set before updatePanelBaseInfo,
// which fills the dialog from them.
void GachaPanel::touchGoods(uint64_t id) {
    PvpShopManager* store = PvpShopManager::instance();
    const PvpBuyItemData* goods = store->getPvpItemByItemId(id);
    if (goods == nullptr || store->getVisibleByItemId(id)) {
        return;
    }
    auto* buy =
        dynamic_cast<PvpItemBuy*>(GuiManager::instance()->createPanel(PvpItemBuy::msClassTypeName, false));
    if (buy == nullptr) {
        return;
    }
    buy->setShopId(goods->getShopId());
    buy->setItemId(id);
    buy->updatePanelBaseInfo();
    // The dialog may be one that is already attached; it is then just updated, because adding a
    // node that has a parent is not allowed.
    if (buy->getParent() == nullptr) {
        addChild(buy, kBuyZ);
    }
}

// Hands the result to the top layer, which plays the draw. If the layer is not a TopUILayer, the
// call does nothing.
void GachaPanel::beginAnimate(const msg::RecruitRes& result) {
    if (auto* top = dynamic_cast<TopUILayer*>(GuiManager::instance()->getTopUILayer())) {
        top->beginGachaAnimate(result);
    }
}

// Runs when shop goods change. The header is shown from here and not from click(), so it appears
// together with its refresh time and soul count.
void GachaPanel::updateHunXiaInfo() {
    ui::setShown(_hunXiaLayer, true);
    shop::showRefreshTime(_freshTime);
    ui::setText(_num1, number(Package::instance()->checkItemNum(PvpShopManager::kHeroSouls)));
    refreshGridView(kShopTab);
}

void GachaPanel::buttonCallback(engine::Ref* sender, unsigned /*event*/) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    pressButton(node != nullptr ? node->getTag() : 0);
}

void GachaPanel::pressButton(int tag) {
    if (tag == kBackTag) {
        if (GameMainUi* frame = ZovGuiManager::getPanel<GameMainUi>()) {
            frame->goBack();
            // When a TaskPanel is present after going back, its tab is restored. The stored type
            // counts from one and click() from zero, so type 1 becomes click(0).
            if (TaskPanel* tasks = ZovGuiManager::getPanel<TaskPanel>()) {
                frame->switchToWholeScreen(false);
                tasks->click(TaskManager::instance()->getPanelType() - 1);
            }
        }
    } else if (tag == kCloseCardsTag) {
        // Hiding the cards is not enough: the layer's lock is set back to normal, the collected
        // cards are dropped so they do not turn up in the next draw, and the scripts are told that
        // the player has finished.
        ui::setShown(_cardLayer, false);
        if (_cardLayer != nullptr) {
            _cardLayer->setEventLockMode(EVENT_LOCK_NORMAL);
        }
        NewCardData::instance()->cleanAllCard();
        LuaHandleMsg::executeLuaScript(kCardOkEvent);
    }
}

void GachaPanel::clickCancel(engine::Ref* /*sender*/, unsigned /*event*/) {}

void GachaPanel::clickSell(engine::Ref* /*sender*/, unsigned /*event*/) {
    if (GameMainUi* frame = ZovGuiManager::getPanel<GameMainUi>()) {
        frame->mainUISwitchToWithName("RecoverHunPoResolve", false);
    }
}

void GachaPanel::clickOneKeyBlue(engine::Ref* /*sender*/, unsigned /*event*/) {
    Package* bag = Package::instance();
    // The flag is flipped before autoSelectBlueChips runs, so the selection follows the new state.
    // The grid and the buttons are then redrawn to show the changed marks.
    bag->setIsOneKeyBlueState(!bag->getIsOneKeyBlueState());
    bag->autoSelectBlueChips();
    refreshGridView(kExchangeTab);
    updateExchangeInfo(kExchangeTab);
}

void GachaPanel::clickSureSell(engine::Ref* /*sender*/, unsigned /*event*/) {
    sellMarkedChips();
}

void GachaPanel::clickRefresh(engine::Ref* /*sender*/, unsigned /*event*/) {
    // With refreshes left the player is asked through a hint; with none, a tip about the limit
    // opens instead.
    if (PvpShopManager::instance()->getRestRefreshTime() > 0) {
        PvpHintLayer::showPvpHintLayer(0, 0);
        return;
    }
    auto* limit = ZovGuiManager::createPanelOnly<MakeMoneyTreeTips>();
    if (limit == nullptr) {
        return;
    }
    if (engine::Node* parent = getParent()) {
        const engine::Size size = parent->getContentSize();
        limit->ignoreAnchorPointForPosition(false);
        limit->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        limit->setPosition(size.width / 2, size.height / 2);
    }
    addChild(limit, kLimitZ);
}

void GachaPanel::sellMarkedChips() {
    // Nothing marked gives a message and no dialog, so the sell tip is not opened for an empty
    // selection.
    if (Package::instance()->getChipsOnSale().empty()) {
        notifymanager::instance()->showMsgErrorCode(kNoChipsMarked, "", notifymanager::Notify2, 0.0f);
        return;
    }
    auto* tip = ZovGuiManager::createPanelOnly<SellChipTip>();
    if (tip == nullptr) {
        return;
    }
    tip->ignoreAnchorPointForPosition(false);
    tip->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    const engine::Size size = getContentSize();
    tip->setPosition(size.width / 2, size.height / 2);
    addChild(tip);
}

gachaSoulGet::gachaSoulGet()
    : _members{"GachaPanels.cpp",
               {
                   ZOV_MEMBER("m_pHeadNode", _headNode),
               }} {}

bool gachaSoulGet::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                             engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler gachaSoulGet::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                   const std::string& selectorName) {
    if (target == this && selectorName == "buttonCallback") {
        return engine::controlHandler(this, &gachaSoulGet::buttonCallback);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

// Puts one item icon with its count into the layout's head node. The panel registers as the icon's
// delegate so that a tap reaches heroHeaderWithIdxAndItem.
void gachaSoulGet::initHeroHead(int itemId, int count) {
    auto* head = ZovGuiManager::createPanelOnly<HeroHeader>();
    if (head == nullptr || _headNode == nullptr) {
        return;
    }
    head->loadDaoJuWithId(static_cast<unsigned>(itemId), count, true);
    _headNode->addChild(head);
    head->setHeroHeaderDelegate(this);
}

void gachaSoulGet::heroHeaderWithIdxAndItem(int id, bool isItem) {
    // A soul stands for its hero: the hero's details open, not the item's.
    const unsigned hero =
        isItem ? tbx::itemlistdata(static_cast<unsigned>(id)).item_id() : static_cast<unsigned>(id);
    auto* info = dynamic_cast<CardInfoLayer*>(
        ZovGuiManager::registry()->getOrCreatePanel(CardInfoLayer::msClassTypeName));
    if (info == nullptr) {
        return;
    }
    info->ignoreAnchorPointForPosition(false);
    info->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    const engine::Size size = getContentSize();
    info->setPosition(size.width / 2, size.height / 2);
    info->updateBaseInfo(hero, 1);
    ZovGuiManager::registry()->pushPanel(info, true, this);
}

void gachaSoulGet::buttonCallback(engine::Ref* /*sender*/, unsigned /*event*/) {
    removeFromParent();
}

GachaEnd::GachaEnd()
    : _members{"GachaPanels.cpp",
               {
                   ZOV_MEMBER("m_pIconSp", _iconSp),
                   ZOV_MEMBER("m_pNumLabel", _numLabel),
                   ZOV_MEMBER("m_pOkBtnNode", _okBtnNode),
                   ZOV_MEMBER("m_pShareNode", _shareNode),
                   ZOV_MEMBER("m_pShareBtn", _shareBtn),
               }} {
    // Registered for the object's whole life and not just while on stage. The callback captures
    // this, so the destructor must remove it, or a later share notice would call into a destroyed
    // panel.
    engine::NotificationCenter::getInstance()->addObserver(this, kShareOk,
                                                           [this](engine::Ref*) { shareSuccCallBack(); });
}

GachaEnd::~GachaEnd() {
    engine::NotificationCenter::getInstance()->removeObserver(this, kShareOk);
}

bool GachaEnd::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                         engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler GachaEnd::onResolveCCBCCControlSelector(engine::Ref* target,
                                                               const std::string& selectorName) {
    if (target == this && selectorName == "buttonCallback") {
        return engine::controlHandler(this, &GachaEnd::buttonCallback);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

void GachaEnd::onCreate() {
    CCBIPanel::onCreate();
    alleventlock();
    // Both groups are switched on first and then exactly one is hidden, so the outcome does not
    // depend on how the layout left them: either the plain OK button or the share group remains.
    ui::setShown(_okBtnNode, true);
    ui::setShown(_shareNode, true);
    mainscreen::MainServices& shell = mainscreen::mainServices();
    if (shell.isReview() || shell.loginPlatform() == kNoSharePlatform) {
        ui::setShown(_shareNode, false);
    } else {
        ui::setShown(_okBtnNode, false);
    }
}

void GachaEnd::onEnter() {
    CCBIPanel::onEnter();
    refreshView();
    // The cost shown is that of the kind last pressed on the list. Without an open list the
    // layout's own number and icon stay.
    GachaList* list = ZovGuiManager::getPanel<GachaList>();
    if (list == nullptr) {
        return;
    }
    const int kind = list->getGachaType();
    ui::setText(_numLabel, number(tbx::gachatype(static_cast<unsigned>(kind)).itemamount()));
    // Token draws need their own currency icon; the gem kinds keep the one set by the layout.
    if (kind == GachaList::kYuxiKind) {
        ui::showFrame(_iconSp, "yuxi_44.png");
    }
}

void GachaEnd::onExit() {
    NewCardData::instance()->cleanAllCard();
    CCBIPanel::onExit();
}

void GachaEnd::refreshView() {}

void GachaEnd::updataView(const msg::RecruitRes& result) {
    // A copy is kept because the share button can ask for the result long after this call has
    // returned.
    _result = result;
    // The panel is reused: the last result's icons go first.
    for (engine::Node* icon : _icons) {
        icon->removeFromParentAndCleanup(true);
    }
    _icons.clear();
    // The icon slots sit two levels down, under a child with tag 1 inside another with tag 1. If
    // either is missing, the icons are still added but keep their default position.
    engine::Node* slots = getChildByTag(1);
    slots = slots != nullptr ? slots->getChildByTag(1) : nullptr;
    // Shows at most kMaxIcons entries. Each uses the slot of its own index, tag 11 + i, so entry 2
    // goes to slot 13; a skipped entry leaves its slot empty and the later ones do not move up.
    for (int i = 0; i < _result.cardinfos_size() && i < kMaxIcons; ++i) {
        const msg::RecruitCardInfo& entry = _result.cardinfos(i);
        if (entry.type() != kRecruitHeroEntry && entry.type() != kRecruitItemEntry) {
            continue;
        }
        auto* head = ZovGuiManager::createPanelOnly<HeroHeader>();
        if (head == nullptr) {
            continue;
        }
        // Items need an extra step: cardid names a gachadata row, and that row gives the item to
        // draw with its amount. Heroes are loaded directly by the id of the card received.
        if (entry.type() == kRecruitItemEntry) {
            head->loadDaoJuWithId(tbx::gachadata(entry.cardid()).itemid(), static_cast<int>(entry.num()),
                                  true);
        } else {
            head->loadHerdWithCardId(entry.thisid(), 0, true, 0);
        }
        addChild(head);
        // Recorded so that the next updataView can take this icon away again; an icon missing from
        // the vector would stay on the panel beneath the new ones.
        _icons.push_back(head);
        head->setHeroHeaderDelegate(this);
        if (engine::Node* slot = slots != nullptr ? slots->getChildByTag(kFirstSlotTag + i) : nullptr) {
            head->setPosition(slot->getPosition());
        }
    }
}

// Called through the share notice. Disabling the button keeps the same result from being shared
// twice from this panel.
void GachaEnd::shareSuccCallBack() {
    if (_shareBtn != nullptr) {
        _shareBtn->setEnabled(false);
    }
}

// Resolves a tapped icon to a hero: an item id is looked up in itemlistdata and its item_id used,
// while a hero id is taken as it is.
void GachaEnd::heroHeaderWithIdxAndItem(int id, bool isItem) {
    const unsigned hero =
        isItem ? tbx::itemlistdata(static_cast<unsigned>(id)).item_id() : static_cast<unsigned>(id);
    auto* info = dynamic_cast<CardInfoLayer*>(
        ZovGuiManager::registry()->getOrCreatePanel(CardInfoLayer::msClassTypeName));
    if (info == nullptr) {
        return;
    }
    info->ignoreAnchorPointForPosition(false);
    info->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    const engine::Size size = getContentSize();
    info->setPosition(size.width / 2, size.height / 2);
    info->updateBaseInfo(hero, 1);
    ZovGuiManager::registry()->pushPanel(info, true, this);
}

void GachaEnd::buttonCallback(engine::Ref* sender, unsigned /*event*/) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    pressButton(node != nullptr ? node->getTag() : 0);
}

void GachaEnd::pressButton(int tag) {
    if (tag == kOkTag) {
        LuaHandleMsg::executeLuaScript(kCardOkEvent);
        removeFromParentAndCleanup(true);
    } else if (tag == kAgainTag) {
        // A node made just to carry a tag stands in for the list's button. If no kind was ever
        // pressed, the tag fits none of the three and the list refuses it and releases its lock.
        if (GachaList* list = ZovGuiManager::getPanel<GachaList>()) {
            // The list's own press: its checks and confirmation apply.
            engine::Node* again = engine::Node::create();
            again->setTag(list->getGachaType());
            // Without a list there is no remembered kind, so the question is opened directly for
            // the eleven-draw. GachaQueRen copes with a missing list when confirmed.
            list->buttonCallback(again, 0);
        } else if (auto* confirm = ZovGuiManager::createPanelOnly<GachaQueRen>()) {
            confirm->setGachaType(GachaList::kElevenKind);
            confirm->refreshView();
            confirm->setModal(true);
            confirm->show(topNode(), true);
        }
        removeFromParentAndCleanup(true);
    } else if (tag == kShareTag) {
        // Sharing leaves this panel open underneath, unlike the other two buttons, and passes on
        // the copy kept by updataView.
        if (auto* share = ZovGuiManager::createPanelOnly<ShareGacha10>()) {
            share->setModal(true);
            share->show(topNode(), true);
            share->updateLayer(_result);
        }
    }
}
