/*
 * Shows the icon of a drawn soul item and closes on its button. The layout loader binds the head
 * node and the button callback by name, after which initHeroHead can hang the icon on that node.
 * The icon reports taps back through the delegate interface, which opens the hero's details.
 */
#include "gachaSoulGet.h"

#include "GachaDrawing.h"
#include "ZovGuiManager.h"
#include "engine/ui/UiHandlers.h"

gachaSoulGet::gachaSoulGet()
    : _members{"gachaSoulGet.cpp",
               {
                   ZOV_MEMBER("m_pHeadNode", _headNode),
               }} {}

bool gachaSoulGet::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                             engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler gachaSoulGet::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                   const std::string& selectorName) {
    if (target == this && selectorName == "buttonCallback") {
        return engine::controlHandler(this, &gachaSoulGet::buttonCallback);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

// Call it after the layout has bound m_pHeadNode; before that it returns without showing anything.
// Each call adds another icon and leaves earlier ones in place, so one call per popup is enough.
void gachaSoulGet::initHeroHead(int itemId, int count) {
    auto* head = ZovGuiManager::createPanelOnly<HeroHeader>();
    if (head == nullptr || _headNode == nullptr) {
        return;
    }
    head->loadDaoJuWithId(static_cast<unsigned>(itemId), count, true);
    _headNode->addChild(head);
    // The icon keeps reporting to this popup, which holds it through the head node.
    head->setHeroHeaderDelegate(this);
}

void gachaSoulGet::heroHeaderWithIdxAndItem(int id, bool isItem) {
    // A soul stands for its hero: the hero's details open, not the item's.
    gacha::openHeroInfo(this, id, isItem);
}

void gachaSoulGet::buttonCallback(engine::Ref* /*sender*/, unsigned /*event*/) {
    removeFromParent();
}
