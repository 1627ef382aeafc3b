/*
 * Draws one hero's cell: a figure with direction arrows above an HP bar and a rage bar. onCreate
 * has to run first, because it lays the bars over the pictures bound from the layout; until then
 * setBars changes nothing and the percent getters give -1. A player's hero enters through
 * initLayer and an enemy through initFoeLayer. Both pass the figure to drawHero and the
 * percentages to setBars, but they work out the full rage value differently. The bars are retained
 * by the cell, while figure and arrows belong to the container node.
 */
#include "RedCliffHeroCell.h"

#include "AnimateActionManager.h"
#include "AnimateNode.h"
#include "LabelDrawing.h"
#include "MonsterCardManager.h"
#include "ShowFrame.h"
#include "TableCatalogue.h"
#include "UnitArrowLayer.h"
#include "engine/sprites/ProgressTimer.h"
#include "engine/sprites/Sprite.h"
#include "skillbody.pb.h"
#include "unitdata.pb.h"

namespace {

const float kHeroScale = 0.8f;
const float kArrowScale = 0.9f;

// A bar indicator over a fill picture, growing from the left; the picture hides.
engine::ProgressTimer* barOver(engine::Sprite* fill, engine::Node* holder, float percent) {
    // A layout without the picture or the holder gives no bar. The cell then keeps a null pointer,
    // which setBars and the getters check for.
    if (fill == nullptr || holder == nullptr) {
        return nullptr;
    }
    engine::ProgressTimer* bar = engine::ProgressTimer::create(fill);
    if (bar == nullptr) {
        return nullptr;
    }
    bar->setType(engine::ProgressTimer::Type::BAR);
    // Change rate (1, 0) lets the width alone follow the percentage, and midpoint x 0 keeps the
    // left end fixed.
    bar->setBarChangeRate(engine::Vec2(1.0f, 0.0f));
    bar->setMidpoint(engine::Vec2(0.0f, 0.0f));
    bar->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
    const engine::Vec2 at = fill->getPosition();
    // The bar is anchored at its left edge, so it starts half a width left of the picture's
    // position, which takes the picture to be anchored at its centre. A picture 80 wide at x 100
    // puts the bar at x 60.
    bar->setPosition(engine::Vec2(at.x - fill->getContentSize().width * 0.5f, at.y));
    holder->addChild(bar);
    // Left visible, the full picture would show behind a partly filled bar.
    fill->setVisible(false);
    bar->setPercentage(percent);
    return bar;
}

}  // namespace

RedCliffHeroCell::RedCliffHeroCell()
    : _members{"RedCliffHeroCell.cpp",
               {
                   ZOV_MEMBER("m_pDeathSp", _deathSp),
                   ZOV_MEMBER("m_pHpFrame", _hpFrame),
                   ZOV_MEMBER("m_pHpSp", _hpSp),
                   ZOV_MEMBER("m_pAngerFrame", _angerFrame),
                   ZOV_MEMBER("m_pAngerSp", _angerSp),
                   ZOV_MEMBER("m_HpAngerLayer", _hpAngerLayer),
                   ZOV_MEMBER("m_HeroFatherSp", _heroFatherSp),
                   ZOV_MEMBER("m_pBuffIcon", _buffIcon),
                   ZOV_MEMBER("m_pBuffIconSp", _buffIconSp),
               }} {}

RedCliffHeroCell::~RedCliffHeroCell() {
    ui::releaseRetained(_hpBar);
    ui::releaseRetained(_angerBar);
}

bool RedCliffHeroCell::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                 engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

void RedCliffHeroCell::onCreate() {
    CCBIPanel::onCreate();
    // The null checks keep a repeated call from laying a second bar over the first. A new cell
    // starts with full HP and no rage.
    if (_hpBar == nullptr) {
        ui::setRetained(_hpBar, barOver(_hpSp, _hpAngerLayer, 100.0f));
    }
    if (_angerBar == nullptr) {
        ui::setRetained(_angerBar, barOver(_angerSp, _hpAngerLayer, 0.0f));
    }
    ui::setShown(_deathSp, false);
    ui::setShown(_buffIcon, false);
}

// -1 means that there is no bar, which keeps it apart from an empty bar at 0.
float RedCliffHeroCell::getHpPercent() const {
    return _hpBar != nullptr ? _hpBar->getPercentage() : -1.0f;
}

