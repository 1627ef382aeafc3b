/*
 * Shows one grid cell either as a candidate's head or as the automatic picture. onCreate builds
 * the head once at the layout's placeholder, and updateDataWithId then switches between the two
 * looks and stores the card's ids. Grid cells are reused, so the owner sets data, selection and
 * dimming anew each time it fills one.
 */
#include "LieAssitCell.h"

#include "HeroHeader.h"
#include "LabelDrawing.h"
#include "MonsterCard.h"
#include "ZovGuiManager.h"

LieAssitCell::LieAssitCell()
    : _members{"LieAssitCell.cpp",
               {ZOV_MEMBER("temHeadSp", _headPlace), ZOV_MEMBER("oneKeyFuJiang", _autoPicture),
                ZOV_MEMBER("selectedSprite", _selectedMark), ZOV_MEMBER("bgLayerColor", _dim)}} {}

LieAssitCell::~LieAssitCell() {
    // Gives back the cell's own reference to the head, taken with setRetained in onCreate.
    ui::releaseRetained(_head);
}

bool LieAssitCell::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                             engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

bool LieAssitCell::ccTouchBegan(engine::Touch* /*touch*/) {
    // Leaves the touch unclaimed, so the grid can handle it.
    return false;
}

void LieAssitCell::onCreate() {
    CCBIPanel::onCreate();
    // A second call keeps the existing head. Without a placeholder or its parent there is nowhere
    // to put one, and the cell stays without a head.
    if (_head != nullptr || _headPlace == nullptr || _headPlace->getParent() == nullptr) {
        return;
    }
    HeroHeader* head = ZovGuiManager::createPanelOnly<HeroHeader>();
    if (head == nullptr) {
        return;
    }
    ui::setRetained(_head, head);
    head->ignoreAnchorPointForPosition(false);
    head->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    head->setPosition(_headPlace->getPosition());
    // The head becomes a sibling of the placeholder, so the copied position means the same point.
    _headPlace->getParent()->addChild(head);
    head->setButtonEnable(false);
}

void LieAssitCell::updateDataWithId(const MonsterCard* card) {
    if (card != nullptr) {
        _baseId = card->getBaseId();
        _cardId = card->getThisId();
        ui::setShown(_autoPicture, false);
        ui::setShown(_head, true);
        if (_head != nullptr) {
            _head->loadHeadWithBaseId(_baseId, 0, true);
        }
        return;
    }
    // Id 0 marks the cell as holding no card; the grid's owner starts no preview for it.
    _cardId = 0;
    _baseId = 0;
    ui::setShown(_autoPicture, true);
    ui::setShown(_head, false);
    ui::setShown(_dim, false);
}

void LieAssitCell::selectedHero(bool selected, int index) {
    // The index is stored even when the cell is not selected, because the touch handler reads it
    // back to find the candidate.
    _index = index;
    if (!selected) {
        ui::setShown(_selectedMark, false);
        return;
    }
    if (_head != nullptr) {
        _head->setZOrder(kSelectedHeadZ);
    }
    if (_selectedMark != nullptr) {
        _selectedMark->setZOrder(kSelectedMarkZ);
        _selectedMark->setVisible(true);
    }
}

void LieAssitCell::setNormalState(bool normal) {
    if (normal) {
        ui::setShown(_dim, false);
        return;
    }
    if (_dim != nullptr) {
        _dim->setZOrder(kDimZ);
        _dim->setVisible(true);
    }
}
