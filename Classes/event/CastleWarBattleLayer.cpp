/*
 * Turns one fight-result message into the popup's text, rows and reward pictures, then runs it
 * until a touch or the timer closes it. showCastleWarBattleLayer is the way in: it gets the popup
 * on screen first, then has updateLayer fill it and store both sides' sums. Those sums wait for
 * the layout's key frame, which calls bloodChangAni to animate them. A one-second timer lives
 * between onEnter and onExit and shares the countdown with the touch handler. Both ways out meet
 * in closeBattleLayer, which hands control back to CastleWarControl.
 */
#include "CastleWarBattleLayer.h"

#include <map>

#include "CastleWarControl.h"
#include "CastleWarPanelText.h"
#include "EventAnimateKinds.h"
#include "GameActions.h"
#include "GuiManager.h"
#include "SessionLog.h"
#include "TableCatalogue.h"
#include "engine/labels/LabelBMFont.h"
#include "engine/labels/LabelTTF.h"
#include "engine/sprites/Sprite.h"
#include "engine/textures/SpriteFrameCache.h"
#include "unitdata.pb.h"

namespace {

const char* const kTimerKey = "CastleWarBattleLayer.updateTime";

engine::LabelTTF* labelOf(engine::Node* row, int tag) {
    return row != nullptr ? dynamic_cast<engine::LabelTTF*>(row->getChildByTag(tag)) : nullptr;
}

// Counts a totals row's after label from one percentage to another.
void countDown(engine::Node* totals, const CastleWarBattleLayer::Sums& sums) {
    engine::LabelTTF* label = labelOf(totals, CastleWarBattleLayer::kAfterTag);
    if (label == nullptr) {
        return;
    }
    // With 300 of 400 before the fight and 100 after it, the label runs from 75% to 25% in one
    // second.
    label->runAction(CCNumberAction::create(1.0f, castlewar::roundedPercent(sums.before, sums.maximum),
                                            castlewar::roundedPercent(sums.after, sums.maximum), "%d%%"));
}

}  // namespace

CastleWarBattleLayer::CastleWarBattleLayer()
    : _members{"CastleWarBattleLayer.cpp",
               {
                   ZOV_MEMBER("leftInfoLayer", _leftInfoLayer),
                   ZOV_MEMBER("rightInfoLayer", _rightInfoLayer),
                   ZOV_MEMBER("leftTeamInfo", _leftTeamInfo),
                   ZOV_MEMBER("rightTeamInfo", _rightTeamInfo),
                   ZOV_MEMBER("reward", _reward),
                   ZOV_MEMBER("fightAniNode", _fightAniNode),
                   ZOV_MEMBER("myName", _myName),
                   ZOV_MEMBER("myFight", _myFight),
                   ZOV_MEMBER("enemyName", _enemyName),
                   ZOV_MEMBER("enemyFight", _enemyFight),
                   ZOV_MEMBER("closeTIme", _closeTime),
                   ZOV_MEMBER("rewardTipLabel", _rewardTipLabel),
               }} {}

CastleWarBattleLayer::~CastleWarBattleLayer() {
    ui::releaseRetained(_fight);
}

bool CastleWarBattleLayer::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                     engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::CallFuncHandler CastleWarBattleLayer::onResolveCCBCCCallFuncSelector(
    engine::Ref* target, const std::string& selectorName) {
    if (target == this && selectorName == "bloodChangAni") {
        return [this](engine::Node*) { bloodChangAni(); };
    }
    return CCBIPanel::onResolveCCBCCCallFuncSelector(target, selectorName);
}

CastleWarBattleLayer* CastleWarBattleLayer::showCastleWarBattleLayer(
    const battle::CityBattleAttackRet& message) {
    CastleWarBattleLayer* popup = GuiManager::instance()->showCentredOnTopLayer<CastleWarBattleLayer>();
    if (popup != nullptr) {
        // A fight queued right behind another gets the same popup back (its
        // close ran the next message): its countdown starts again.
        popup->_countdown = kCountdown;
        // The countdown has to be set by now, since updateLayer prints it into the closing line.
        popup->updateLayer(message);
    }
    return popup;
}

void CastleWarBattleLayer::onCreate() {
    CCBIPanel::onCreate();
    CastleWarAnimate* fight = AnimateActionManager::instance()->createAniNode<CastleWarAnimate>(kFightLayout);
    if (fight == nullptr || _fightAniNode == nullptr) {
        return;
    }
    fight->setAnimateAutoRemove(false);
    _fightAniNode->addChild(fight);
    ui::setRetained(_fight, fight);
}

