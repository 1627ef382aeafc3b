/*
 * Plays a fight whose numbers are worked out locally: onCreate places the heroes and stores their
 * fighting capacities, and the timeline then calls fightCallBack by its selector name. A counted
 * hit adds the current hero's capacity to a running damage total and redraws the damage, the
 * reward and the hp bar from it. The last counted hit starts the closing animation and opens the
 * result popup. onCreate must run before the first hit, because the hit limit comes from the hero
 * count built there.
 */
#include "CampXingBuPlay.h"

#include "ActivityDrawing.h"
#include "AnimateActionManager.h"
#include "AnimateNode.h"
#include "CampXingBuEnd.h"
#include "CampXingBuRules.h"
#include "GuiManager.h"
#include "HeroHeader.h"
#include "LabelDrawing.h"
#include "MonsterCard.h"
#include "MonsterCardManager.h"
#include "ShowFrame.h"
#include "TableCatalogue.h"
#include "XingBu_data.pb.h"
#include "ZovGuiManager.h"
#include "card.pb.h"
#include "engine/labels/LabelTTF.h"
#include "engine/sprites/ProgressTimer.h"
#include "engine/sprites/Sprite.h"
#include "engine/ui/UiHandlers.h"
#include "unitdata.pb.h"

namespace {

using xingbu::firstFour;
using xingbu::format;

}  // namespace

CampXingBuPlay::CampXingBuPlay()
    : _members{"CampXingBuPlay.cpp",
               {
                   ZOV_MEMBER("m_pBossNameLabel", _bossName),
                   ZOV_MEMBER("m_pAtkNumLabel", _atkNum),
                   ZOV_MEMBER("m_pRewardLabel", _reward),
                   ZOV_MEMBER("m_pBossHpSp", _bossHpSp),
                   ZOV_MEMBER("m_pBossHpFrameSp", _bossHpFrameSp),
                   ZOV_MEMBER("m_pBossHeadSp", _bossHeadSp),
                   ZOV_MEMBER("m_pMyHeroNode1", _heroNodes[0]),
                   ZOV_MEMBER("m_pMyHeroNode2", _heroNodes[1]),
                   ZOV_MEMBER("m_pMyHeroNode3", _heroNodes[2]),
                   ZOV_MEMBER("m_pMyHeroNode4", _heroNodes[3]),
               }} {}

// The bar is retained in onCreate and is not in the _members table, so it is released by hand.
CampXingBuPlay::~CampXingBuPlay() {
    ui::releaseRetained(_hpBar);
}

bool CampXingBuPlay::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                               engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::CallFuncHandler CampXingBuPlay::onResolveCCBCCCallFuncSelector(engine::Ref* target,
                                                                       const std::string& selectorName) {
    if (target == this && selectorName == "fightCallBack") {
        // The handler holds a bare pointer to this panel, so it must not be called after the panel
        // is gone.
        return [this](engine::Node*) { fightCallBack(); };
    }
    return CCBIPanel::onResolveCCBCCCallFuncSelector(target, selectorName);
}

void CampXingBuPlay::onCreate() {
    CCBIPanel::onCreate();
    const pb::XingBu_data_data& row = currentXingBuRow();
    for (MonsterCard* card : firstFour()) {
        // A null entry does not advance _heroCount, so the heroes fill the nodes without gaps:
        // cards A, null, C, D take nodes 0, 1 and 2, and the show counts 15 hits.
        if (card == nullptr) {
            continue;
        }
        const std::string art = tbx::unitdata(card->getBaseId()).artres();
        AnimateNode* hero = AnimateActionManager::instance()->createAnimateNode(art.c_str());
        if (hero != nullptr && _heroNodes[static_cast<size_t>(_heroCount)] != nullptr) {
            _heroNodes[static_cast<size_t>(_heroCount)]->addChild(hero);
        }
        // The capacity is stored even when no figure could be placed, so such a hero still deals
        // damage.
        _capacities[static_cast<size_t>(_heroCount)] = card->getFightingCapacityWithNE();
        ++_heroCount;
    }
    ui::setText(_bossName, row.name());
    _bossHp = row.hp();
    ui::setText(_atkNum, "0");
    ui::setText(_reward, format("%u", row.minreward()));
    ui::showFrame(_bossHeadSp, tbx::unitdata(row.arthead()).artres() + "_SC.png");
    if (_bossHpSp != nullptr) {
        if (engine::ProgressTimer* bar = engine::ProgressTimer::create(_bossHpSp)) {
            bar->setScale(kBarScale);
            bar->setType(engine::ProgressTimer::Type::BAR);
            // Midpoint x 0 with change rate (1, 0) pins the left end, so the bar shrinks towards
            // the left at full height.
            bar->setMidpoint(engine::Vec2(0.0f, 0.0f));
            bar->setBarChangeRate(engine::Vec2(1.0f, 0.0f));
            // The bar is anchored at its left middle, so it moves left by half its scaled width to
            // cover a centred sprite: width 200 at x 300 gives 300 - 200 * 0.5 * 0.8 = 220.
            const engine::Vec2 at = _bossHpSp->getPosition();
            bar->setPosition(at.x - _bossHpSp->getContentSize().width * 0.5f * kBarScale, at.y);
            bar->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
            if (engine::Node* parent = _bossHpSp->getParent()) {
                parent->addChild(bar);
            }
            // The bar draws the same image; a visible sprite would keep showing full hp behind it.
            _bossHpSp->setVisible(false);
            bar->setPercentage(100.0f);
            ui::setRetained(_hpBar, bar);
        }
    }
}

