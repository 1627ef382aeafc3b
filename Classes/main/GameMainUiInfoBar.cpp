// The main frame's information bar, badges and top-bar actions: the balances
// with their count-up and its sound, exp and stamina with the stamina
// countdown, the VIP picture and member tags, the red points and "new"
// badges of the bottom bar, the mail badge, the four top-bar buttons and the
// flying coins of a resident's tribute.
#include <algorithm>
#include <climits>
#include <cstdio>

#include "AnimateActionManager.h"
#include "AnimateNode.h"
#include "CardTeamManager.h"
#include "DeviceServices.h"
#include "GameActions.h"
#include "GameMainUi.h"
#include "GuiManager.h"
#include "ItemScreens.h"
#include "MailManager.h"
#include "MainServices.h"
#include "Package.h"
#include "RoleInfo.h"
#include "SceneMainCharacter.h"
#include "TableCatalogue.h"
#include "TaskManager.h"
#include "TopUILayerBase.h"
#include "UiServices.h"
#include "ZovGuiManager.h"
#include "engine/actions/ActionInstants.h"
#include "engine/actions/BezierTo.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/JumpBy.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/Sequence.h"
#include "engine/director/Director.h"
#include "engine/labels/LabelBMFont.h"
#include "engine/labels/LabelTTF.h"
#include "engine/nodes/Layer.h"
#include "engine/sprites/Scale9Sprite.h"
#include "engine/sprites/Sprite.h"
#include "gachatype.pb.h"
#include "gamedata.h"
#include "newmassive.pb.h"

namespace {

constexpr int kRiseSound = 1018;
// The tag lets updateCounter find and stop a running count on a label without touching other
// actions on that label.
constexpr int kCountTag = 0x4E554D;  // the count-up on a balance label
constexpr float kCoinCountSeconds = 2.5f;
constexpr float kCountSeconds = 0.5f;
constexpr int64_t kYi = 100000000;
// Both thresholds are compared with a strict greater-than, so a balance of exactly 100000 is still
// written out in full.
constexpr int64_t kWanFrom = 100000;
constexpr int kCoinCount = 25;
// This is the loop index in showResidentAct that is given to the diamond. It has to stay below
// kCoinCount, or no diamond would ever fly.
constexpr int kDiamondCoin = 9;
constexpr int kCoinTargetTag = 3;
constexpr int kDiamondTargetTag = 4;
constexpr int kTopTipZOrder = 200;

void setShown(engine::Node* node, bool shown) {
    if (node != nullptr) {
        node->setVisible(shown);
    }
}

// Tries the two label classes in turn. A null node or a node of another class fails both casts and
// is left alone, so callers need not check their label first.
void setLabel(engine::Node* label, const std::string& text) {
    if (auto* bitmap = dynamic_cast<engine::LabelBMFont*>(label)) {
        bitmap->setString(text);
    } else if (auto* ttf = dynamic_cast<engine::LabelTTF*>(label)) {
        ttf->setString(text);
    }
}

std::string number(int64_t value) {
    return std::to_string(value);
}

// A count's end points, held within what the count action takes.
int countValue(int64_t value) {
    // Above 100000 updateCounter writes fixed text instead of counting, so on the high side it is
    // the old value that needs the clamp: falling from 3000000000 diamonds to 500 starts the count
    // at 2147483647 rather than at a wrapped number.
    return static_cast<int>(std::clamp<int64_t>(value, INT_MIN, INT_MAX));
}

// Centres a panel on the top UI layer and adds it there (z order z).
void showOnTopLayer(Panel* panel, int z) {
    TopUILayerBase* top = GuiManager::instance()->getTopUILayer();
    if (panel == nullptr || top == nullptr) {
        return;
    }
    const engine::Size size = top->getContentSize();
    panel->ignoreAnchorPointForPosition(false);
    panel->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    panel->setPosition(size.width * 0.5f, size.height * 0.5f);
    // A panel that already hangs somewhere is only centred again, since a node can have one parent
    // at a time.
    if (panel->getParent() == nullptr) {
        top->addChild(panel, z);
    }
}

}  // namespace

// --- the balances ------------------------------------------------------------------

