/*
 * Draws one main-hero slot from ready-made texts: no bonus is calculated here, only formatted,
 * coloured and shown or hidden. The layout loader hands over the nodes first, then onCreate puts a
 * hero head into its place, and updateWithUnitId may run as often as the line-up or the preview
 * changes. That call also stores the hero's base id, which showChange later compares with the
 * members of a completed bond, so the update has to come before the animation.
 */
#include "LieutenantGeneralsCell.h"

#include <cstdio>
#include <cstdlib>

#include "AnimateActionManager.h"
#include "AnimateNode.h"
#include "HeroHeader.h"
#include "LabelDrawing.h"
#include "LieutenantGenerals.h"
#include "ZovGuiManager.h"
#include "engine/core/Color.h"

namespace {

// The band colours of the fight ratio; above 100 the colour stays.
bool ratioColour(long value, engine::Color3B& colour) {
    // The bands are tested from the lowest up, so each branch needs only its upper bound: 79 stops
    // at the third test, 80 falls through to the fourth. Negative values land in the first band.
    if (value <= 39) {
        colour = engine::Color3B(219, 219, 219);
    } else if (value <= 59) {
        colour = engine::Color3B(108, 234, 45);
    } else if (value <= 79) {
        colour = engine::Color3B(80, 191, 232);
    } else if (value <= 94) {
        colour = engine::Color3B(205, 113, 219);
    } else if (value <= 100) {
        colour = engine::Color3B(243, 141, 9);
    } else {
        return false;
    }
    return true;
}

// A zero bonus becomes a single space instead of vanishing, so the three rows keep their places in
// the joined label. The test is on the exact text "0%".
std::string line(const char* caption, const std::string& value) {
    return value != "0%" ? std::string(caption) + value : std::string(" ");
}

}  // namespace

LieutenantGeneralsCell::LieutenantGeneralsCell()
    : _members{"LieutenantGeneralsCell.cpp",
               {ZOV_MEMBER("nowLabel", _lines), ZOV_MEMBER("jibanLabel", _bondLabel),
                ZOV_MEMBER("temHeadSp", _headPlace), ZOV_MEMBER("zhanLiBiLabel", _ratioLabel),
                ZOV_MEMBER("hasGenerLayer", _heroLayer), ZOV_MEMBER("noGenerSp", _emptySprite),
                ZOV_MEMBER("zhangLiBiSp", _ratioSprite)}} {}

LieutenantGeneralsCell::~LieutenantGeneralsCell() {
    ui::releaseRetained(_head);
}

bool LieutenantGeneralsCell::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                       engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

void LieutenantGeneralsCell::onCreate() {
    CCBIPanel::onCreate();
    // A second call finds the head already made and leaves; without the head place there is
    // nothing to attach it to.
    if (_head != nullptr || _headPlace == nullptr) {
        return;
    }
    HeroHeader* head = ZovGuiManager::createPanelOnly<HeroHeader>();
    if (head == nullptr) {
        return;
    }
    ui::setRetained(_head, head);
    const engine::Size size = _headPlace->getContentSize();
    head->setPosition(size.width / 2, size.height / 2);
    head->setNumsVisible(false);
    _headPlace->addChild(head);
}

void LieutenantGeneralsCell::updateWithUnitId(const card::CardBaseInfo& info, const std::string& attack,
                                              const std::string& defence, const std::string& life,
                                              const std::string& extra, bool preview,
                                              const std::vector<int>& /*bondIds*/, bool slotsFull) {
    // Stored before the empty check, so a slot that loses its hero also stops matching that hero's
    // bonds in showChange.
    _baseId = info.baseid();
    if (_baseId == 0) {
        ui::setShown(_heroLayer, false);
        ui::setShown(_emptySprite, true);
        return;
    }
    ui::setShown(_heroLayer, true);
    ui::setShown(_emptySprite, false);
    if (_head != nullptr) {
        _head->loadHeadWithBaseId(_baseId, 0, true);
    }
    if (preview) {
        bool changed = false;
        if (!extra.empty()) {
            // With all slots filled the life text already includes the full-set bonus, so that
            // bonus, not "0%", is the mark of an unchanged life. If it is 0.25, a life of "25%"
            // counts as no change and "30%" as one.
            std::string zeroLife = "0%";
            if (slotsFull) {
                char text[32];
                std::snprintf(text, sizeof text, "%d%%",
                              LieutenantGenerals::percentOf(LieutenantGenerals::fullSetLifeBonus()));
                zeroLife = text;
            }
            changed = attack != "0%" || defence != "0%" || life != zeroLife;
        }
        ui::setShown(_ratioSprite, changed);
        ui::setShown(_ratioLabel, changed);
        if (changed) {
            engine::Color3B colour;
            // The ratio arrives as text and strtol reads its leading digits, so "85" picks the 80
            // to 94 band. Above 100 the label keeps the colour it had.
            if (_ratioLabel != nullptr && ratioColour(std::strtol(extra.c_str(), nullptr, 10), colour)) {
                _ratioLabel->setColor(colour);
            }
            ui::setText(_ratioLabel, "战力比\n" + extra);
            ui::setText(_bondLabel, "+1");
        }
    } else {
        ui::setShown(_ratioSprite, true);
        ui::setShown(_ratioLabel, false);
        ui::setText(_bondLabel, "x" + extra);
    }
    ui::setText(_lines, line("攻击:", attack) + "\n" + line("防御:", defence) + "\n" + line("血量:", life));
}

void LieutenantGeneralsCell::showChange(const std::vector<uint32_t>& members, bool force) {
    bool mine = false;
    for (uint32_t member : members) {
        mine = mine || member == _baseId;
    }
    if ((!force && !mine) || _headPlace == nullptr) {
        return;
    }
    // The running animation is removed first, so repeated changes never stack two nodes under the
    // same tag.
    _headPlace->removeChildByTag(kAnimationTag, true);
    if (AnimateNode* node = AnimateActionManager::instance()->createAnimateNode(kAnimation)) {
        node->setTag(kAnimationTag);
        const engine::Size size = _headPlace->getContentSize();
        node->setPosition(size.width / 2, size.height / 2);
        _headPlace->addChild(node);
    }
}
