#include "gachaSoulGet.h"

#include "CardInfoLayer.h"
#include "TableCatalogue.h"
#include "ZovGuiManager.h"
#include "engine/ui/UiHandlers.h"
#include "itemlistdata.pb.h"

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

void gachaSoulGet::initHeroHead(int itemId, int count) {
    auto* head = ZovGuiManager::createPanelOnly<HeroHeader>();
    if (head == nullptr || _headNode == nullptr) {
        return;
    }
    head->loadDaoJuWithId(static_cast<unsigned>(itemId), count, true);
    _headNode->addChild(head);
    head->setHeroHeaderDelegate(this);
}

void gachaSoulGet::heroHeaderWithIdxAndItem(int id, bool isItem) {
    // A soul stands for its hero: the hero's details open, not the item's.
    const unsigned hero =
        isItem ? tbx::itemlistdata(static_cast<unsigned>(id)).item_id() : static_cast<unsigned>(id);
    auto* info = dynamic_cast<CardInfoLayer*>(
        ZovGuiManager::registry()->getOrCreatePanel(CardInfoLayer::msClassTypeName));
    if (info == nullptr) {
        return;
    }
    info->ignoreAnchorPointForPosition(false);
    info->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    const engine::Size size = getContentSize();
    info->setPosition(size.width / 2, size.height / 2);
    info->updateBaseInfo(hero, 1);
    ZovGuiManager::registry()->pushPanel(info, true, this);
}

void gachaSoulGet::buttonCallback(engine::Ref* /*sender*/, unsigned /*event*/) {
    removeFromParent();
}