std::string GameMainUi::counterText(Counter counter, int64_t value) {
    const bool withYi = counter == Counter::Coins || counter == Counter::Diamonds;
    if (withYi && value > kYi) {
        return number(value / kYi) + "亿";
    }
    if (value > kWanFrom) {
        return number(value / 10000) + "万";
    }
    return std::string();
}

// Shows a balance and compares it with the last one shown, which the session object keeps for each
// counter. The order matters: the old value is read first, serves as the start of the count and
// the test for the sound, and is overwritten last. Storing earlier would make every change look
// like none.
void GameMainUi::updateCounter(engine::Node* label, Counter counter, int64_t value) {
    gamedata* session = gamedata::instance();
    int64_t old = 0;
    switch (counter) {
        case Counter::Coins:
            old = static_cast<int64_t>(session->getOldMoney());
            break;
        case Counter::Diamonds:
            old = static_cast<int64_t>(session->getOldGold());
            break;
        case Counter::Merit:
            old = static_cast<int64_t>(session->getOldGongXun());
            break;
        case Counter::Fight:
            old = static_cast<int64_t>(session->getOldFight());
            break;
    }
    if (label != nullptr) {
        // A count from an earlier refresh would otherwise write its own end
        // over this value when it finishes.
        label->stopActionByTag(kCountTag);
        // There are three ways to show the value: shortened text is set at once, coins that fell
        // or stayed equal are set at once, and everything else counts from old to new. Merit,
        // diamonds and fight therefore also count downwards, while coins only count up.
        const std::string fixed = counterText(counter, value);
        if (!fixed.empty()) {
            setLabel(label, fixed);
        } else if (counter == Counter::Coins && old >= value) {
            setLabel(label, number(value));
        } else {
            const float seconds = counter == Counter::Coins ? kCoinCountSeconds : kCountSeconds;
            CCNumberAction* count = CCNumberAction::create(seconds, countValue(old), countValue(value), "%d");
            // Without the tag, the stop at the next refresh would not find this action.
            count->setTag(kCountTag);
            label->runAction(count);
        }
    }
    // The sound marks a rise from a known value. An old value of 0 stays silent, so going from 0
    // to 500 makes no sound while 500 to 600 does. This and the store below also happen when the
    // label is null.
    if (old != 0 && old < value) {
        mainscreen::deviceServices().playEffect(kRiseSound);
    }
    const uint64_t stored = static_cast<uint64_t>(value);
    switch (counter) {
        case Counter::Coins:
            session->setOldMoney(stored);
            break;
        case Counter::Diamonds:
            session->setOldGold(stored);
            break;
        case Counter::Merit:
            session->setOldGongXun(stored);
            break;
        case Counter::Fight:
            session->setOldFight(stored);
            break;
    }
}

// Redraws the whole bar from the character's main data and does nothing until that data exists.
// Each balance passes through updateCounter, so calling this again with unchanged values plays no
// sound.
void GameMainUi::reloadPlayerInfo() {
    SceneMainCharacter* player = getMainCharacter();
    const Cmd::CharacterMainData* record = player != nullptr ? player->GetMainData() : nullptr;
    if (record == nullptr) {
        return;
    }
    const std::string name = record->nameText();
    mainscreen::mainServices().pushDataCPlusToJava(2, name);
    setLabel(_nameLabel, name);
    setLabel(_levelBmLabel, "Lv" + number(player->getUserLevel()));
    updateCounter(_jinBiBmFont, Counter::Coins, player->getUserMoney());
    updateCounter(_baoShiBmFont, Counter::Diamonds, player->getUserGold());
    updateCounter(_gongxunBMFont, Counter::Merit, static_cast<int64_t>(record->exploit));
    const int32_t fight = static_cast<int32_t>(CardTeamManager::instance()->getFightingCapacityWith(0));
    updateCounter(_fightpoint, Counter::Fight, fight);
    refreshExpData();
    refreshTiLi();
    setShown(_gachaSp, false);
    // The gacha sprite serves as the anchor for its red point. The point is added to the sprite's
    // parent, not to the sprite, so it can be seen while the sprite itself stays hidden.
    updateGachaRedPoint();
    setShown(_gachaSp, false);
    showFrame(_vipNum, "VIPv_v" + number(player->getUserVipLevel()) + ".png");
    // State 2 shows one tag, state 1 the other, and any other state hides both. While
    // getMirraVipOn is false neither tag's visibility is changed here.
    if (player->getMirraVipOn()) {
        setShown(_vipTagSp, record->mirraVipState == 2);
        setShown(_sVipTagSp, record->mirraVipState == 1);
    }
}

