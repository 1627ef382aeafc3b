/*
 * Draws one hero cell from its index: the manager turns the index into a hero id, the tables give
 * picture, frame and name, and the handbook data decides the mask. setIndex has to come before
 * updateBaseInfo, which doesn't run by itself.
 */
#include "HandBookGrid.h"

#include "CardRows.h"
#include "HandBookCollectPanel.h"
#include "HandBookData.h"
#include "HandBookManager.h"
#include "LabelDrawing.h"
#include "MainFrame.h"
#include "ShowFrame.h"
#include "TableCatalogue.h"
#include "engine/sprites/Sprite.h"
#include "engine/ui/UiHandlers.h"
#include "unitdata.pb.h"
#include "unitquality.pb.h"

HandBookGrid::HandBookGrid()
    : _members{"HandBookGrid.cpp",
               {ZOV_MEMBER("qualityImg", _qualityImg), ZOV_MEMBER("icon", _iconSprite),
                ZOV_MEMBER("mask", _mask), ZOV_MEMBER("name", _name), ZOV_MEMBER("maskLayer", _maskLayer)}} {}

bool HandBookGrid::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                             engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

void HandBookGrid::updateBaseInfo() {
    // The index counts within the manager's selected country tab, not within HandBookData's list,
    // which is sorted differently. Outside the tab the id is 0.
    const int hero = HandBookManager::instance()->getCardBaseIdByIndex(_index);
    const pb::unitdata_data& row = card::rowOf(tbx::unitdata(), static_cast<uint32_t>(hero));
    if (_qualityImg != nullptr) {
        ui::showFrame(_qualityImg, card::rowOf(tbx::unitquality(), row.quality()).frame());
    }
    if (_iconSprite != nullptr) {
        ui::showFrame(_iconSprite, row.artres() + ".png");
    }
    ui::setText(_name, row.name());
    const HandBookCard* record = getHandBookData()->getCardInfoByID(hero);
    // A hero without a record is shown unmasked, like a collected one.
    ui::setShown(_maskLayer, record != nullptr && record->state == 1);
}
