/*
 * Draws the player's profile from the main character's record and turns its tagged buttons into
 * screen changes or a payment. onEnter fills the labels once through refreshView, which can be
 * called again at any time to redraw them and the stamina countdown. The countdown combines
 * staminaPointLeft, the rest of the running point, with secondsUntilFull, which adds the points
 * after it. Buttons arrive at buttonCallback, which acts by tag and then removes the pop-up,
 * except when topUp refuses. The layout nodes are bound by name through _members, and a missing
 * label or group is skipped.
 */
#include "RoleInfo.h"

#include <cstdio>

#include "Config.h"
#include "GameMainUi.h"
#include "GameTime.h"
#include "GuiManager.h"
#include "ItemScreens.h"
#include "MainServices.h"
#include "SceneMainCharacter.h"
#include "ShowFrame.h"
#include "TopUILayerBase.h"
#include "UiServices.h"
#include "ZovGuiManager.h"
#include "engine/director/Director.h"
#include "engine/labels/LabelTTF.h"
#include "engine/sprites/Sprite.h"

namespace {

constexpr int64_t kAmountWithUnit = 100000000;  // above this the profile counts in 万
constexpr const char* kVipScreen = "VipInfoMainPanel";
constexpr const char* kTopUpScreen = "Recharge";
constexpr const char* kMoneyTree = "MakeMoneyTreePanel";

// Null labels are accepted, so a layout that lacks one of the bound names still draws the rest.
void setText(engine::LabelTTF* label, const std::string& text) {
    if (label != nullptr) {
        label->setString(text);
    }
}

void setShown(engine::Node* node, bool shown) {
    if (node != nullptr) {
        node->setVisible(shown);
    }
}

std::string number(int64_t value) {
    return std::to_string(value);
}

// The locked-feature tip, when the function's level or stage is known.
void showLockedTip(SceneMainCharacter* player, UnLockFunType function) {
    const uint32_t level = player->getUnlockLevel(function);
    const uint32_t stage = player->getUnlockPass(function);
    // Both numbers at zero mean there is no requirement to name, so no tip appears and the tap has
    // no visible answer.
    if (level != 0 || stage != 0) {
        GuiManager::instance()->setLockedTips(static_cast<int>(level), stage);
    }
}

// Membership states that may buy the super membership.
bool maySubscribe(uint32_t state) {
    // States 3, 5, 6, 7 and those above 8 are refused: the button then closes the pop-up without
    // starting a payment.
    return state == 0 || state == 1 || state == 2 || state == 4 || state == 8;
}

}  // namespace

// Each string must equal the member name in the layout, since onAssignCCBMemberVariable looks
// nodes up by it. A name that finds no node leaves its field null, which setText and setShown
// tolerate.
RoleInfo::RoleInfo()
    : _members{"RoleInfo.cpp",
               {
                   ZOV_MEMBER("m_pVipSp", _vipSp),
                   ZOV_MEMBER("m_pNameLabel", _nameLabel),
                   ZOV_MEMBER("m_pLevelLabel", _levelLabel),
                   ZOV_MEMBER("m_pExpLabel", _expLabel),
                   ZOV_MEMBER("m_pTiliLabel", _tiliLabel),
                   ZOV_MEMBER("m_pTimeLabel", _timeLabel),
                   ZOV_MEMBER("m_pDiamondLabel", _diamondLabel),
                   ZOV_MEMBER("m_pCoinLabel", _coinLabel),
                   ZOV_MEMBER("m_pGongXunLabel", _gongXunLabel),
                   ZOV_MEMBER("m_pVipTagSp", _vipTagSp),
                   ZOV_MEMBER("m_pSVipTagSp", _sVipTagSp),
                   ZOV_MEMBER("m_pVipBtnNode", _vipBtnNode),
                   ZOV_MEMBER("m_pVipBtnLabel", _vipBtnLabel),
               }} {}

