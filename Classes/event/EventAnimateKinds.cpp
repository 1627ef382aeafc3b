/*
 * Plays two timeline-driven animations: the outcome of a castle-war fight and a reward card that
 * turns over. Both work in two steps: the owner hands over the data early, and a callback named in
 * the timeline uses it later, so the data must be in place before that key frame. For the fight,
 * updateInfo stores the percentages and bloolAniStart runs the bars between them. For the card,
 * the two-argument updateCard stores the reward and the one without arguments draws it. Nodes
 * missing from the layout are skipped, not treated as errors.
 */
#include "EventAnimateKinds.h"

#include <cstring>
#include <vector>

#include "CastleWarData.h"
#include "CastleWarPanelText.h"
#include "FragmentBadge.h"
#include "LabelDrawing.h"
#include "PanelBinding.h"
#include "SessionLog.h"
#include "ShowFrame.h"
#include "TableCatalogue.h"
#include "engine/actions/ProgressTo.h"
#include "engine/labels/LabelTTF.h"
#include "engine/sprites/ProgressTimer.h"
#include "engine/sprites/Sprite.h"
#include "itemlistdata.pb.h"
#include "itemlistquality.pb.h"
#include "unitdata.pb.h"

namespace {

// A bar over a sprite's picture, shrinking towards its left end, at 0 %;
// the sprite hides. Null without a sprite on a parent.
engine::ProgressTimer* barOver(engine::Sprite* sprite) {
    if (sprite == nullptr || sprite->getParent() == nullptr) {
        return nullptr;
    }
    engine::SpriteFrame* frame = sprite->displayFrame();
    // A sprite without a frame still gets a bar, built on an empty picture, so the percentages
    // have somewhere to go.
    engine::Sprite* picture =
        frame != nullptr ? engine::Sprite::createWithSpriteFrame(frame) : engine::Sprite::create();
    engine::ProgressTimer* bar = picture != nullptr ? engine::ProgressTimer::create(picture) : nullptr;
    if (bar == nullptr) {
        return nullptr;
    }
    bar->setType(engine::ProgressTimer::Type::BAR);
    // The rate (1, 0) lets only the width change, and the midpoint's x of 0 pins the left end;
    // with an x of 1 the bar would shrink towards the right.
    bar->setBarChangeRate(engine::Vec2(1.0f, 0.0f));
    bar->setMidpoint(engine::Vec2(0.0f, 1.0f));
    bar->setPercentage(0.0f);
    bar->setPosition(sprite->getPosition());
    bar->ignoreAnchorPointForPosition(false);
    bar->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    // The parent now holds the bar; onCreate retains it as well, so the pointer stays valid even
    // if the bar is taken off the stage.
    sprite->getParent()->addChild(bar);
    sprite->setVisible(false);
    return bar;
}

// Hit points are added up before the percentage is taken, so strong heroes weigh more. Heroes at
// 900 of 1000 and 100 of 3000 give 1000 of 4000, a bar at 25 %, where the mean of their own
// percentages would be about 47 %.
struct Sums {
    double before = 0.0;
    double after = 0.0;
    double maximum = 0.0;
};

// The figures of a side's leading four heroes from `slot` on, and the sums
// of all four (those without a slot child too).
Sums placeSide(engine::Node* slots,
               const google::protobuf::RepeatedPtrField<battle::CityBattleAttackRetData>& heroes,
               int firstSlot) {
    Sums sums;
    // The popup is reused for a fight that follows at once: the side's
    // slots drop the figures of the fight before.
    for (int i = 0; slots != nullptr && i < CastleWarAnimate::kSlotsPerSide; ++i) {
        if (engine::Node* slot = slots->getChildByTag(firstSlot + i)) {
            // The loop walks a copy of the child list, because removeChild changes the slot's own
            // list. Only AnimateNode children go; whatever else the layout put in the slot stays.
            for (engine::Node* child : std::vector<engine::Node*>(slot->getChildren())) {
                if (dynamic_cast<AnimateNode*>(child) != nullptr) {
                    slot->removeChild(child, true);
                }
            }
        }
    }
    // Heroes after the fourth get no figure and do not count in the sums either. An empty list
    // leaves all three sums at 0.
    const int count =
        heroes.size() < CastleWarAnimate::kSlotsPerSide ? heroes.size() : CastleWarAnimate::kSlotsPerSide;
    for (int i = 0; i < count; ++i) {
        const battle::CityBattleAttackRetData& hero = heroes.Get(i);
        engine::Node* slot = slots != nullptr ? slots->getChildByTag(firstSlot + i) : nullptr;
        if (slot != nullptr) {
            const std::string& art = tbx::unitdata(hero.baseid()).artres();
            // A hero whose figure cannot be made leaves the slot empty, but the hit points below
            // still count.
            if (AnimateNode* figure = AnimateActionManager::instance()->createAnimateNode(art.c_str())) {
                slot->addChild(figure);
            }
        }
        sums.before += hero.orign_hp();
        sums.after += hero.now_hp();
        sums.maximum += hero.maxhp();
    }
    return sums;
}

// The counters of a team's buffs: 0 for each kind, then the listed amounts.
void showBuffs(engine::Node* holder,
               const google::protobuf::RepeatedPtrField<battle::CityBattleBuffInfo>& buffs) {
    if (holder == nullptr) {
        return;
    }
    // The reset is needed because the message may leave a kind out, and its counter would then
    // keep the number of the fight before.
    for (int kind = 1; kind <= CastleWarAnimate::kBuffKinds; ++kind) {
        castlewar::setText(dynamic_cast<engine::LabelTTF*>(holder->getChildByTag(kind)), "0");
    }
    // Amounts are written, not added: if a kind is listed twice, the later entry is the one shown.
    for (const battle::CityBattleBuffInfo& buff : buffs) {
        if (buff.buffid() < 1 || buff.buffid() > static_cast<uint32_t>(CastleWarAnimate::kBuffKinds)) {
            continue;  // only the three kinds have counters
        }
        castlewar::setText(
            dynamic_cast<engine::LabelTTF*>(holder->getChildByTag(static_cast<int>(buff.buffid()))),
            castlewar::textf("%u", buff.num()));
    }
}

}  // namespace

