/*
 * Shows the death popup and drives it from one timer that ticks each second while the popup is on
 * screen. Each tick first serves the two speech bubbles, then the countdown; the tick that finds
 * the countdown at 0 asks for the free revival and closes through closeDeadLayer, which lets the
 * popup queue go on. The paid button only sends its request and leaves the popup open. Taps on a
 * head and the timer share showTalkTip, so either one restarts that head's wait for its next
 * taunt.
 */
#include "CastleWarDeadLayer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ctime>

#include "AnimateActionManager.h"
#include "AnimateNodeKinds.h"
#include "CastleWarControl.h"
#include "CastleWarData.h"
#include "CastleWarPanelText.h"
#include "Castle_War_talking.pb.h"
#include "CmdHandler.h"
#include "GuiManager.h"
#include "SceneMainCharacter.h"
#include "battle.pb.h"
#include "engine/actions/ActionInstants.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/director/Director.h"
#include "engine/labels/LabelTTF.h"
#include "engine/sprites/Sprite.h"
#include "engine/ui/ControlButton.h"

namespace {

const char* const kTimerKey = "CastleWarDeadLayer.updateTime";
// The sprite of the bubble's default node that the left bubble mirrors.
constexpr int kBubbleSpriteTag = 1;

int64_t systemSeconds() {
    return static_cast<int64_t>(std::time(nullptr));
}

CastleWarDeadLayer::SecondsClock& secondsClock() {
    // One clock for the whole process, not one per popup: a replaced clock stays in force for
    // later popups until it is set again.
    static CastleWarDeadLayer::SecondsClock clock = &systemSeconds;
    return clock;
}

// A draw in [0, 1) in single precision, as lrand48 / 2^31; the top draws,
// which single precision rounds up to 1, are held just below it.
float drawFraction() {
    const float r = static_cast<float>(lrand48()) / 2147483648.0f;
    return std::min(r, std::nextafter(1.0f, 0.0f));
}

// The number of taunt texts, read at the earliest taunt and kept.
int tauntCount() {
    static const int count = castlewar::settingValue(CastleWarDeadLayer::kTauntCountRow);
    return count;
}

void sendRevive(uint32_t type) {
    battle::CityBattlePlayerRelive request;
    request.set_relive_type(type);
    CmdHandler::instance()->send_protomsg(request);
}

}  // namespace

void CastleWarDeadLayer::setSecondsClock(SecondsClock clock) {
    secondsClock() = clock != nullptr ? clock : &systemSeconds;
}

int64_t CastleWarDeadLayer::now() {
    return secondsClock()();
}

CastleWarDeadLayer::CastleWarDeadLayer()
    : _members{"CastleWarDeadLayer.cpp",
               {
                   ZOV_MEMBER("waitTime", _waitTime),
                   ZOV_MEMBER("castLabel", _castLabel),
                   ZOV_MEMBER("totalLabel", _totalLabel),
                   ZOV_MEMBER("leftBtn", _leftBtn),
                   ZOV_MEMBER("rightBtn", _rightBtn),
               }} {}

CastleWarDeadLayer::~CastleWarDeadLayer() {
    // Gives back the references that setRetained took in onCreate; they are separate from those
    // the parent holds on its children.
    ui::releaseRetained(_leftBubble);
    ui::releaseRetained(_rightBubble);
}

