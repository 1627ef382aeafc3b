/*
 * Draws a hero's head and opens that hero's details. `updateData` remembers the card's id and
 * turns the card and its table row into plain values, which `updateViewByData` puts on the
 * sprites. `detailInfo` later works from the remembered id alone, looking the card up again, so no
 * card pointer is kept between calls. A head embedded in another row can be told to refuse touches
 * through `_takesTouches`.
 */
#include "MonsterGrid.h"

#include "HeroInfoPanel.h"
#include "LabelDrawing.h"
#include "MainFrame.h"
#include "MonsterBagLayer.h"
#include "MonsterCard.h"
#include "MonsterCardManager.h"
#include "ShowFrame.h"
#include "TableCatalogue.h"
#include "ZovGuiManager.h"
#include "engine/nodes/Layer.h"
#include "engine/sprites/Sprite.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/ui/ControlButton.h"
#include "unitdata.pb.h"
#include "unitquality.pb.h"

namespace {

// Same value as the constant of this name in MonsterCell.cpp; the two must change together.
constexpr uint32_t kDeployed = 1;
constexpr uint32_t kStateTwo = 2;

// The frame on the sprite when the cache holds it; silent otherwise.
void showFrameQuietly(engine::Sprite* sprite, const std::string& name) {
    engine::SpriteFrame* found = engine::SpriteFrameCache::getInstance()->spriteFrameByName(name);
    if (found != nullptr && sprite != nullptr) {
        sprite->setDisplayFrame(found);
    }
}

}  // namespace

MonsterGrid::MonsterGrid()
    : _members{"MonsterGrid.cpp",
               {ZOV_MEMBER("icon", icon), ZOV_MEMBER("frame", frame), ZOV_MEMBER("lock", lock),
                ZOV_MEMBER("newMonster", newMonster), ZOV_MEMBER("inLine", inLine),
                ZOV_MEMBER("xiaZhenSprite", xiaZhenSprite), ZOV_MEMBER("emptyImage", emptyImage),
                ZOV_MEMBER("contentLayer", contentLayer), ZOV_MEMBER("unVisibleLayer", unVisibleLayer),
                ZOV_MEMBER("buttonLong", buttonLong)}} {}

bool MonsterGrid::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                            engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler MonsterGrid::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                  const std::string& selectorName) {
    if (target == this && selectorName == "buttonCallback") {
        return engine::controlHandler(this, &MonsterGrid::buttonCallback);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

// With touches switched off neither this nor `ccTouchBegan` reaches the base class, so children
// such as the button are not offered the touch either.
engine::Node* MonsterGrid::getTouchedChild(engine::Touch* touch) {
    return _takesTouches ? CCBIPanel::getTouchedChild(touch) : nullptr;
}

bool MonsterGrid::ccTouchBegan(engine::Touch* touch) {
    return _takesTouches && CCBIPanel::ccTouchBegan(touch);
}

void MonsterGrid::updateViewByData(bool locked, int /*element*/, bool newFlag, bool /*unused1*/,
                                   bool inLineUp, const std::string& portrait, bool empty, bool /*unused2*/,
                                   int quality) {
    // An empty place swaps the two layers and stops; marks, frame and portrait keep their old
    // values inside the hidden content layer.
    if (empty) {
        ui::setShown(unVisibleLayer, true);
        ui::setShown(contentLayer, false);
        return;
    }
    ui::setShown(lock, locked);
    ui::setShown(newMonster, newFlag);
    ui::setShown(inLine, inLineUp);
    ui::setShown(unVisibleLayer, false);
    ui::setShown(contentLayer, true);
    // The frame goes through the quiet helper, so a frame missing from the cache leaves the
    // previous one standing.
    showFrameQuietly(frame, tbx::unitquality(static_cast<unsigned>(quality)).frame());
    ui::showFrame(icon, portrait + ".png");
}

void MonsterGrid::updateData(const MonsterCard* card, int headType) {
    if (card == nullptr) {
        // The earlier picture and id stay, so `detailInfo` would still open the earlier card.
        return;
    }
    CardId = card->getThisId();
    const pb::unitdata_data& row = tbx::unitdata(card->getBaseId());
    // The arguments are matched by position. Element, the state-two test and the sale flag land in
    // parameters that are not read; the deployed test is the one that drives the line-up mark.
    updateViewByData(card->getLock(), static_cast<int>(row.wuxing()), card->getNewflag(),
                     card->getState() == kStateTwo, card->getState() == kDeployed, row.artres(), false,
                     card->getIsGoingSell(), static_cast<int>(row.quality()));
    // The swap and reveal rows mark line-up cards elsewhere.
    if (headType == kSwapRow || headType == kReveal) {
        // Must follow `updateViewByData`, which would otherwise show the mark again for a deployed
        // card.
        ui::setShown(inLine, false);
    }
}

// Hides the picture only. The card keeps its flag, so the next `updateData` shows the mark again
// unless the flag was cleared.
void MonsterGrid::hiddenNewFlag() {
    ui::setShown(newMonster, false);
}

void MonsterGrid::detailInfo() {
    ui::mainFrame().switchTo(HeroInfoPanel::msClassTypeName, false);
    // The cast yields null when no panel was made or it is of another type; filling it is then
    // skipped, but the new flag is still handled below.
    auto* details =
        dynamic_cast<HeroInfoPanel*>(ZovGuiManager::registry()->createPanel(HeroInfoPanel::msClassTypeName));
    if (details != nullptr) {
        details->updateBaseInfo(CardId, false);
    }
    MonsterCard* card = MonsterCardManager::instance()->getCardById(CardId);
    // The message goes out only while the flag is set, and clearing it locally keeps a second
    // opening from sending it again.
    if (card != nullptr && card->getNewflag()) {
        card::sendClearCardNewFlag(CardId);
        card->setNewflag(false);
    }
}
