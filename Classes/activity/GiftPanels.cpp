/*
 * Runs three reward popups: a gift whose steps open as time passes, a daily login reward and a
 * first top-up gift. Each reads its rows from the game tables and its progress from the shared
 * gamedata. Collecting differs: the timed gift opens a GetItemPanel whose confirm sends the
 * request, the login reward sends its own command and closes when its animation ends, and the
 * top-up gift closes and may show a VIP level-up. The last two build item headers once, reuse them
 * on later refreshes and release them in their destructors.
 */
#include "GiftPanels.h"

#include <cstdio>
#include <cstring>

#include "ActivityDrawing.h"
#include "AnimateActionManager.h"
#include "CmdHandler.h"
#include "GameTime.h"
#include "GetItemPanel.h"
#include "Get_CaiWenJi_main.pb.h"
#include "GuiManager.h"
#include "HeroHeader.h"
#include "LabelDrawing.h"
#include "LoginRewardCmds.h"
#include "SceneMainCharacter.h"
#include "ShowFrame.h"
#include "TableCatalogue.h"
#include "UiServices.h"
#include "ZovGuiManager.h"
#include "chargeCell_firstGift.pb.h"
#include "engine/core/EngineLog.h"
#include "engine/labels/LabelTTF.h"
#include "engine/sprites/Sprite.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/UiHandlers.h"
#include "gamedata.h"
#include "itemlistdata.pb.h"
#include "itemlistquality.pb.h"
#include "sevenDaysGift_base.pb.h"

namespace {

// A sender that is not a node yields -1 here, not 0, because tag 0 closes the timed gift panel.
int tagOf(engine::Ref* sender) {
    const auto* node = dynamic_cast<engine::Node*>(sender);
    return node != nullptr ? node->getTag() : -1;
}

void playEffect(int soundId) {
    // Without registered services the sound is silently skipped.
    if (ui::UiServices* services = ZovGuiManager::registry()->getServices()) {
        services->playEffect(soundId);
    }
}

// A header at the anchor's place in the anchor's parent, its long touch on.
HeroHeader* headerAt(engine::Node* anchor) {
    // The header becomes the anchor's sibling, so the anchor must already have a parent. Sharing
    // that parent is what lets the anchor's position be used unchanged.
    if (anchor == nullptr || anchor->getParent() == nullptr) {
        return nullptr;
    }
    HeroHeader* header = ZovGuiManager::createPanelOnly<HeroHeader>();
    if (header == nullptr) {
        return nullptr;
    }
    header->setPosition(anchor->getPosition());
    // The parent now holds the header; a caller that keeps the pointer has to retain it as well.
    anchor->getParent()->addChild(header);
    header->setButtonLongTouch(true);
    return header;
}

}  // namespace

// --- the timed free gift -----------------------------------------------------

GiveRewardPanel::GiveRewardPanel()
    : _members{"GiftPanels.cpp",
               {
                   ZOV_MEMBER("backSprite", _backSprite),
                   ZOV_MEMBER("cangetLabel", _cangetLabel),
                   ZOV_MEMBER("getLabel", _getLabel),
                   ZOV_MEMBER("time", _time),
                   ZOV_MEMBER("timeLabel", _timeLabel),
                   ZOV_MEMBER("okLabel", _okLabel),
                   ZOV_MEMBER("okBtn", _okBtn),
                   ZOV_MEMBER("getBtn", _getBtn),
               }} {}

