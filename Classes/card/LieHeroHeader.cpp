/*
 * Fills a small hero head from the unit and quality tables. The layout binds the sprites and marks
 * by name first; updateWithId then sets the frame, icon, dimming and marks together and keeps the
 * hero's name for getShowName.
 */
#include "LieHeroHeader.h"

#include "CardRows.h"
#include "CardTeamManager.h"
#include "LabelDrawing.h"
#include "ShowFrame.h"
#include "TableCatalogue.h"
#include "engine/sprites/Sprite.h"
#include "unitdata.pb.h"
#include "unitquality.pb.h"

LieHeroHeader::LieHeroHeader()
    : _members{"LieHeroHeader.cpp",
               {ZOV_MEMBER("selectSp", _teamMark), ZOV_MEMBER("pinzhiSpriteS", _frame),
                ZOV_MEMBER("iconSpriteS", _icon), ZOV_MEMBER("minSp", _weakest),
                ZOV_MEMBER("maxSp", _strongest), ZOV_MEMBER("bgLayerColor", _dim)}} {}

bool LieHeroHeader::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                              engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

void LieHeroHeader::updateWithId(uint32_t baseId, bool present, int mark) {
    // An unlisted mark skips this block, so a reused head keeps the marks from its last call.
    if (mark == kNoMark || mark == kWeakest || mark == kStrongest) {
        ui::setShown(_weakest, mark == kWeakest);
        ui::setShown(_strongest, mark == kStrongest);
    }
    const pb::unitdata_data& hero = card::rowOf(tbx::unitdata(), baseId);
    _name = hero.name();
    // The small icon's frame name is the hero's artres plus a suffix: "abc" gives "abc_s.png".
    ui::showFrame(_icon, hero.artres() + "_s.png");
    ui::setShown(_dim, !present);
    // Asks the team manager at the time of the call, so a later line-up change shows after the
    // next updateWithId.
    ui::setShown(_teamMark, CardTeamManager::instance()->hasGeneralWithBaseId(baseId));
    ui::showFrame(_frame, card::rowOf(tbx::unitquality(), hero.quality()).frames());
}