void GameMainUi::refreshExpData() {
    SceneMainCharacter* player = getMainCharacter();
    const Cmd::CharacterMainData* record = player != nullptr ? player->GetMainData() : nullptr;
    if (record == nullptr || _expSprite == nullptr) {
        return;
    }
    const uint32_t next = player->getNextLevelExp();
    _expSprite->setVisible(true);
    // The bar is stretched by the share of experience gained: 300 of 1200 gives 0.25, and anything
    // beyond the requirement stops at 1. A requirement of 0 draws a full bar and avoids dividing
    // by zero.
    _expSprite->setScaleX(next == 0 ? 1.0f : std::min(1.0f, static_cast<float>(record->exp) / next));
}

// Updates the stamina text, bar and countdown visibility together. With 30 of 120 the text is
// "30/120", the bar is scaled to 0.25 and the countdown shows, because 30 is below half of 120; at
// 60 it is hidden.
void GameMainUi::refreshTiLi() {
    SceneMainCharacter* player = getMainCharacter();
    const Cmd::CharacterMainData* record = player != nullptr ? player->GetMainData() : nullptr;
    if (record == nullptr) {
        return;
    }
    const uint32_t cap = player->getNextLevelTiLiZhi();
    // A cap of 0 is replaced by 100 for the bar and the half-way test, which keeps the division
    // valid. The text still prints the cap as reported.
    const uint32_t max = cap != 0 ? cap : 100;
    if (_tiliBMFont != nullptr) {
        _tiliBMFont->setZOrder(2);
        _tiliBMFont->setString(number(record->strength) + "/" + number(cap));
    }
    if (_tiliSprite != nullptr) {
        _tiliSprite->setScaleX(std::min(1.0f, static_cast<float>(record->strength) / max));
    }
    setShown(_max, false);
    if (_plus != nullptr) {
        _plus->setZOrder(3);
    }
    setShown(_cdTimeText, record->strength < max / 2);
}

// --- the stamina countdown ----------------------------------------------------------

void GameMainUi::getCDTime(unsigned seconds, std::string& text) {
    char out[32];
    std::snprintf(out, sizeof out, "%02u:%02u", seconds / 60, seconds % 60);
    text = out;
}

// Asks RoleInfo for the time left on each tick instead of subtracting the elapsed time, so late or
// uneven ticks add up to no error. The same tick redraws the role panel if one is found.
void GameMainUi::scheduleCDTime(float /*dt*/) {
    if (_cdTimeText != nullptr) {
        // Run out before the next report: "00:00", never a wrapped count.
        std::string text;
        getCDTime(static_cast<unsigned>(RoleInfo::staminaPointLeft()), text);
        _cdTimeText->setString(text);
    }
    if (RoleInfo* profile = ZovGuiManager::getPanel<RoleInfo>()) {
        profile->refreshView();
    }
}

// --- badges -------------------------------------------------------------------------

AnimateNode* GameMainUi::redPoint(AnimateNode*& point, engine::Node* anchor) {
    if (point == nullptr && anchor != nullptr && anchor->getParent() != nullptr) {
        AnimateNode* made = AnimateActionManager::instance()->createAniNode<AnimateNode>("UI_redpoint");
        if (made != nullptr) {
            ui::setRetained(point, made);
            // The position is copied once, at creation. Moving the anchor later does not move the
            // badge.
            point->setPosition(anchor->getPosition());
            anchor->getParent()->addChild(point);
        }
    }
    return point;
}

// Sets a badge's visibility and creates it only when it must be shown, so a badge that has never
// been due costs no node.
void GameMainUi::showRedPoint(AnimateNode*& point, engine::Node* anchor, bool shown) {
    if (!shown && point == nullptr) {
        return;  // nothing to hide yet
    }
    if (AnimateNode* made = redPoint(point, anchor)) {
        made->setVisible(shown);
    }
}

