/*
 * Binds three layout nodes by name and draws the cell from the unit and quality tables alone, so a
 * base id is all a caller has to supply.
 */
#include "ViewHeroCell.h"

#include "LabelDrawing.h"
#include "ShowFrame.h"
#include "TableCatalogue.h"
#include "engine/sprites/Sprite.h"
#include "unitdata.pb.h"
#include "unitquality.pb.h"

ViewHeroCell::ViewHeroCell()
    : _members{"ViewHeroCell.cpp",
               {ZOV_MEMBER("m_pFrameSp", _frame), ZOV_MEMBER("m_pIconSp", _icon),
                ZOV_MEMBER("m_pZheZhaoSp", _mask)}} {}

bool ViewHeroCell::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                             engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

void ViewHeroCell::updateLayer(uint32_t baseId) {
    _baseId = baseId;
    const pb::unitdata_data& hero = tbx::unitdata(baseId);
    // The unit row names its art without an extension, while the quality row it points to supplies
    // the frame name used as it stands.
    ui::showFrame(dynamic_cast<engine::Sprite*>(_icon), hero.artres() + ".png");
    ui::showFrame(dynamic_cast<engine::Sprite*>(_frame), tbx::unitquality(hero.quality()).frame());
}

void ViewHeroCell::setChoosed(bool chosen) {
    ui::setShown(_mask, !chosen);
}