// Balances the setRetained calls of onAssignCCBMemberVariable and onCreate; a new retained field
// needs its line here too.
CastleWarAnimate::~CastleWarAnimate() {
    ui::releaseRetained(_barA);
    ui::releaseRetained(_barB);
    ui::releaseRetained(_battleBkgNode);
    ui::releaseRetained(_enemyBlood);
    ui::releaseRetained(_selfBlood);
    ui::releaseRetained(_selfBuff);
    ui::releaseRetained(_enemyBuff);
}

bool CastleWarAnimate::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                 engine::Node* node) {
    if (target == this) {
        if (memberName == "BattleBkgNode") {
            ui::setRetained(_battleBkgNode, node);
            return true;
        }
        if (memberName == "enemyBlood") {
            // A node of another type is stored as null and the name still counts as handled.
            // barOver then returns null, and the code that uses the bar skips it.
            ui::setRetained(_enemyBlood, dynamic_cast<engine::Sprite*>(node));
            return true;
        }
        if (memberName == "selfBlood") {
            ui::setRetained(_selfBlood, dynamic_cast<engine::Sprite*>(node));
            return true;
        }
        if (memberName == "selfBuff") {
            ui::setRetained(_selfBuff, node);
            return true;
        }
        if (memberName == "enemyBuff") {
            ui::setRetained(_enemyBuff, node);
            return true;
        }
    }
    return AnimateNode::onAssignCCBMemberVariable(target, memberName, node);
}

engine::CallFuncHandler CastleWarAnimate::onResolveCCBCCCallFuncSelector(engine::Ref* target,
                                                                         const std::string& selectorName) {
    if (target == this && selectorName == "BloolAniStart") {
        return [this](engine::Node*) { bloolAniStart(); };
    }
    return AnimateNode::onResolveCCBCCCallFuncSelector(target, selectorName);
}

// Must run after the layout's nodes are assigned, since the bars are built from _selfBlood and
// _enemyBlood. It must also precede updateInfo, which can set the opening percentage only on a bar
// that exists.
void CastleWarAnimate::onCreate() {
    AnimateNode::onCreate();
    ui::setRetained(_barA, barOver(_selfBlood));
    ui::setRetained(_barB, barOver(_enemyBlood));
}

void CastleWarAnimate::completedAnimationSequenceNamed(const char* name) {
    if (name != nullptr && std::strcmp(name, kStartSequence) == 0) {
        // The ending is chosen at this moment, so setWon has to be called before the start
        // sequence ends.
        runAnimate(_won ? kWinSequence : kFailSequence, 0.0f);
        return;
    }
    if (name != nullptr && (std::strcmp(name, kWinSequence) == 0 || std::strcmp(name, kFailSequence) == 0)) {
        // The base class is not told that an ending has finished, so its own handling of a
        // completed sequence does not run for these two.
        return;
    }
    AnimateNode::completedAnimationSequenceNamed(name);
}