void CastleWarBattleLayer::onEnter() {
    CCBIPanel::onEnter();
    // Every touch is the popup's while it is shown.
    alleventlock();
    refreshView();
    if (_fight != nullptr) {
        _fight->runAutoAnimate(0.0f);
    }
    // From 10, ten ticks bring the countdown to 0 and the eleventh closes, so an untouched popup
    // stays about eleven seconds.
    schedule(
        kTimerKey, [this](float dt) { updateTime(dt); }, 1.0f);
}

// Undoes onEnter: the lock must be given back here, or touches would stay blocked after the popup
// is gone.
void CastleWarBattleLayer::onExit() {
    unschedule(kTimerKey);
    alleventunlock();
    CCBIPanel::onExit();
}

bool CastleWarBattleLayer::ccTouchBegan(engine::Touch* /*touch*/) {
    return true;
}

void CastleWarBattleLayer::ccTouchEnded(engine::Touch* /*touch*/) {
    // Starting from 10, this holds after six ticks, so an early tap can't skip the result.
    if (_countdown <= kTouchCloses) {
        closeBattleLayer();
    }
}

void CastleWarBattleLayer::updateLayer(const battle::CityBattleAttackRet& message) {
    _attackRet.CopyFrom(message);
    // An attacker won unless the result is 1; a defender won when it is.
    _won = message.att_or_def() != (message.win_result() == 1);
    if (_fight != nullptr) {
        _fight->setWon(_won);
        _fight->updateInfo(message);
    }
    castlewar::setText(_closeTime, castlewar::textf("点击任意位置关闭界面（%d）", _countdown));
    // fillSide shows only the rows it has heroes for, so a popup used again would otherwise keep
    // rows of the fight before.
    for (engine::Node* rows : {_leftInfoLayer, _rightInfoLayer}) {
        for (int tag = 1; rows != nullptr && tag <= kRows; ++tag) {
            if (engine::Node* row = rows->getChildByTag(tag)) {
                row->setVisible(false);
            }
        }
    }
    _mySums = fillSide(_rightInfoLayer, _rightTeamInfo, message.my_infos());
    _enemySums = fillSide(_leftInfoLayer, _leftTeamInfo, message.enemy_infos());
    updateReward(message);

    // "my" is the attacker's side of the screen.
    const bool attacked = message.att_or_def();
    castlewar::setText(_myName, attacked ? message.my_name() : message.enemy_name());
    castlewar::setText(
        _myFight, castlewar::textf("%u", attacked ? message.my_fight_point() : message.enemy_fight_point()));
    castlewar::setText(_enemyName, attacked ? message.enemy_name() : message.my_name());
    castlewar::setText(_enemyFight, castlewar::textf("%u", attacked ? message.enemy_fight_point()
                                                                    : message.my_fight_point()));
}

// Hero i goes to the row tagged i + 1, so the layout's tags must run from 1 to 4. Totals are
// weighted by hit points, not averaged: heroes at 300 of 400 and 200 of 600 give 500 of 1000,
// which is 50%.
CastleWarBattleLayer::Sums CastleWarBattleLayer::fillSide(
    engine::Node* rows, engine::Node* totals,
    const google::protobuf::RepeatedPtrField<battle::CityBattleAttackRetData>& heroes) {
    Sums sums;
    // Sums starts with a maximum of 100 by default; left in, it would be added to the heroes' real
    // maximum and lower the percentages.
    sums.maximum = 0.0;
    // Heroes past the rows are left out of the sums too.
    for (int i = 0; rows != nullptr && i < heroes.size() && i < kRows; ++i) {
        engine::Node* row = rows->getChildByTag(i + 1);
        if (row == nullptr) {
            // A hero without a row is skipped before the adding, so the totals cover just the
            // heroes on screen.
            continue;
        }
        const battle::CityBattleAttackRetData& hero = heroes.Get(i);
        sums.before += hero.orign_hp();
        sums.after += hero.now_hp();
        sums.maximum += hero.maxhp();
        updateInfo(row, hero.baseid(), hero.orign_hp(), hero.now_hp(), hero.maxhp());
    }
    if (totals != nullptr) {
        // Unit id 0 makes updateInfo leave the name label alone, as a totals row belongs to no
        // single hero.
        updateInfo(totals, 0, sums.before, sums.after, sums.maximum);
    }
    return sums;
}

