/*
 * Draws one treasure of a strip and reacts when it is touched. The update overloads that take an
 * id or an index look the treasure up in the store and end in the one that takes the record, which
 * also remembers the id. The touch handler works from that remembered id, so a cell that has not
 * yet been given a treasure ignores touches.
 */
#include "RobTreasureCell.h"

#include "ArtifactsCombine.h"
#include "HeroHeader.h"
#include "LabelDrawing.h"
#include "MainFrame.h"
#include "RobPanelText.h"
#include "TreasureData.h"
#include "ZovGuiManager.h"

RobTreasureCell::RobTreasureCell()
    : _members{"RobTreasureCell.cpp",
               {ZOV_MEMBER("numLabel", _numLabel), ZOV_MEMBER("countLabel", _countLabel),
                ZOV_MEMBER("numBkg", _numBkg), ZOV_MEMBER("itemNode", _itemNode),
                ZOV_MEMBER("selectSprite", _selectSprite)}} {}

RobTreasureCell::~RobTreasureCell() = default;

bool RobTreasureCell::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

void RobTreasureCell::onCreate() {
    // Without its holder node the cell gets no head, and getHead then returns null, which
    // updateCell allows for.
    if (_itemNode == nullptr) {
        return;
    }
    if (HeroHeader* head = ZovGuiManager::createPanelOnly<HeroHeader>()) {
        head->setNumsVisible(false);
        head->ignoreAnchorPointForPosition(false);
        head->setAnchorPoint(engine::Vec2(1.0f, 1.0f));
        head->setButtonEnable(false);
        _itemNode->addChild(head, 0, kHeadTag);
    }
}

HeroHeader* RobTreasureCell::getHead() const {
    return _itemNode != nullptr ? dynamic_cast<HeroHeader*>(_itemNode->getChildByTag(kHeadTag)) : nullptr;
}

void RobTreasureCell::updateCell(const TreasureInfo* info) {
    // An unknown id or index arrives here as null: the previous treasure's id, texts and head
    // stay.
    if (info != nullptr) {
        _treasureId = info->id;
        const int missing = info->getUnEnoughKind();
        // With 2 kinds missing the label reads "缺2种" and the number is hidden; with 0 missing the
        // label is hidden and the number that can be combined appears on its background.
        ui::setText(_countLabel, rob::textf("缺%d种", missing));
        ui::setShown(_countLabel, missing > 0);
        ui::setText(_numLabel, rob::textf("%d", info->getComposeNum()));
        ui::setShown(_numLabel, missing == 0);
        ui::setShown(_numBkg, missing == 0);
        if (HeroHeader* head = getHead()) {
            head->loadDaoJuWithId(_treasureId, 0, true);
        }
    }
    ui::setShown(_selectSprite, _selected);
}

void RobTreasureCell::updateCell(uint32_t treasureId) {
    updateCell(getTreasureData()->getTreasureInfoById(treasureId));
}

void RobTreasureCell::updateCellByIndex(int index, int type) {
    updateCell(getTreasureData()->getTreasureByIndex(index, type));
}

void RobTreasureCell::setSelect(bool selected) {
    _selected = selected;
    ui::setShown(_selectSprite, selected);
}

void RobTreasureCell::executeTouchEvent() {
    if (_treasureId == 0) {
        return;
    }
    // The switch comes first, so that the lookup below can find the panel it opened. Outside the
    // robbing strip there is no switch, but a combine panel that is already open still follows the
    // touch.
    if (_inRob && getTreasureData()->getTreasureInfoById(_treasureId) != nullptr) {
        ui::mainFrame().switchTo(ArtifactsCombine::msClassTypeName, false);
    }
    if (ArtifactsCombine* combine = ZovGuiManager::getPanel<ArtifactsCombine>()) {
        combine->refreshLayerByID(_treasureId);
    }
}