void GameMainUi::updateGachaRedPoint() {
    SceneMainCharacter* player = getMainCharacter();
    if (player == nullptr) {
        return;
    }
    const bool recruit = player->funIsUnlock(UNLOCK_RECRUIT);
    // Any one of three reasons lights the badge: enough recruit items for the amount in table row
    // 1, a free draw whose waiting time has reached 0, or enough chips for a purple card. The free
    // draw depends on its own unlock; the other two share the recruit unlock. If the row asks for
    // 10, then 10 items light it and 9 alone do not.
    const bool shown = (recruit && player->getUserRecruitNum() >= tbx::gachatype(1).itemamount()) ||
                       (player->getFreeGachaLeftTime() == 0 && player->funIsUnlock(UNLOCK_RECRUIT_SECOND)) ||
                       (recruit && Package::instance()->enoughChipToPurpleCard());
    showRedPoint(_gachaPoint, _gachaSp, shown);
}

void GameMainUi::updateTaskRedTipState() {
    SceneMainCharacter* player = SceneMainCharacter::instance();
    const TaskManager* tasks = TaskManager::instance();
    // Daily and target tasks are each tested behind their own unlock, so finished tasks of a
    // locked function raise nothing. The result is also kept in the field, not just passed to the
    // badge.
    _taskRedTip = (player->funIsUnlock(UNLOCK_DAILY_MISSION) &&
                   (tasks->cheackAnyDailyBoxCanGet() || tasks->hasFinishedDailyTask())) ||
                  (player->funIsUnlock(UNLOCK_TARGET_TASK) && tasks->hasFinishedTargetTask());
    showRedPoint(_taskPoint, _hasFinishTask, _taskRedTip);
    // This node only lends its position and parent to the badge, so it is hidden whatever the
    // result.
    setShown(_hasFinishTask, false);
}

void GameMainUi::updateZhengZhanRedTipState() {
    SceneMainCharacter* player = SceneMainCharacter::instance();
    const newmassive::ResExpeditionPoint& point = gamedata::instance()->getZhengzhanRedPointData();
    // One unlock gates all four signals. While the campaign tab is locked, the badge stays off
    // even if the session data holds a non-zero count.
    const bool shown =
        player->funIsUnlock(UNLOCK_CAMPAIGN_TAB) && (point.token() != 0 || point.red_cliff() != 0 ||
                                                     point.is_attack_castle() || point.is_server_battle());
    showRedPoint(_zhengZhanPoint, _hasFinishZhengZhan, shown);
}

void GameMainUi::updateNewSpriteState() {
    setShown(_fubenNew, false);
    setShown(_zhengzhanNew, false);
    SceneMainCharacter* player = SceneMainCharacter::instance();
    // An entry of 0 together with an unlocked function puts up the "new" badge. Entries 0 and 1
    // feed the first badge and entries 2 to 4 the second, so the index order must match the code
    // that fills the array.
    const std::array<uint32_t, 6>& effect = gamedata::instance()->getFunEffectState();
    setShown(_fubenNew, (effect[0] == 0 && player->funIsUnlock(UNLOCK_ELITE)) ||
                            (effect[1] == 0 && player->funIsUnlock(UNLOCK_SOLO_RIDE)));
    setShown(_zhengzhanNew, (effect[2] == 0 && player->funIsUnlock(UNLOCK_ARENA)) ||
                                (effect[3] == 0 && player->funIsUnlock(UNLOCK_CITY_ROB)) ||
                                (effect[4] == 0 && player->funIsUnlock(UNLOCK_DAV_OZEDI)));
}

void GameMainUi::updateHasNewMail() {
    setShown(_hasNewMail, MailManager::instance()->hasUnreadMail());
}

// --- the top bar's buttons ----------------------------------------------------------