void CastleWarAnimate::updateInfo(const battle::CityBattleAttackRet& message) {
    // The attacker stands in slots 1..4 and over bar A, the defender in 5..8 over bar B.
    const bool attacked = message.att_or_def();
    // The enemy takes whichever side the player does not: when the player attacks, the enemy fills
    // slots 5 to 8 and the player 1 to 4.
    const Sums enemy = placeSide(_battleBkgNode, message.enemy_infos(), attacked ? 5 : 1);
    const Sums own = placeSide(_battleBkgNode, message.my_infos(), attacked ? 1 : 5);
    const Sums& attacker = attacked ? own : enemy;
    const Sums& defender = attacked ? enemy : own;
    // Bars follow the role in the fight, not the player. When the player defends, bar A shows the
    // enemy's hit points although it lies over the sprite called selfBlood.
    _barABefore = static_cast<float>(castlewar::percentOf(attacker.before, attacker.maximum));
    _barAAfter = static_cast<float>(castlewar::percentOf(attacker.after, attacker.maximum));
    _barBBefore = static_cast<float>(castlewar::percentOf(defender.before, defender.maximum));
    _barBAfter = static_cast<float>(castlewar::percentOf(defender.after, defender.maximum));
    // The bar waits at its before value; the after value is only kept until the timeline calls
    // bloolAniStart.
    if (_barA != nullptr) {
        _barA->setPercentage(_barABefore);
    }
    if (_barB != nullptr) {
        _barB->setPercentage(_barBBefore);
    }
    net::sessionLog("war fight blood self: %f, %f", static_cast<double>(_barABefore),
                    static_cast<double>(_barAAfter));
    net::sessionLog("war fight blood enemy: %f, %f", static_cast<double>(_barBBefore),
                    static_cast<double>(_barBAfter));

    // The up-side buffs are team 0's, the down-side ones team 1's.
    const bool teamZero = getCastleWarData()->getUserInfo().team() == 0;
    // Unlike the bars, the buff counters follow the player's team and ignore who attacked: a
    // player of team 1 sees down_buff under _selfBuff in attack and in defence.
    showBuffs(_selfBuff, teamZero ? message.up_buff() : message.down_buff());
    showBuffs(_enemyBuff, teamZero ? message.down_buff() : message.up_buff());
}

// Both bars take the same time whatever they lose, so they stop together: a fall from 80 to 20
// runs at 30 points a second, one from 80 to 70 at 5.
void CastleWarAnimate::bloolAniStart() {
    if (_barA != nullptr) {
        _barA->runAction(engine::ProgressFromTo::create(kBarSeconds, _barABefore, _barAAfter));
    }
    if (_barB != nullptr) {
        _barB->runAction(engine::ProgressFromTo::create(kBarSeconds, _barBBefore, _barBAfter));
    }
}

OpenCardAnimate::OpenCardAnimate()
    : _members{"EventAnimateKinds.cpp",
               {ZOV_MEMBER("defaultSprite", _defaultSprite), ZOV_MEMBER("itemLevel", _itemLevel),
                ZOV_MEMBER("iconTip", _iconTip), ZOV_MEMBER("itemNum", _itemNum),
                ZOV_MEMBER("selectIcon", _selectIcon), ZOV_MEMBER("lieWenIcon", _lieWenIcon)}} {}

OpenCardAnimate::~OpenCardAnimate() = default;

bool OpenCardAnimate::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return AnimateNode::onAssignCCBMemberVariable(target, memberName, node);
}

engine::CallFuncHandler OpenCardAnimate::onResolveCCBCCCallFuncSelector(engine::Ref* target,
                                                                        const std::string& selectorName) {
    if (target == this && selectorName == "replaceCard") {
        // This picks the overload without arguments, which draws what was stored; if nothing was
        // stored by then, it draws item 0 with its count hidden.
        return [this](engine::Node*) { updateCard(); };
    }
    return AnimateNode::onResolveCCBCCCallFuncSelector(target, selectorName);
}

void OpenCardAnimate::onCreate() {
    AnimateNode::onCreate();
    // Hidden until updateCard decides, so that the crack art does not show on a card still face
    // down.
    if (_lieWenIcon != nullptr) {
        _lieWenIcon->setVisible(false);
    }
}

// Only stores the values. Called after "replaceCard" has fired, it changes nothing on screen until
// the drawing overload runs again.
void OpenCardAnimate::updateCard(uint32_t itemId, uint32_t num) {
    setItemId(itemId);
    setNum(num);
}

void OpenCardAnimate::updateCard() {
    if (_itemNum != nullptr) {
        // A count of 0 hides the label, while a count of 1 is shown as "1".
        _itemNum->setVisible(_num != 0);
        ui::setText(_itemNum, std::to_string(_num));
    }
    const pb::itemlistdata_data& item = tbx::itemlistdata(_itemId);
    ui::setShown(_iconTip, item.type() == 12);
    if (_itemLevel != nullptr) {
        // The frame comes from the quality table, in the row given by the item's level, not from
        // the item itself.
        ui::showFrame(_itemLevel, tbx::itemlistquality(item.level()).framebig());
    }
    if (_defaultSprite != nullptr) {
        ui::showFrame(_defaultSprite, item.itempic());
    }
    if (_lieWenIcon != nullptr) {
        const char* crack = ui::fragmentBadgeFrame(item.type(), ui::BadgeSize::kBig);
        // Visibility is set in both directions, so a card drawn again with a type that has no
        // badge loses the crack art of the item before.
        _lieWenIcon->setVisible(crack != nullptr);
        if (crack != nullptr) {
            ui::showFrame(_lieWenIcon, crack);
        }
    }
}

bool OpenCardAnimate::checkOpenCard(engine::Touch* touch) {
    // The null checks come first because the hit test goes through _itemLevel. Whether the card
    // has been turned over is not asked, so a face-down card answers too.
    return touch != nullptr && _itemLevel != nullptr && isVisible() && _itemLevel->isTouchInside(touch);
}

namespace event {

// A further animation kind written in this file needs its own line here.
void addAnimateKinds(ui::AnimateKinds& kinds) {
    kinds.add<OpenCardAnimate>();
    kinds.add<CastleWarAnimate>();
}

}  // namespace event