void RoleInfo::onCreate() {
    CCBIPanel::onCreate();
    // refreshView shows these three nodes but has no branch that hides them, so the hidden start
    // has to be set here.
    setShown(_vipTagSp, false);
    setShown(_sVipTagSp, false);
    setShown(_vipBtnNode, false);
}

void RoleInfo::onEnter() {
    CCBIPanel::onEnter();
    refreshView();
}

std::string RoleInfo::amountText(int64_t value) {
    // Integer division drops the remainder: 250,009,999 gives "25000万". Exactly 100,000,000 is not
    // above the limit and is written out in full, as are negative amounts.
    return value > kAmountWithUnit ? number(value / 10000) + "万" : number(value);
}

int64_t RoleInfo::secondsUntilFull(uint32_t stamina, uint32_t cap, int64_t interval, int64_t pointLeft) {
    // This guard also protects the unsigned subtraction below, which would wrap to a huge number
    // if stamina were at or above the cap.
    if (stamina >= cap) {
        return 0;
    }
    // With stamina 97, cap 100, an interval of 300 and 120 seconds left, two whole points follow
    // the running one: 2 * 300 + 120 = 720 seconds. One point short of the cap, just pointLeft
    // remains.
    return static_cast<int64_t>(cap - stamina - 1) * interval + pointLeft;
}

int64_t RoleInfo::staminaPointLeft() {
    const SceneMainCharacter* player = getMainCharacter();
    if (player == nullptr) {
        return 0;
    }
    // Both times are in milliseconds while the countdown is in seconds, hence the division by
    // 1000. A countdown of 200 reported 45,900 ms ago loses 45 whole seconds and leaves 155.
    const uint64_t now = GameTime::instance()->GetServerMSTime();
    const uint64_t reported = player->getRefreshStrengthTime();
    // A server clock behind the report counts as no time passed.
    const int64_t elapsed = now > reported ? static_cast<int64_t>((now - reported) / 1000) : 0;
    const int64_t left = static_cast<int64_t>(player->getCountDown()) - elapsed;
    // Once the countdown has run out the result stays at 0 until a new report arrives, so the time
    // shown never goes negative.
    return left > 0 ? left : 0;
}

void RoleInfo::refreshView() {
    SceneMainCharacter* player = getMainCharacter();
    const Cmd::CharacterMainData* record = player != nullptr ? player->GetMainData() : nullptr;
    // A record can only come from a player, so this one test also covers the player pointer used
    // in the rest of the method.
    if (record == nullptr) {
        return;
    }
    setText(_nameLabel, record->nameText());
    setText(_levelLabel, number(player->getUserLevel()));
    setText(_coinLabel, amountText(player->getUserMoney()));
    setText(_diamondLabel, amountText(player->getUserGold()));
    // Merit shows its low 32 bits as a signed number.
    setText(_gongXunLabel, amountText(static_cast<int32_t>(static_cast<uint32_t>(record->exploit))));
    setText(_expLabel, number(record->exp) + "/" + number(player->getNextLevelExp()));
    // The same cap serves the label and the countdown, so the two agree within one redraw.
    const uint32_t cap = player->getNextLevelTiLiZhi();
    setText(_tiliLabel, number(record->strength) + "/" + number(cap));
    ui::showFrame(_vipSp, "VIPicon_" + number(player->getUserVipLevel()) + ".png");
    if (record->strength < cap) {
        const config::globalset_t* settings = config::globalset();
        // Without the settings row the interval is 0, and the time shown shrinks to the rest of
        // the running point.
        const int64_t interval = settings != nullptr ? static_cast<int>(settings->tilizhiinterval) : 0;
        const int64_t seconds = secondsUntilFull(record->strength, cap, interval, staminaPointLeft());
        char text[32];
        // Hours are not folded into days: 7,325 seconds gives "02:02:05" and 90,000 gives
        // "25:00:00".
        std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                      static_cast<long long>(seconds % 3600 / 60), static_cast<long long>(seconds % 60));
        setText(_timeLabel, text);
    }
    if (player->getMirraVipOn()) {
        setShown(_vipBtnNode, true);
        // This wording stands for every state but 1, which replaces it with the renewal text
        // below. State 2 keeps it and shows the other tag.
        setText(_vipBtnLabel, "开通SVIP");
        if (record->mirraVipState == 1) {
            setShown(_sVipTagSp, true);
            setText(_vipBtnLabel, "续费SVIP");
        } else if (record->mirraVipState == 2) {
            setShown(_vipTagSp, true);
        }
    }
}