void GameMainUi::clickBuyStrength(engine::Ref* /*sender*/) {
    SceneMainCharacter* player = getMainCharacter();
    if (player == nullptr || player->checkZeroInfo()) {
        return;
    }
    const Cmd::CharacterMainData* record = player->GetMainData();
    GuiManager* gui = GuiManager::instance();
    if (record != nullptr && record->buyStrengthTimes > 0) {
        Panel* buy = gui->createPanel("BuyStrength", false);
        if (buy == nullptr) {
            return;
        }
        const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
        const engine::Size size = buy->getContentSize();
        // The purchase panel is placed by its lower left corner: a panel 400 wide on a 1280 wide
        // view starts at x 440. The tips panel below is instead anchored at its middle and put on
        // the centre of the window.
        buy->setPosition((visible.width - size.width) / 2, (visible.height - size.height) / 2);
        gui->pushPanel(buy, true, nullptr);
        return;
    }
    Panel* tips = gui->getOrCreatePanel("MakeMoneyTreeTips");
    TopUILayerBase* top = gui->getTopUILayer();
    if (tips == nullptr || top == nullptr) {
        return;
    }
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    tips->ignoreAnchorPointForPosition(false);
    tips->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    tips->setPosition(win.width / 2, win.height / 2);
    // The tips panel may be one that is already on show, as it is fetched or created. It is then
    // centred again but not added a second time.
    if (tips->getParent() == nullptr) {
        top->addChild(tips, kTopTipZOrder);
    }
}

void GameMainUi::clickBuyGem(engine::Ref* /*sender*/) {
    SceneMainCharacter* player = getMainCharacter();
    if (player == nullptr || player->checkZeroInfo()) {
        return;
    }
    // Payment availability is tested before the unlock. With payment off the player gets the
    // closed notice, even if recharging is still locked for them.
    if (mainscreen::mainServices().isPaymodelOk()) {
        if (!player->funIsUnlock(UNLOCK_RECHARGE)) {
            showLockedTip(UNLOCK_RECHARGE);
            return;
        }
        mainUISwitchToWithName("Recharge", false);
        mainscreen::itemScreens().rechargeSetEnterType(0);
        return;
    }
    if (ui::UiServices* shell = ZovGuiManager::registry()->getServices()) {
        shell->showTopUpClosed();
    }
}

void GameMainUi::clickAddMoney(engine::Ref* /*sender*/) {
    SceneMainCharacter* player = getMainCharacter();
    if (player == nullptr || player->checkZeroInfo()) {
        return;
    }
    Panel* tree = GuiManager::instance()->createPanel("MakeMoneyTreePanel", false);
    mainscreen::itemScreens().moneyTreeSetNotEnoughMoneyVis(tree, false);
    showOnTopLayer(tree, 0);
}

void GameMainUi::clickMail(engine::Ref* /*sender*/, unsigned /*event*/) {
    mainUISwitchToWithName("MailPanel", true);
}

// --- the flying coins ---------------------------------------------------------------

uint32_t GameMainUi::coinInt() {
    return static_cast<uint32_t>(_coinRandom() >> 1);  // 31 bits
}

double GameMainUi::coinRandom() {
    // The divisor is 2 to the power 31, one more than the largest 31-bit number, so the result
    // never reaches 1.
    return static_cast<double>(coinInt()) / 2147483648.0;  // [0, 1)
}

// Draws all random numbers of one flight up front and returns plain values, which getGoldAction
// then turns into engine actions. Kind 1 scatters to the left, any other kind to the right.
GameMainUi::CoinFlight GameMainUi::planCoinFlight(int kind, const engine::Vec2& from,
                                                  const engine::Vec2& to) {
    const float d = kind == 1 ? -1.0f : 1.0f;
    auto r = [this] { return static_cast<float>(coinRandom()); };
    auto s = [this] { return static_cast<float>(2.0 * coinRandom() - 1.0); };
    CoinFlight flight;
    // Three falling jumps, each narrower than the last.
    const float widths[3] = {20, 15, 10};
    const float heights[3] = {180, 60, 25};
    const float heightSpread[3] = {30, 15, 10};
    const float drops[3] = {-25, 0, 5};
    const float durations[3] = {0.4f, 0.3f, 0.2f};
    for (int i = 0; i < 3; ++i) {
        CoinFlight::Jump& jump = flight.jumps[i];
        // The spread equals the base width, so a jump covers between 0 and twice its width and
        // never turns back. With s at 0.5 and kind 1, the first jump moves by (20 + 10) * -1 =
        // -30. Raising the spread alone would let coins reverse.
        jump.by = engine::Vec2((widths[i] + widths[i] * s()) * d, drops[i]);
        jump.height = heights[i] + heightSpread[i] * s();
        jump.seconds = durations[i] + 0.1f * r();
    }
    flight.moveBy = engine::Vec2(5 * d, 0);
    // The remainder is 0, 1 or 2, which gives a curve of 0.6, 0.7 or 0.8 seconds.
    flight.bezierSeconds = static_cast<float>(coinInt() % 3 + 6) / 10.0f;
    // The cast to int comes before the subtraction, because an unsigned 30 - 100 would wrap to a
    // huge number. The shift runs from -100 to 99 and moves the bend sideways from the midpoint:
    // from x 100 to x 500 with a shift of -40, the control point lies at x 340.
    const float c = static_cast<float>(static_cast<int>(coinInt() % 200) - 100);
    flight.control = engine::Vec2((from.x + to.x) / 2 - c, (from.y + to.y) / 2);
    flight.to = to;
    return flight;
}