float RedCliffHeroCell::getAngerPercent() const {
    return _angerBar != nullptr ? _angerBar->getPercentage() : -1.0f;
}

void RedCliffHeroCell::setBars(float hp, float anger) {
    if (_hpBar != nullptr) {
        _hpBar->setPercentage(hp);
    }
    if (_angerBar != nullptr) {
        _angerBar->setPercentage(anger);
    }
}

// Adds the figure and arrows for one unit, so it expects a container that holds no hero yet. Base
// id 0 leaves the cell without a hero. Figure and arrows are created independently: if one fails,
// the other still appears.
void RedCliffHeroCell::drawHero(uint32_t baseId, int unitKind, float eyeZ) {
    if (_heroFatherSp == nullptr || baseId == 0) {
        return;
    }
    const pb::unitdata_data& row = tbx::unitdata(baseId);
    if (AnimateNode* figure = AnimateActionManager::instance()->createAnimateNode(row.artres().c_str())) {
        figure->setAnimateAutoRemove(false);
        figure->setPosition(engine::Vec2(kHeroAt, kHeroAt));
        figure->setScale(kHeroScale);
        _heroFatherSp->addChild(figure);
        _figure = figure;
    }
    if (UnitArrowLayer* arrows = UnitArrowLayer::create(unitKind)) {
        arrows->setScale(kArrowScale);
        arrows->setArrowDir(static_cast<int>(row.actiontype()));
        _heroFatherSp->addChild(arrows);
        _arrows = arrows;
    }
    const engine::Node::CameraEye& eye = _heroFatherSp->getCameraEye();
    // Replaces the z of the camera eye and keeps x and y. Players' heroes pass -1 and enemies 1.
    _heroFatherSp->setCameraEye(eye.x, eye.y, eyeZ);
}

void RedCliffHeroCell::initLayer(uint64_t cardId, int mercenary) {
    MonsterCardManager* cards = MonsterCardManager::instance();
    MonsterCard* card = mercenary != 0 ? cards->getZhuzhenCard() : cards->getCardById(cardId);
    if (card == nullptr) {
        return;
    }
    drawHero(card->getBaseId(), UnitArrowLayer::kPlayerUnit, -1.0f);
    // A hero without an active skill has no rage cost to look up.
    const bool skilled = card->getBaseId() != 0 && tbx::unitdata(card->getBaseId()).activeskill() != 0;
    // Without a skill, or with a cost of 0, the full value falls back to kDefaultAnger, which also
    // keeps the division below from dividing by zero. Rage 5 is then 50 percent, while a cost of
    // 20 makes it 25.
    const uint32_t most = skilled ? card->getHeroSkillAnger() : 0;
    const float max = most != 0 ? static_cast<float>(most) : static_cast<float>(kDefaultAnger);
    setBars(static_cast<float>(card->getCurrentHp() / 10),
            static_cast<float>(card->getCurrentAnger()) / max * 100.0f);
}

void RedCliffHeroCell::initFoeLayer(uint32_t baseId, int leftHp, int anger) {
    drawHero(baseId, UnitArrowLayer::kEnemyUnit, 1.0f);
    uint32_t cost = 0;
    if (baseId != 0) {
        const uint32_t skill = tbx::unitdata(baseId).activeskill();
        cost = skill != 0 ? tbx::skillbody(skill).angercost() : 0;
    }
    // Unlike a player's hero, an enemy without a rage cost gets an empty bar whatever its rage.
    const float rage = cost != 0 ? static_cast<float>(anger) / static_cast<float>(cost) * 100.0f : 0.0f;
    // Per mille becomes whole percent by integer division: 755 gives 75. A unit at 7 has an empty
    // bar but no death mark, since the mark needs exactly 0.
    setBars(static_cast<float>(leftHp / 10), rage);
    ui::setShown(_deathSp, leftHp == 0);
}

// When hiding, the frame name is ignored and the old picture stays in the sprite.
void RedCliffHeroCell::setBuffIcon(bool show, const std::string& frameName) {
    ui::setShown(_buffIcon, show);
    if (show && _buffIconSp != nullptr) {
        ui::showFrame(_buffIconSp, frameName);
    }
}
