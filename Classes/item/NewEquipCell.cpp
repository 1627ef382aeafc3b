/*
 * Draws two small cells, one for a piece of new equipment and one for a hero of the team. Each
 * holds only an id, and its update method looks the object up again on every call, then fills the
 * nodes the layout has bound. The nodes must therefore be bound before an update, and a changed
 * piece or card shows only after the next one.
 */
#include "NewEquipCell.h"

#include "MonsterCard.h"
#include "MonsterCardManager.h"
#include "NewEquipDrawing.h"
#include "NewEquipManager.h"
#include "Package.h"
#include "ShowFrame.h"
#include "TableCatalogue.h"
#include "engine/sprites/Sprite.h"
#include "itemlistdata.pb.h"
#include "itemlistquality.pb.h"
#include "unitdata.pb.h"
#include "unitquality.pb.h"
#include "zObject.h"

// The texts are the names matched against the layout's members, so a rename has to be made on both
// sides.
NewEquipCell::NewEquipCell()
    : _members{"NewEquipCell.cpp",
               {
                   ZOV_MEMBER("itemFrame", _itemFrame),
                   ZOV_MEMBER("icon", _icon),
                   ZOV_MEMBER("level", _level),
                   ZOV_MEMBER("starsp", _starsp),
                   ZOV_MEMBER("starlevel", _starlevel),
               }} {}

bool NewEquipCell::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                             engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

// With kCurrentStar the piece's own star is shown; any other mode previews the next one. A piece
// at star 3 reads 3 or 4, and one at star 0 shows no star or 1.
void NewEquipCell::updateRefineInfo(int mode) {
    const zObject* piece = Package::instance()->getItemById(_thisId);
    if (piece == nullptr) {
        setVisible(false);
        return;
    }
    // Undoes the hiding of an earlier call that found no piece.
    setVisible(true);
    const msg::t_Object& info = piece->info;
    item::setText(_level, std::to_string(info.newequiplv()));
    item::setShown(_level, info.newequiplv() != 0);
    const pb::itemlistdata_data& row = piece->base();
    ui::showFrame(_icon, row.itempic());
    // The row's level picks the quality frame; it is not the strengthening level printed above.
    ui::showFrame(_itemFrame, tbx::itemlistquality().get(row.level()).framebig());
    const bool next = mode != kCurrentStar;
    const uint32_t star = next ? info.newequipstar() + 1 : info.newequipstar();
    item::setText(_starlevel, std::to_string(star));
    const bool starShown = next || star != 0;
    item::setShown(_starlevel, starShown);
    item::setShown(_starsp, starShown);
}

NewEquipHeroCell::NewEquipHeroCell()
    : _members{"NewEquipHeroCell.cpp",
               {
                   ZOV_MEMBER("heroFrame", _heroFrame),
                   ZOV_MEMBER("icon", _icon),
                   ZOV_MEMBER("mask", _mask),
               }} {}

bool NewEquipHeroCell::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                 engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

void NewEquipHeroCell::updateBaseInfo() {
    const MonsterCard* card = MonsterCardManager::instance()->getCardById(_thisId);
    if (card == nullptr) {
        setVisible(false);
        return;
    }
    const NewEquipManager* store = NewEquipManager::instance();
    // A card found at no place keeps 0 and is treated as the first hero.
    int place = 0;
    for (int i = 0; i < NewEquipManager::kHeroes; ++i) {
        if (store->getCardIdByIndexInTeam(i) == _thisId) {
            place = i;
        }
    }
    // The mask covers every hero but the selected one: with index 2 selected, the card at place 2
    // is clear and the one at 0 is masked.
    item::setShown(_mask, place != store->getHeroIndex());
    const pb::unitdata_data& unit = tbx::unitdata().get(card->getBaseId());
    ui::showFrame(_icon, unit.artres() + ".png");
    ui::showFrame(_heroFrame, tbx::unitquality().get(unit.quality()).frame());
    setVisible(true);
}