// Chains the planned steps into one sequence. The jumps and the short move are relative to
// wherever the coin is, while the curve ends at an absolute point, so every coin lands on the
// target however far it was scattered.
engine::FiniteTimeAction* GameMainUi::getGoldAction(int kind, const engine::Vec2& from,
                                                    const engine::Vec2& to) {
    const CoinFlight flight = planCoinFlight(kind, from, to);
    std::vector<engine::FiniteTimeAction*> steps;
    for (const CoinFlight::Jump& jump : flight.jumps) {
        steps.push_back(engine::JumpBy::create(jump.seconds, jump.by, jump.height, 1));
    }
    steps.push_back(engine::MoveBy::create(CoinFlight::kMoveSeconds, flight.moveBy));
    steps.push_back(engine::DelayTime::create(CoinFlight::kWaitSeconds));
    engine::BezierConfig curve;
    curve.controlPoint1 = flight.control;
    curve.controlPoint2 = flight.control;
    curve.endPosition = flight.to;
    steps.push_back(engine::BezierTo::create(flight.bezierSeconds, curve));
    steps.push_back(engine::FadeTo::fadeOut(CoinFlight::kFadeSeconds));
    // Must stay last: it takes the node off its parent once the fade is over, so callers need not
    // keep track of the coins they launch.
    steps.push_back(engine::RemoveSelf::create());
    return engine::Sequence::create(steps);
}

// Launches 24 coins from the source, and for a count above 1 a diamond as well. The source and
// both targets are looked up by tag among the direct children, and the diamond target is only
// required when a diamond will fly. The reward argument is not used.
void GameMainUi::showResidentAct(int sourceTag, int /*reward*/, int count) {
    engine::Node* source = getChildByTag(sourceTag);
    engine::Node* coinTarget = getChildByTag(kCoinTargetTag);
    engine::Node* diamondTarget = getChildByTag(kDiamondTargetTag);
    // Every flight starts at the source and ends at a target: without them
    // there is no animation to play.
    if (source == nullptr || coinTarget == nullptr || (count > 1 && diamondTarget == nullptr)) {
        return;
    }
    const engine::Vec2 from = source->getPosition();
    for (int i = 0; i < kCoinCount; ++i) {
        engine::Sprite* coin = engine::Sprite::create();
        showFrame(coin, "item_jinbi_s.png");
        if (i == kDiamondCoin) {
            if (count <= 1) {
                // Without a diamond this index is left out altogether, so the sprite just made is
                // neither added nor animated.
                continue;
            }
            showFrame(coin, "item_zuanshi_s.png");
            coin->setVisible(false);
            // The animation hangs in a plain node, and the flight runs on that node, carrying the
            // animation with it. The hidden sprite of this index still flies along the coin path
            // and removes itself at the end.
            engine::Node* holder = engine::Node::create();
            if (AnimateNode* diamond =
                    AnimateActionManager::instance()->createAniNode<AnimateNode>("UI_city_diamond")) {
                holder->addChild(diamond);
            }
            holder->setPosition(from);
            addChild(holder);
            holder->runAction(
                getGoldAction(static_cast<int>(coinInt() % 2) + 1, from, diamondTarget->getPosition()));
        }
        coin->setPosition(from);
        coin->runAction(getGoldAction(static_cast<int>(coinInt() % 2) + 1, from, coinTarget->getPosition()));
        addChild(coin);
    }
}