bool GiveRewardPanel::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler GiveRewardPanel::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                      const std::string& selectorName) {
    using Button = void (GiveRewardPanel::*)(engine::Ref*, unsigned);
    if (target == this && selectorName == "buttonCallback") {
        return engine::controlHandler(this, static_cast<Button>(&GiveRewardPanel::buttonCallback));
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

void GiveRewardPanel::onEnter() {
    CCBIPanel::onEnter();
    // Connected before the first refresh. The callback captures a bare this, so onExit has to
    // disconnect it.
    _gift = gamedata::caiwenjiChanged().connect([this] { refreshView(); });
    refreshView();
    // Closed by that refresh (every step collected): nothing more to follow.
    if (!isRunning()) {
        return;
    }
    // Taken only after the test above. If the refresh closed the panel, onExit has already run,
    // and a lock or timer started now would have nothing left to end it.
    alleventlock();
    schedule(&GiveRewardPanel::tick, 1.0f);
}

// May run from inside onEnter, when the first refresh finds every step collected and removes the
// panel.
void GiveRewardPanel::onExit() {
    _gift.disconnect();
    unschedule(&GiveRewardPanel::tick);
    alleventunlock();
    CCBIPanel::onExit();
}

// 3725 seconds give "01:02:05". Negative values count as 0, and hours are not wrapped at a day, so
// 90000 gives "25:00:00".
std::string GiveRewardPanel::leftText(int64_t seconds) {
    const int64_t s = seconds > 0 ? seconds : 0;
    char text[48];
    std::snprintf(text, sizeof(text), "%02lld:%02lld:%02lld", static_cast<long long>(s / 3600),
                  static_cast<long long>(s / 60 % 60), static_cast<long long>(s % 60));
    return text;
}

void GiveRewardPanel::updateBaseInfo() {
    const newmassive::CaiwenjiInfo& gift = gamedata::instance()->getCaiwenjiInfo();
    const auto& rows = tbx::Get_CaiWenJi_main();
    // step counts the steps already collected, so the next one is step + 1: with 5 rows, step 5
    // asks for row 6 and the panel closes. Widening to 64 bits keeps the addition from wrapping to
    // 0.
    if (static_cast<uint64_t>(gift.step()) + 1 > static_cast<uint64_t>(rows.datas_size())) {
        removeFromParent();
        return;
    }
    const pb::Get_CaiWenJi_main_main& row = tbx::Get_CaiWenJi_main(gift.step() + 1);
    ui::showFrame(_backSprite, row.art());
    // Signed, so a start time in the future waits longer rather than wrapping.
    const auto now = static_cast<int64_t>(GameTime::instance()->GetServerMSTime() / 1000);
    // Everything is in seconds, hence the division of the server's milliseconds. With regtime 1000
    // and a limit of 300, the step is due at 1300: at 1240 the label reads "00:01:00", and at 1300
    // it can be collected.
    const int64_t due = static_cast<int64_t>(row.timelimit()) + static_cast<int64_t>(gift.regtime());
    const bool ready = now >= due;
    // The waiting nodes and the collecting nodes get opposite values of one flag, so exactly one
    // group is switched on.
    for (engine::Node* waiting :
         {static_cast<engine::Node*>(_okBtn), static_cast<engine::Node*>(_okLabel),
          static_cast<engine::Node*>(_time), static_cast<engine::Node*>(_timeLabel)}) {
        ui::setShown(waiting, !ready);
    }
    for (engine::Node* collect : {static_cast<engine::Node*>(_getBtn), static_cast<engine::Node*>(_getLabel),
                                  static_cast<engine::Node*>(_cangetLabel)}) {
        ui::setShown(collect, ready);
    }
    if (!ready) {
        ui::setText(_time, leftText(due - now));
    }
}

void GiveRewardPanel::buttonCallback(engine::Ref* sender, unsigned /*event*/) {
    switch (tagOf(sender)) {
        // Tags 0 and 1 both close the panel; 2 opens the popup to collect.
        case 0:
        case 1:
            removeFromParent();
            break;
        case 2:
            clickGain();
            break;
        default:
            break;
    }
}

void GiveRewardPanel::clickGain() {
    const newmassive::CaiwenjiInfo& gift = gamedata::instance()->getCaiwenjiInfo();
    const uint32_t next = gift.step() + 1;
    // Once the last step is collected there is no next row, and the tap does nothing.
    if (tbx::Get_CaiWenJi_main().index().count(next) == 0) {
        return;
    }
    // A popup that is already open is reused, so repeated taps do not stack new ones.
    auto* popup = ZovGuiManager::getPanel<GetItemPanel>();
    if (popup == nullptr) {
        popup = dynamic_cast<GetItemPanel*>(
            ZovGuiManager::registry()->createPanel(GetItemPanel::msClassTypeName));
    }
    if (popup == nullptr) {
        return;
    }
    // GetItemPanel::clickSure compares this type with its own kTimedGiftType and sends the step,
    // so both must be in place before the player can confirm.
    popup->setType(kGiftType);
    popup->setStep(next);
    // One id with a count of 1; the popup's grid fills its other 11 cells as empty ones.
    popup->updatePanleView({tbx::Get_CaiWenJi_main(next).itemid()}, {1});
    const engine::Size& own = getContentSize();
    const engine::Size& inner = popup->getContentSize();
    // Half the difference of the two sizes, with 14 added across: widths 640 and 400 give x = 120
    // + 14 = 134.
    popup->setPosition((own.width - inner.width) / 2 + 14, (own.height - inner.height) / 2);
    // A node can have only one parent, so a popup held elsewhere is detached first; one that is
    // already a child here stays where it is.
    if (popup->getParent() != this) {
        popup->removeFromParent();
        addChild(popup, kPopupZOrder);
    }
    playEffect(kGiftSound);
}

// --- the seven-day login reward ---------------------------------------------

#define ZOV_DAY_MEMBERS(d)                                                        \
    ZOV_MEMBER("adjust" #d, _adjust[d - 1]), ZOV_MEMBER("item" #d, _item[d - 1]), \
        ZOV_MEMBER("finishImg" #d, _finishImg[d - 1])

// The layout numbers its days from 1 and the arrays from 0, so "adjust3" is bound to _adjust[2].
// The macro repeats this for the three nodes of each day.
LoginRewardPanel::LoginRewardPanel()
    : _members{"GiftPanels.cpp",
               {
                   ZOV_DAY_MEMBERS(1),
                   ZOV_DAY_MEMBERS(2),
                   ZOV_DAY_MEMBERS(3),
                   ZOV_DAY_MEMBERS(4),
                   ZOV_DAY_MEMBERS(5),
                   ZOV_DAY_MEMBERS(6),
                   ZOV_DAY_MEMBERS(7),
                   ZOV_MEMBER("m_pVipNode", _vipNode),
                   ZOV_MEMBER("m_pVipTagSpNode", _vipTagSpNode),
                   ZOV_MEMBER("m_pSVipTagSpNode", _sVipTagSpNode),
                   ZOV_MEMBER("m_pVipGetNumLabel", _vipGetNumLabel),
                   ZOV_MEMBER("m_pVipGetIconSp", _vipGetIconSp),
               }} {}

#undef ZOV_DAY_MEMBERS

// The reference to the pointer lets the release act on the array's own entry. Headers never built
// are still null.
LoginRewardPanel::~LoginRewardPanel() {
    for (HeroHeader*& header : _headers) {
        ui::releaseRetained(header);
    }
}

bool LoginRewardPanel::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                 engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler LoginRewardPanel::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                       const std::string& selectorName) {
    using Button = void (LoginRewardPanel::*)(engine::Ref*, unsigned);
    if (target == this && selectorName == "clickGain") {
        return engine::controlHandler(this, static_cast<Button>(&LoginRewardPanel::clickGain));
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

void LoginRewardPanel::onEnter() {
    CCBIPanel::onEnter();
    refreshView();
}

void LoginRewardPanel::onExit() {
    // A pointer holds its delegate: let go of the panel, or the two keep each other.
    for (HeroHeader* header : _headers) {
        if (header != nullptr) {
            if (auto* pointer = dynamic_cast<AnimateNode*>(header->getChildByTag(kPointerTag))) {
                pointer->setAniDelegate(nullptr);
            }
        }
    }
    // Pairs with the lock taken in refreshView.
    alleventunlock();
    CCBIPanel::onExit();
}

// The order matters: updateBaseInfo builds the headers, and updateAnimateInfo then hangs the
// pointer on the one for the day to collect.
void LoginRewardPanel::refreshView() {
    updateBaseInfo();
    updateAnimateInfo();
    alleventlock();
    activity::showMembershipLine(_vipNode, _vipTagSpNode, _sVipTagSpNode, _vipGetNumLabel, _vipGetIconSp,
                                 3005, 3006);
}

void LoginRewardPanel::updateBaseInfo() {
    int day = 0;
    for (const pb::sevenDaysGift_base_base& row : tbx::sevenDaysGift_base().datas()) {
        ++day;
        // The per-day arrays hold kDays entries, so a further table row is logged and ends the
        // refresh before the marks are set.
        if (day > kDays) {
            engine::EngineLog::log("登陆奖励数量过多");
            return;
        }
        // A reference into the array, so that setRetained below fills the slot itself. Later
        // refreshes find it filled and only reload the item.
        HeroHeader*& header = _headers[day - 1];
        if (header == nullptr) {
            if (HeroHeader* made = headerAt(_adjust[day - 1])) {
                ui::setRetained(header, made);
            }
        }
        const auto itemId = static_cast<unsigned>(row.itemid());
        const pb::itemlistdata_data& item = tbx::itemlistdata(itemId);
        ui::setText(_item[day - 1], item.name());
        const pb::itemlistquality_quality& quality = tbx::itemlistquality(item.level());
        ui::setQualityColours(_item[day - 1], quality.txtcolour(), quality.miaobiancolour());
        // The header is null when the day's anchor is missing; the name and its colours are set
        // all the same.
        if (header != nullptr) {
            header->setItemId(itemId);
            header->loadDaoJuWithId(itemId, row.num(), true);
        }
    }
    const int gain = gamedata::instance()->getGainIndex();
    for (int k = 1; k <= kDays; ++k) {
        if (engine::Sprite* mark = _finishImg[k - 1]) {
            mark->setZOrder(kMarkZOrder);
            // Days before the one to collect are marked: a gain index of 3 marks days 1 and 2. An
            // index of 0, as clickGain leaves it, marks none.
            mark->setVisible(k < gain);
        }
    }
}

void LoginRewardPanel::updateAnimateInfo() {
    const int gain = gamedata::instance()->getGainIndex();
    HeroHeader* header = getHeader(gain);
    if (header == nullptr) {
        return;
    }
    AnimateNode* pointer = AnimateActionManager::instance()->createAnimateNode("UI_hint");
    // Tested before the earlier pointer is removed, so a failed creation leaves that one in place.
    if (pointer == nullptr) {
        return;
    }
    // One pointer: the one of an earlier visit goes.
    if (engine::Node* earlier = header->getChildByTag(kPointerTag)) {
        earlier->removeFromParent();
    }
    // As delegate, the panel hears when "done" has played, which is what closes it. onExit clears
    // this again.
    pointer->setAniDelegate(this);
    pointer->runAnimate("hint_loop", 0.0f);
    const engine::Size& size = header->getContentSize();
    pointer->setPosition(size.width / 2, size.height / 2);
    header->addChild(pointer, 0, kPointerTag);
}

void LoginRewardPanel::clickGain() {
    playEffect(kGainSound);
    gamedata* data = gamedata::instance();
    const int gain = data->getGainIndex();
    // 0 means nothing is left to collect. The index is reset to 0 further down, so a second tap
    // while the closing animation plays only makes the sound and sends no second request.
    if (gain == 0) {
        return;
    }
    if (HeroHeader* header = getHeader(gain)) {
        if (auto* pointer = dynamic_cast<AnimateNode*>(header->getChildByTag(kPointerTag))) {
            // Starts the closing: when this animation ends, completedAnimationSequenceNamed
            // removes the panel.
            pointer->runAnimate("done", 0.0f);
        }
    }
    data->setGainIndex(0);
    // The header alone, every other byte zero; the session stamps it.
    Cmd::stGetAccuLoginAward collect;
    std::memset(&collect, 0, sizeof(collect));
    // Has to follow the memset, which would otherwise wipe the two header bytes.
    collect.byCmd = Cmd::stGetAccuLoginAward::CMD;
    collect.byParam = Cmd::stGetAccuLoginAward::PARA;
    CmdHandler::instance()->sendcmd(&collect, sizeof(collect));
}

void LoginRewardPanel::completedAnimationSequenceNamed(AnimateNode* /*node*/, const char* name,
                                                       bool /*isList*/, bool /*isLoop*/) {
    // The null test protects the std::string built from the name. Other animations, such as
    // "hint_loop", end without effect.
    if (name != nullptr && std::string(name) == "done") {
        removeFromParent();
    }
}

// --- the first top-up gift ---------------------------------------------------

GainFirstConsumeReward::GainFirstConsumeReward()
    : _members{"GiftPanels.cpp",
               {
                   ZOV_MEMBER("daoJuSprite0", _anchor[0]),
                   ZOV_MEMBER("daoJuSprite1", _anchor[1]),
                   ZOV_MEMBER("daoJuSprite2", _anchor[2]),
                   ZOV_MEMBER("daoJuSprite3", _anchor[3]),
               }} {
    // The touch lock is chosen once as a mode here, where the two panels above call alleventlock
    // themselves.
    setEventLockMode(EVENT_LOCK_ALL);
}

GainFirstConsumeReward::~GainFirstConsumeReward() {
    for (HeroHeader*& header : _headers) {
        ui::releaseRetained(header);
    }
}

bool GainFirstConsumeReward::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                       engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler GainFirstConsumeReward::onResolveCCBCCControlSelector(
    engine::Ref* target, const std::string& selectorName) {
    using Button = void (GainFirstConsumeReward::*)(engine::Ref*, unsigned);
    if (target == this && selectorName == "clickGain") {
        return engine::controlHandler(this, static_cast<Button>(&GainFirstConsumeReward::clickGain));
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

void GainFirstConsumeReward::onEnter() {
    CCBIPanel::onEnter();
    refreshView();
}

void GainFirstConsumeReward::updateBaseInfo() {
    int slot = 0;
    for (const pb::chargeCell_firstGift_firstGift& row : tbx::chargeCell_firstGift().datas()) {
        // Rows beyond kSlots are dropped. With fewer rows than slots, the remaining slots are left
        // as they are.
        if (slot >= kSlots) {
            break;
        }
        HeroHeader*& header = _headers[slot];
        if (header == nullptr) {
            if (HeroHeader* made = headerAt(_anchor[slot])) {
                ui::setRetained(header, made);
            }
        }
        if (header != nullptr) {
            const auto itemId = static_cast<unsigned>(row.id());
            header->setItemId(itemId);
            header->loadDaoJuWithId(itemId, row.num(), true);
        }
        // Counts on even when no header could be made, so that row n always belongs to anchor n.
        ++slot;
    }
}

void GainFirstConsumeReward::clickGain() {
    // Kept while it closes: the level-up below may outlive its parent's hold.
    retain();
    ui::UiServices* shell = ZovGuiManager::registry()->getServices();
    // With the top-up screen open the panel is simply taken off its parent; otherwise the registry
    // pops it. Either way it may lose its last other hold, hence the retain above.
    if (shell != nullptr && shell->topUpOpen()) {
        removeFromParent();
    } else {
        ZovGuiManager::registry()->popPanel(this);
    }
    playEffect(kGainSound);
    gamedata* data = gamedata::instance();
    // Cleared in the session data on every collect, whether or not a level-up follows.
    data->setShowFirstConsume(false);
    // exists() is asked before instance(), so the level-up is shown only when there is a main
    // character to show it.
    if (data->getShowVipLevelUp() && SceneMainCharacter::exists()) {
        SceneMainCharacter* player = SceneMainCharacter::instance();
        player->showVipLevelUp(static_cast<int>(player->getUserVipLevel()));
    }
    // Balances the retain at the top and may destroy the panel, so it has to stay the last
    // statement.
    release();
}