void CampXingBuPlay::onEnter() {
    CCBIPanel::onEnter();
    setEventLockMode(engine::Node::EVENT_LOCK_ALL);
}

void CampXingBuPlay::onExit() {
    setEventLockMode(engine::Node::EVENT_LOCK_NORMAL);
    CCBIPanel::onExit();
}

int CampXingBuPlay::shownReward(uint32_t minReward, uint32_t maxReward, uint32_t damage, uint32_t hp) {
    // No boss hp or no reward shows 0 rather than dividing by zero.
    if (hp == 0 || maxReward == 0) {
        return 0;
    }
    // Doubles keep a maximum below the minimum from wrapping as unsigned. With rewards 100 to 500,
    // damage 250 and hp 1000 the value is 100 + 400 * 250 / 1000 = 200; a fraction is cut off.
    const double range = static_cast<double>(maxReward) - static_cast<double>(minReward);
    const double value = static_cast<double>(minReward) + range * static_cast<double>(damage) / hp;
    return value >= maxReward ? static_cast<int>(maxReward) : static_cast<int>(value);
}

float CampXingBuPlay::getHpPercentage() const {
    return _hpBar != nullptr ? _hpBar->getPercentage() : 0.0f;
}

void CampXingBuPlay::fightCallBack() {
    // A hit without a hero, or after the last one, changes nothing.
    if (_hitCount >= kHitsPerHero * _heroCount) {
        return;
    }
    ++_hitCount;
    // Hits 1 to 5 belong to hero 0 and hits 6 to 10 to hero 1: at _hitCount 6, (6 - 1) / 5 is 1.
    // The check above keeps this index below _heroCount.
    const int hero = (_hitCount - 1) / kHitsPerHero;
    const pb::XingBu_data_data& row = currentXingBuRow();
    // The sum is taken in 64 bits so it cannot wrap before the cap: damage 900 plus capacity 300
    // against hp 1000 gives 1000.
    const uint64_t dealt = static_cast<uint64_t>(_damage) + _capacities[static_cast<size_t>(hero)];
    _damage = dealt < row.hp() ? static_cast<uint32_t>(dealt) : row.hp();
    ui::setText(_atkNum, format("%u", _damage));
    ui::setText(_reward, format("%d", shownReward(row.minreward(), row.maxreward(), _damage, row.hp())));
    if (_hpBar != nullptr) {
        const float left =
            row.hp() != 0 ? 1.0f - static_cast<float>(_damage) / static_cast<float>(row.hp()) : 0.0f;
        _hpBar->setPercentage(left * 100.0f);
    }
    // Later hits return at the top, so this equality holds once and one result popup is opened.
    if (_hitCount == kHitsPerHero * _heroCount) {
        runCCBAnimation("in copy", 0.0f);
        activity::showOnTop(ZovGuiManager::createPanelOnly<CampXingBuEnd>());
    }
    AnimateNode* hit =
        AnimateActionManager::instance()->createAniNode("E_gunhit", "SkillActionAnimate", nullptr);
    if (hit != nullptr && _bossHeadSp != nullptr && _bossHeadSp->getParent() != nullptr) {
        hit->setPosition(_bossHeadSp->getPosition());
        _bossHeadSp->getParent()->addChild(hit);
    }
}
