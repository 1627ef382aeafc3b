/*
 * Turns a base id and a level into one hero's portrait, name, level and head. onCreate hangs the
 * head under the background node the layout has bound, and updateLayer later fills the head and
 * the labels, skipping those that are absent.
 */
#include "UnitFightEnterCell.h"

#include "HeroHeader.h"
#include "ShowFrame.h"
#include "TableCatalogue.h"
#include "UnitFightPanels.h"
#include "ZovGuiManager.h"
#include "engine/labels/LabelTTF.h"
#include "engine/nodes/LayerColor.h"
#include "engine/sprites/Sprite.h"
#include "unitdata.pb.h"

UnitFightEnterCell::UnitFightEnterCell()
    : _members{"unitfightentercell",
               {ZOV_MEMBER("nameLabel", _nameLabel), ZOV_MEMBER("levelLabel", _levelLabel),
                ZOV_MEMBER("unitIcon", _unitIcon), ZOV_MEMBER("bkgNode", _bkgNode)}} {}

bool UnitFightEnterCell::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                   engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

void UnitFightEnterCell::onCreate() {
    CCBIPanel::onCreate();
    // Testing _header as well keeps a repeated call from adding a second head.
    if (_bkgNode != nullptr && _header == nullptr) {
        _header = ZovGuiManager::createPanelOnly<HeroHeader>();
        if (_header != nullptr) {
            _bkgNode->addChild(_header);
        }
    }
}

void UnitFightEnterCell::visit() {
    if (!isVisible()) {
        return;
    }
    // The base draw runs inside the callback, so the children are drawn while the clip is in
    // force.
    pvp::visitClipped(this, [this] { CCBIPanel::visit(); });
}

void UnitFightEnterCell::updateLayer(int baseid, int level) {
    // Id 0 returns before the table lookup and leaves the cell's former contents and visibility as
    // they are.
    if (baseid == 0) {
        return;
    }
    const auto id = static_cast<unsigned>(baseid);
    const auto& hero = tbx::unitdata(id);
    ui::showFrame(_unitIcon, hero.artres() + "_DT.png");
    if (_nameLabel != nullptr) {
        _nameLabel->setString(hero.name());
    }
    if (_levelLabel != nullptr) {
        _levelLabel->setString(std::to_string(level));
    }
    if (_header != nullptr) {
        _header->loadHeadWithBaseId(id, 0, true);
    }
}
