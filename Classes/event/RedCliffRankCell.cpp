/*
 * Fills one ranking row from a rank entry. The layout loader hands its nodes to
 * onAssignCCBMemberVariable, onCreate hides both badges, and updateLayer then writes the texts,
 * loads the head and may reveal one badge. The head panel is made on the first update that finds
 * its layer, and a retained pointer holds it until the destructor.
 */
#include "RedCliffRankCell.h"

#include <cstdio>
#include <cstring>

#include "GuiManager.h"
#include "HeroHeader.h"
#include "LabelDrawing.h"
#include "SceneMainCharacter.h"

using ui::setShown;
using ui::setText;

namespace {

const int kBadgeZ = 2;
const uint32_t kSuperMember = 1;
const uint32_t kMember = 2;

// The longest result, -2147483648, takes 11 characters and the closing NUL, so 16 bytes hold it.
std::string number(uint32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", static_cast<int>(value));
    return text;
}

}  // namespace

RedCliffRankCell::RedCliffRankCell()
    : _members{"RedCliffRankCell.cpp",
               {
                   ZOV_MEMBER("m_pHeroLayer", _heroLayer),
                   ZOV_MEMBER("m_pNameLabel", _nameLabel),
                   ZOV_MEMBER("m_pScoreLabel", _scoreLabel),
                   ZOV_MEMBER("m_pRankLabel", _rankLabel),
                   ZOV_MEMBER("m_pVipTagSp", _vipTagSp),
                   ZOV_MEMBER("m_pSVipTagSp", _sVipTagSp),
               }} {}

RedCliffRankCell::~RedCliffRankCell() {
    ui::releaseRetained(_header);
}

bool RedCliffRankCell::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                 engine::Node* node) {
    // Names are bound here when the target is this panel; other targets and unknown names go on to
    // the base class.
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

void RedCliffRankCell::onCreate() {
    CCBIPanel::onCreate();
    setShown(_vipTagSp, false);
    setShown(_sVipTagSp, false);
}

void RedCliffRankCell::updateLayer(const Cmd::ChibiRankUnit* unit) {
    if (unit == nullptr) {
        return;
    }
    // The name is read within its 33 bytes, whatever the sender put there.
    setText(_nameLabel, std::string(unit->name, strnlen(unit->name, sizeof unit->name)));
    setText(_scoreLabel, number(unit->score));
    setText(_rankLabel, number(unit->rank));
    // Later updates load the new head id into the same panel. Without a hero layer the row still
    // shows its texts.
    if (_header == nullptr && _heroLayer != nullptr) {
        if (auto* header = ZovGuiManager::createPanelOnly<HeroHeader>()) {
            _heroLayer->addChild(header);
            ui::setRetained(_header, header);
        }
    }
    if (_header != nullptr) {
        _header->loadHeadWithBaseId(unit->headId, 0, true);
    }
    const SceneMainCharacter* player =
        SceneMainCharacter::exists() ? SceneMainCharacter::instance() : nullptr;
    // Badges depend first on the local player's getMirraVipOn, then on the entry's vipKind: 1
    // shows the super member badge, 2 the member badge, and other values reveal neither.
    if (player != nullptr && player->getMirraVipOn()) {
        for (engine::Node* badge : {_vipTagSp, _sVipTagSp}) {
            if (badge != nullptr) {
                badge->setZOrder(kBadgeZ);
            }
        }
        // A row is built anew for each reload, so an update never hides a badge.
        if (unit->vipKind == kSuperMember) {
            setShown(_sVipTagSp, true);
        } else if (unit->vipKind == kMember) {
            setShown(_vipTagSp, true);
        }
    }
}