// The checks run from the general to the particular: payments open at all, a player present, the
// function unlocked. Each refusal returns false, which keeps the profile open, and the first and
// last may also show the reason.
bool RoleInfo::topUp() {
    if (!mainscreen::mainServices().isPaymodelOk()) {
        if (ui::UiServices* shell = ZovGuiManager::registry()->getServices()) {
            shell->showTopUpClosed();
        }
        return false;
    }
    SceneMainCharacter* player = getMainCharacter();
    if (player == nullptr) {
        return false;
    }
    if (!player->funIsUnlock(UNLOCK_RECHARGE)) {
        showLockedTip(player, UNLOCK_RECHARGE);
        return false;
    }
    if (GameMainUi* frame = ZovGuiManager::getPanel<GameMainUi>()) {
        frame->mainUISwitchToWithName(kTopUpScreen, false);
        mainscreen::itemScreens().rechargeSetEnterType(0);
    }
    // True is returned even when no main frame was found to switch, so the profile closes in that
    // case too.
    return true;
}

void RoleInfo::buttonCallback(engine::Ref* sender, unsigned /*event*/) {
    // A null sender or one that is not a node has no tag to read, and the cast turns both into
    // null.
    auto* node = dynamic_cast<engine::Node*>(sender);
    if (node == nullptr) {
        return;
    }
    switch (node->getTag()) {
        case kVipTag:
            if (GameMainUi* frame = ZovGuiManager::getPanel<GameMainUi>()) {
                frame->mainUISwitchToWithName(kVipScreen, false);
                mainscreen::itemScreens().vipShowOwnLevel();
            }
            break;
        case kBuyStrengthTag:
            if (GameMainUi* frame = ZovGuiManager::getPanel<GameMainUi>()) {
                frame->clickBuyStrength(nullptr);
            }
            break;
        case kTopUpTag:
            if (!topUp()) {
                // Returning here skips the removal at the end, which every other path through the
                // switch reaches, an unknown tag included.
                return;  // the profile stays
            }
            break;
        case kMoneyTreeTag:
            if (Panel* tree = GuiManager::instance()->showCentredOnTopLayer(kMoneyTree)) {
                mainscreen::itemScreens().moneyTreeSetNotEnoughMoneyVis(tree, false);
            }
            break;
        case kSuperVipTag: {
            SceneMainCharacter* player = getMainCharacter();
            const Cmd::CharacterMainData* record = player != nullptr ? player->GetMainData() : nullptr;
            // The payment needs the feature switched on, a record and a state that maySubscribe
            // accepts. Whatever the outcome, the pop-up closes afterwards.
            if (player != nullptr && player->getMirraVipOn()) {
                setShown(_vipBtnNode, true);
                if (record != nullptr && maySubscribe(record->mirraVipState)) {
                    mainscreen::mainServices().pay(kSuperVipPayKind, std::string());
                }
            }
            break;
        }
        default:
            break;
    }
    // The registry may hold the last reference besides the parent.
    retain();
    // Nothing after this may rely on the parent's reference. The extra retain keeps the object
    // alive until release, which may destroy it, so no member is touched after that call.
    removeFromParentAndCleanup(true);
    release();
}

// Names outside the list in the constructor, or meant for another target, go on to the base class.
bool RoleInfo::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                         engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler RoleInfo::onResolveCCBCCControlSelector(engine::Ref* target,
                                                               const std::string& selectorName) {
    // The string must match the selector name in the layout. All the buttons share this one
    // handler and differ by tag.
    if (target == this && selectorName == "buttonCallback") {
        return engine::controlHandler(this, &RoleInfo::buttonCallback);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}
