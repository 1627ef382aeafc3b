/*
 * Draws one hero's next gear rank and sends the request to raise it. The card id is the key to
 * everything: the setter only stores it, so it has to be set before onEnter, which runs
 * refreshView, or be followed by another refreshView. From the id come the card facts, then the
 * hero's item list, and the card's equipLevel picks the item. Both buttons share one callback and
 * are told apart by node tag.
 */
#include "UpgradeDirectly.h"

#include <cstdio>
#include <cstdlib>

#include "CardQueries.h"
#include "CmdHandler.h"
#include "HeroHeader.h"
#include "ItemDrawing.h"
#include "Package.h"
#include "TableCatalogue.h"
#include "TableLists.h"
#include "ZovGuiManager.h"
#include "engine/ui/UiHandlers.h"
#include "itemlistquality.pb.h"
#include "massive.pb.h"
#include "unitdata.pb.h"
#include "unitzb.pb.h"
#include "vipRight_funcOn.pb.h"

// Splits the row's colon-separated list and keeps its order, because refreshView uses the hero's
// equipLevel as the index. A text of "101:102:103" gives three entries, and a hero at equipLevel 1
// needs 102.
std::vector<unsigned> gearRankItems(unsigned heroId) {
    std::vector<unsigned> items;
    for (const std::string& piece : tbx::listItems(tbx::unitzb(heroId).upgradeitem(), ":")) {
        items.push_back(tbx::itemUnsigned(piece));
    }
    return items;
}

UpgradeDirectly::UpgradeDirectly()
    : _members{"UpgradeDirectly.cpp",
               {
                   ZOV_MEMBER("m_pNameLabel", _nameLabel),
                   ZOV_MEMBER("m_pLevelLabel", _levelLabel),
                   ZOV_MEMBER("m_pNeedNumLabel", _needNumLabel),
                   ZOV_MEMBER("m_pOwnNumLabel", _ownNumLabel),
                   ZOV_MEMBER("m_pVipBuQuan", _vipBuQuan),
                   ZOV_MEMBER("m_pItemLayer", _itemLayer),
               }} {}

// Gives back the reference that onCreate took through setRetained.
UpgradeDirectly::~UpgradeDirectly() {
    ui::releaseRetained(_icon);
}

bool UpgradeDirectly::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler UpgradeDirectly::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                      const std::string& selectorName) {
    using Button = void (UpgradeDirectly::*)(engine::Ref*, unsigned);
    if (target == this && selectorName == "buttonCallback") {
        // buttonCallback has two overloads, so the cast is needed to pick the one with the
        // control's signature; that one then passes the tag on.
        return engine::controlHandler(this, static_cast<Button>(&UpgradeDirectly::buttonCallback));
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

void UpgradeDirectly::onCreate() {
    CCBIPanel::onCreate();
    // The icon is made once: a second call stops here instead of adding another child. A layout
    // without the item layer gets no icon, which is why refreshView tests _icon before using it.
    if (_itemLayer == nullptr || _icon != nullptr) {
        return;
    }
    if (HeroHeader* icon = ZovGuiManager::createPanelOnly<HeroHeader>()) {
        _itemLayer->addChild(icon);
        // With the anchor honoured and set to the middle, half the layer's size centres the icon:
        // a layer of 80 by 60 puts it at 40, 30.
        icon->ignoreAnchorPointForPosition(false);
        icon->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        const engine::Size size = _itemLayer->getContentSize();
        icon->setPosition(size.width / 2, size.height / 2);
        ui::setRetained(_icon, icon);
    }
}

void UpgradeDirectly::onEnter() {
    CCBIPanel::onEnter();
    setEventLockMode(engine::Node::EVENT_LOCK_ALL);
    refreshView();
}

// Undoes the lock mode set in onEnter, before the base class leaves.
void UpgradeDirectly::onExit() {
    setEventLockMode(engine::Node::EVENT_LOCK_NORMAL);
    CCBIPanel::onExit();
}

void UpgradeDirectly::refreshView() {
    if (_cardThisId == 0) {
        return;
    }
    const std::optional<item::CardFacts> card = item::cardQueries().card(_cardThisId);
    if (!card) {
        return;
    }
    const std::vector<unsigned> items = gearRankItems(card->baseId);
    // equipLevel counts from 0 and must stay below the list's size. With four items, level 3 takes
    // items[3] and the label reads rank 4; level 4 has no item left, so the method returns and the
    // labels keep their earlier text. An unset id or an unknown card returns early in the same
    // way.
    if (card->equipLevel >= items.size()) {
        return;
    }
    const unsigned itemId = items[card->equipLevel];
    const pb::unitdata_data& hero = tbx::unitdata(card->baseId);
    item::setText(_nameLabel, hero.name());
    // A quality of 0 has no colours to look up, so the name label keeps the colours it has.
    if (hero.quality() != 0) {
        const pb::itemlistquality_quality& quality = tbx::itemlistquality(hero.quality());
        ui::setQualityColours(_nameLabel, quality.txtcolour(), quality.miaobiancolour());
    }
    char text[128];
    std::snprintf(text, sizeof text, "%d阶", static_cast<int>(card->equipLevel) + 1);
    item::setText(_levelLabel, text);
    item::setText(_needNumLabel, "1");
    std::snprintf(text, sizeof text, "（已有 %d）",
                  static_cast<int>(Package::instance()->checkItemNum(itemId)));
    item::setText(_ownNumLabel, text);
    if (_icon != nullptr) {
        _icon->loadDaoJuWithId(itemId, 1, true);
        _icon->setNumsVisible(false);
        _icon->setButtonLongTouch(true);
    }
    std::snprintf(text, sizeof text, "V特权%d可以开启付费补全功能",
                  static_cast<int>(tbx::vipRight_funcOn(kCompletionVipRow).unlockviplevel()));
    item::setText(_vipBuQuan, text);
}

// The tag lives on the node, so a sender that is no node is ignored.
void UpgradeDirectly::buttonCallback(engine::Ref* sender, unsigned /*event*/) {
    if (auto* node = dynamic_cast<engine::Node*>(sender)) {
        buttonCallback(node->getTag());
    }
}

void UpgradeDirectly::buttonCallback(int tag) {
    if (tag == 1) {
        removeFromParent();
    } else if (tag == 2) {
        // The request carries only the card id, without the item or its count, and nothing here
        // compares the count held with the one needed. The id is read before removeFromParent,
        // which may free this panel and so comes last. Tags other than 1 and 2 do nothing and
        // leave the panel open.
        massive::autoobj_levelxzb request;
        request.set_cardid(_cardThisId);
        CmdHandler::instance()->send_protomsg(request);
        removeFromParent();
    }
}
