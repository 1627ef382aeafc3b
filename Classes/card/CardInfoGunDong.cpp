/*
 * Stacks the three hero information pages in one body and passes each of them the hero to show.
 * The pages are built once in `onCreate`, so `updateBaseInfo` has something to fill only after
 * that.
 */
#include "CardInfoGunDong.h"

#include "CardInfoProperty.h"
#include "CardInfoSkill.h"
#include "CardInfoStarEffect.h"
#include "CardRows.h"
#include "DataPool.h"
#include "ZovGuiManager.h"

CardInfoGunDong::CardInfoGunDong()
    : _members{"CardInfoGunDong.cpp",
               {ZOV_MEMBER("m_pAdjustLayers0", _adjust[0]), ZOV_MEMBER("m_pAdjustLayers1", _adjust[1]),
                ZOV_MEMBER("m_pAdjustLayers2", _adjust[2])}} {}

CardInfoGunDong::~CardInfoGunDong() {
    ui::releaseRetained(_property);
    ui::releaseRetained(_skill);
    ui::releaseRetained(_star);
}

bool CardInfoGunDong::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

// `_property` stands for all three pages: once it is set, a second call builds nothing.
void CardInfoGunDong::onCreate() {
    CCBIPanel::onCreate();
    if (_property != nullptr) {
        return;
    }
    // The marker only lends its position and is then hidden. A page without a marker is still
    // added, at its own default position.
    const auto place = [this](Panel* page, engine::Node* marker) {
        if (page == nullptr) {
            return;
        }
        if (marker != nullptr) {
            page->setPosition(marker->getPosition());
            marker->setVisible(false);
        }
        addChild(page);
    };
    CardInfoProperty* property = ZovGuiManager::createPanelOnly<CardInfoProperty>();
    ui::setRetained(_property, property);
    place(property, _adjust[0]);
    CardInfoSkill* skill = ZovGuiManager::createPanelOnly<CardInfoSkill>();
    ui::setRetained(_skill, skill);
    place(skill, _adjust[1]);
    CardInfoStarEffect* star = ZovGuiManager::createPanelOnly<CardInfoStarEffect>();
    ui::setRetained(_star, star);
    place(star, _adjust[2]);
}

// The pages receive the base id alone; the mode stays in this panel. Each page is checked
// separately, as any one of them may have failed to be created.
void CardInfoGunDong::updateBaseInfo(int baseId, int infoMode) {
    _baseId = baseId;
    _infoMode = infoMode;
    if (_property != nullptr) {
        _property->updateBaseInfo(baseId);
    }
    if (_skill != nullptr) {
        _skill->updateBaseInfo(baseId);
    }
    if (_star != nullptr) {
        _star->updateBaseInfo(baseId);
    }
}
