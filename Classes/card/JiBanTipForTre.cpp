/*
 * Fills a tip with a hero's head and three texts. The first updateBaseInfo that finds a placed
 * icon creates the head, and later calls reload that same head for the new hero.
 */
#include "JiBanTipForTre.h"

#include "HeroHeader.h"
#include "LabelDrawing.h"
#include "ZovGuiManager.h"
#include "engine/ui/UiHandlers.h"

JiBanTipForTre::JiBanTipForTre()
    : _members{"JiBanTipForTre.cpp",
               {ZOV_MEMBER("title", _title), ZOV_MEMBER("itemDesc", _itemDesc),
                ZOV_MEMBER("itemName", _itemName), ZOV_MEMBER("icon", _icon)}} {}

JiBanTipForTre::~JiBanTipForTre() {
    // Drops the panel's own reference, which is separate from the one the head's parent node
    // holds.
    ui::releaseRetained(_header);
}

bool JiBanTipForTre::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                               engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler JiBanTipForTre::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                     const std::string& selectorName) {
    if (target == this && selectorName == "buttonCallback") {
        return engine::controlHandler(this, &JiBanTipForTre::buttonCallback);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

void JiBanTipForTre::updateBaseInfo(uint32_t heroId, const std::string& title, const std::string& name,
                                    const std::string& description) {
    // The head goes under the icon's parent at the icon's position, so both share one coordinate
    // space. If the icon has no parent or creation fails, _header stays null, the texts below are
    // still set, and the next call tries again.
    if (_header == nullptr && _icon != nullptr && _icon->getParent() != nullptr) {
        if (HeroHeader* head = ZovGuiManager::createPanelOnly<HeroHeader>()) {
            head->setPosition(_icon->getPosition());
            _icon->getParent()->addChild(head);
            head->setNumsVisible(false);
            ui::setRetained(_header, head);
        }
    }
    if (_header != nullptr) {
        _header->loadHeadWithBaseId(heroId, 0, true);
        // Set again after the load, so the numbers stay hidden whatever the load did to them.
        _header->setNumsVisible(false);
    }
    ui::setText(_title, title);
    ui::setText(_itemName, name);
    ui::setText(_itemDesc, description);
}