void CastleWarBattleLayer::updateInfo(engine::Node* row, unsigned int unitId, double before, double after,
                                      double maximum) {
    if (row == nullptr) {
        return;
    }
    row->setVisible(true);
    if (unitId != 0) {
        castlewar::setText(labelOf(row, kNameTag), tbx::unitdata(unitId).name());
    }
    castlewar::setText(labelOf(row, kBeforeTag),
                       castlewar::textf("%d%%", castlewar::roundedPercent(before, maximum)));
    castlewar::setText(labelOf(row, kAfterTag),
                       castlewar::textf("%d%%", castlewar::roundedPercent(after, maximum)));
}

// Works from the sums saved by the last updateLayer. The after labels already hold their final
// value from updateInfo, so the count starts them again at the before value.
void CastleWarBattleLayer::bloodChangAni() {
    countDown(_rightTeamInfo, _mySums);
    countDown(_leftTeamInfo, _enemySums);
}

void CastleWarBattleLayer::updateReward(const battle::CityBattleAttackRet& message) {
    if (_reward == nullptr) {
        return;
    }
    // The popup can be filled more than once; icons from the last fight would otherwise stay among
    // the new ones.
    _reward->removeAllChildren();
    // A defender wins nothing.
    const bool attacked = message.att_or_def();
    _reward->setVisible(attacked);
    if (_rewardTipLabel != nullptr) {
        _rewardTipLabel->setVisible(attacked);
    }
    if (!attacked) {
        return;
    }
    // By picture name; a name met again keeps the amount it came with first.
    std::map<std::string, uint32_t> rewards;
    const struct {
        int row;
        uint32_t amount;
    } kinds[] = {
        {kResourceRow, message.resource_num()}, {kScoreRow, message.score()}, {kWoodRow, message.wood_num()}};
    for (const auto& kind : kinds) {
        if (kind.amount != 0) {
            rewards.emplace(tbx::Castle_War_settings(static_cast<unsigned int>(kind.row)).setname(),
                            kind.amount);
        }
    }
    // Centres the row on x = 0: three rewards stand at -116, 0 and 116, two at -58 and 58. size()
    // is unsigned, so the empty case is kept from wrapping round to a huge number.
    const float first = -kRewardStep / 2.0f * static_cast<float>(rewards.size() - (rewards.empty() ? 0 : 1));
    int index = 0;
    for (const auto& [image, amount] : rewards) {
        const float x = first + kRewardStep * static_cast<float>(index);
        net::sessionLog("Poses: index:%d  x:%d", index, static_cast<int>(x));
        // Counted up before the icon is checked, so that a missing picture still uses up its step
        // and the others keep their positions.
        ++index;
        // A picture the frame cache lacks leaves its place empty.
        engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->spriteFrameByName(image);
        engine::Sprite* icon = frame != nullptr ? engine::Sprite::createWithSpriteFrame(frame) : nullptr;
        if (icon == nullptr) {
            continue;
        }
        icon->setPosition(x, 0.0f);
        _reward->addChild(icon);
        engine::LabelTTF* count =
            engine::LabelTTF::create(castlewar::textf("%u", amount), kRewardFont, kRewardFontSize);
        if (count != nullptr) {
            count->ignoreAnchorPointForPosition(false);
            // The anchor is the label's bottom right corner, pinned at (100, 16) inside the icon,
            // so longer amounts grow to the left.
            count->setAnchorPoint(engine::Vec2(1.0f, 0.0f));
            count->setPosition(100.0f, 16.0f);
            count->enableStroke(engine::Color3B(0, 0, 0), 2.0f);
            icon->addChild(count);
        }
    }
}

void CastleWarBattleLayer::updateTime(float /*dt*/) {
    // The check comes before the decrement, so 0 is shown for a full second before closing.
    if (_countdown <= 0) {
        closeBattleLayer();
        return;
    }
    --_countdown;
    castlewar::setText(_closeTime, castlewar::textf("点击任意位置关闭界面（%d）", _countdown));
}

void CastleWarBattleLayer::closeBattleLayer() {
    // A touch or the timer may hold the last call into it.
    retain();
    autorelease();
    if (getParent() != nullptr) {
        removeFromParent();
    }
    // Comes last: it may start the next message, which can bring this same popup back on screen,
    // so the removal has to be done by then.
    CastleWarControl::instance()->CastleMsgFinish();
}