bool CastleWarDeadLayer::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                   engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler CastleWarDeadLayer::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                         const std::string& selectorName) {
    if (target == this && selectorName == "buttonCallback") {
        return engine::controlHandler(this, &CastleWarDeadLayer::buttonCallback);
    }
    if (target == this && selectorName == "headClick") {
        return engine::controlHandler(this, &CastleWarDeadLayer::headClick);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

CastleWarDeadLayer* CastleWarDeadLayer::showCastleWarDeadLayer() {
    bool added = false;
    CastleWarDeadLayer* popup = GuiManager::instance()->showCentredOnTopLayer<CastleWarDeadLayer>(&added);
    // The null reaches executeDeadMsg, which answers 0, so the queue moves on.
    if (popup == nullptr) {
        return nullptr;
    }
    if (added) {
        popup->resetDeadTime();
    }
    // Comes after resetDeadTime so that a new popup's label shows the full countdown instead of
    // the initial 0.
    popup->updateLayer();
    return popup;
}

void CastleWarDeadLayer::onCreate() {
    CCBIPanel::onCreate();
    // One bubble over each head, hidden until it speaks; the left one faces
    // the other way.
    for (const bool left : {true, false}) {
        LabelAnimateNode* bubble =
            AnimateActionManager::instance()->createAniNode<LabelAnimateNode>(kBubbleLayout);
        // A bubble that cannot be built leaves its pointer null. showTalkTip allows for that, and
        // the rest of the popup works without it.
        if (bubble == nullptr) {
            continue;
        }
        if (engine::Node* head = left ? _leftBtn : _rightBtn) {
            bubble->setPosition(head->getPosition());
        }
        bubble->setVisible(false);
        // The same node is shown again for each taunt, so it has to stay in place when its
        // animation ends.
        bubble->setAnimateAutoRemove(false);
        addChild(bubble);
        if (left) {
            engine::Node* holder = bubble->getDefaultNode();
            if (auto* sprite = dynamic_cast<engine::Sprite*>(
                    holder != nullptr ? holder->getChildByTag(kBubbleSpriteTag) : nullptr)) {
                sprite->setFlipX(true);
            }
        }
        ui::setRetained(left ? _leftBubble : _rightBubble, bubble);
    }
}

void CastleWarDeadLayer::onEnter() {
    CCBIPanel::onEnter();
    refreshView();
    // The first tick comes a second after entering. The callback captures this, so onExit must
    // unschedule it under the same key.
    schedule(
        kTimerKey, [this](float dt) { updateTime(dt); }, 1.0f);
}

void CastleWarDeadLayer::onExit() {
    unschedule(kTimerKey);
    CCBIPanel::onExit();
}

void CastleWarDeadLayer::resetDeadTime() {
    _secondsLeft = castlewar::settingValue(kReviveSecondsRow);
}

int64_t CastleWarDeadLayer::revivePrice() {
    const int64_t revivals = getCastleWarData()->getUserInfo().relive_count();
    // With a base of 20 and a step of 10, a player who has revived 3 times pays 20 + 3 × 10 = 50.
    // The revival count is widened first so that the product is computed in 64 bits.
    return castlewar::settingValue(kBasePriceRow) + revivals * castlewar::settingValue(kPriceStepRow);
}

void CastleWarDeadLayer::updateLayer() {
    const uint32_t diamonds =
        SceneMainCharacter::exists() ? SceneMainCharacter::instance()->getUserGold() : 0;
    castlewar::setText(_castLabel, castlewar::textf("%lld", static_cast<long long>(revivePrice())));
    castlewar::setText(_totalLabel, castlewar::textf("%u", diamonds));
    castlewar::setText(_waitTime, castlewar::textf("（%d）", _secondsLeft));
}

void CastleWarDeadLayer::closeDeadLayer() {
    // The timer may hold the last call into it.
    retain();
    // Balances the retain above, but only when the autorelease pool is drained, so the object
    // outlives the removal and the rest of the calling tick.
    autorelease();
    if (getParent() != nullptr) {
        removeFromParent();
    }
    // Must follow the removal: this may open the next popup at once, and a second death message
    // would otherwise find this popup still open, reuse it and get no new countdown.
    CastleWarControl::instance()->CastleMsgFinish();
}

void CastleWarDeadLayer::buttonCallback(engine::Ref* /*sender*/, unsigned /*event*/) {
    const uint32_t diamonds =
        SceneMainCharacter::exists() ? SceneMainCharacter::instance()->getUserGold() : 0;
    // Compared as signed 64-bit values, because the price is signed and the diamonds are not.
    // Without a main character the balance counts as 0.
    if (static_cast<int64_t>(diamonds) < revivePrice()) {
        castlewar::toast("钻石不足", notifymanager::Notify2);
        return;
    }
    // The popup stays until the server answers.
    const int64_t seconds = now();
    // Strictly more than 3 whole seconds: after a request at 100, a press at 103 is dropped and
    // one at 104 goes out.
    if (seconds > _lastPaidRequest + 3) {
        _lastPaidRequest = seconds;
        sendRevive(kPaidRevive);
    }
}

void CastleWarDeadLayer::headClick(engine::Ref* sender, unsigned /*event*/) {
    // Gated by time, not by the once-a-second ticks: two ticks can fall
    // between taps little more than a second apart.
    const double now = engine::Director::getInstance()->getTotalTime();
    // After a tap at 10.0 one at 11.9 is ignored and one at 12.0 speaks. An ignored tap returns
    // before the time is stored, so rapid tapping does not prolong the wait.
    if (_lastHeadTap && now - *_lastHeadTap < kHeadTapSeconds) {
        return;
    }
    _lastHeadTap = now;
    const auto* head = dynamic_cast<engine::Node*>(sender);
    // Any other tag, or a sender that is not a node, speaks through the right bubble.
    showTalkTip(head != nullptr && head->getTag() == kLeftHeadTag);
}

void CastleWarDeadLayer::updateTime(float /*dt*/) {
    updateTalkTip();
    // A countdown of 10 takes ten ticks to reach 0, and the eleventh sends the request and closes.
    if (_secondsLeft != 0) {
        --_secondsLeft;
        castlewar::setText(_waitTime, castlewar::textf("（%d）", _secondsLeft));
        return;
    }
    const int64_t seconds = now();
    if (seconds > _lastFreeRequest + 3) {
        _lastFreeRequest = seconds;
        sendRevive(kFreeRevive);
    }
    // Closes whether or not the request was throttled, and does not wait for the server's answer.
    closeDeadLayer();
}

void CastleWarDeadLayer::updateTalkTip() {
    // A counter of 2 is used up by two ticks and the head speaks on the third. Both counters start
    // at 0, so an untapped head speaks on the first tick.
    if (_leftTalkTicks > 0) {
        --_leftTalkTicks;
    } else {
        showTalkTip(true);
    }
    if (_rightTalkTicks > 0) {
        --_rightTalkTicks;
    } else {
        showTalkTip(false);
    }
}

int CastleWarDeadLayer::tauntId(float r, int count) {
    // With 20 texts, a draw of 0.5 gives row 10, while 0.02 gives 0.4, which truncates to 0 and is
    // raised to row 1. The upper limit is tested on the float, before the cast, since converting a
    // float too large for an int is undefined.
    const float scaled = r * static_cast<float>(count);
    const int id = scaled >= static_cast<float>(kMaxTauntId) ? kMaxTauntId : static_cast<int>(scaled);
    return std::max(1, id);
}

void CastleWarDeadLayer::showTalkTip(bool left) {
    const int id = tauntId(drawFraction(), tauntCount());
    LabelAnimateNode* bubble = left ? _leftBubble : _rightBubble;
    if (bubble != nullptr) {
        // Cancels the pending hide of an earlier taunt. If a head spoke at 0 s and is tapped at 1
        // s, the old hide at 1.5 s would otherwise cut the new text off after half a second.
        bubble->stopAllActions();
        bubble->setVisible(true);
        bubble->runAutoAnimate(0.0f);
        bubble->setTTFString(tbx::Castle_War_talking(static_cast<unsigned int>(id)).txt().c_str(), 0);
        bubble->runAction(
            engine::Sequence::create({engine::DelayTime::create(kTauntSeconds), engine::Hide::create()}));
    }
    (left ? _leftTalkTicks : _rightTalkTicks) = static_cast<int>(2.0f + 2.0f * drawFraction());
}
