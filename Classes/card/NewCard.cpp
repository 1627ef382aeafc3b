/*
 * Shows one hero from the design tables and handles the page's two closing buttons. Creation fills
 * nothing, as refreshView is empty here, so the hero appears only once setBaseID is called. The
 * arrow node is both a child and held in _arrows, which lets a later setBaseID or the destructor
 * take it down. Closing with tag 1 also moves the NewCardData queue on.
 */
#include "NewCard.h"

#include <cstdio>

#include "CardRows.h"
#include "CardUiServices.h"
#include "LabelDrawing.h"
#include "NewCardData.h"
#include "ShowFrame.h"
#include "TableCatalogue.h"
#include "UnitArrowLayer.h"
#include "ZovGuiManager.h"
#include "engine/core/NotificationCenter.h"
#include "engine/sprites/Sprite.h"
#include "engine/ui/UiHandlers.h"
#include "itemlistquality.pb.h"
#include "skillbody.pb.h"
#include "unitdata.pb.h"

NewCard::NewCard()
    : _members{"NewCard.cpp",
               {ZOV_MEMBER("_hero_name_", _heroName), ZOV_MEMBER("_hero_skill_", _heroSkill),
                ZOV_MEMBER("_leader_skill_", _leaderSkill), ZOV_MEMBER("_hero_no_", _heroNo),
                ZOV_MEMBER("_hero_img", _heroImg), ZOV_MEMBER("_hero_small", _heroSmall),
                ZOV_MEMBER("_base_star_", _baseStar), ZOV_MEMBER("pvpFunLayer", _pvpFunLayer)}} {}

NewCard::~NewCard() {
    if (_arrows != nullptr) {
        // Detached while the panel's own reference still keeps the node alive; the release has to
        // come after.
        _arrows->removeFromParent();
    }
    ui::releaseRetained(_arrows);
    // Asks only for an existing centre, so tearing down a panel late doesn't create a new one.
    if (engine::NotificationCenter* centre = engine::NotificationCenter::getInstanceIfExists()) {
        centre->removeAllObservers(this);
    }
}

bool NewCard::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                        engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler NewCard::onResolveCCBCCControlSelector(engine::Ref* target,
                                                              const std::string& selectorName) {
    if (target == this && selectorName == "buttonCallback") {
        return engine::controlHandler(this, &NewCard::buttonCallback);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

void NewCard::onCreate() {
    CCBIPanel::onCreate();
    refreshView();
}

void NewCard::setBaseID(int baseId) {
    _baseId = baseId;
    const pb::unitdata_data& row = card::rowOf(tbx::unitdata(), static_cast<uint32_t>(baseId));
    card::CardUiServices& services = card::cardUiServices();
    // Plays on each call, also when the same hero is set again.
    services.playVoice(services.defaultVoiceId(static_cast<uint32_t>(baseId)));
    ui::setText(_heroName, row.name());
    const pb::itemlistquality_quality& quality = card::rowOf(tbx::itemlistquality(), row.quality());
    ui::setQualityColours(_heroName, quality.txtcolour(), quality.miaobiancolour());
    char number[16];
    // Pads to at least three digits: 7 becomes 007, while 1234 stays as it is. Any int fits the 16
    // bytes.
    std::snprintf(number, sizeof number, "%.3d", static_cast<int>(row.tujiannum()));
    ui::setText(_heroNo, number);
    ui::setText(_heroSkill, card::rowOf(tbx::skillbody(), row.activeskill()).desc());
    ui::setText(_leaderSkill, card::rowOf(tbx::skillbody(), row.leaderskill()).desc());
    ui::showFrame(_heroImg, row.artres() + "_DT.png");
    ui::showFrame(_heroSmall, row.artres() + "_XQ.png");
    // The arrows follow the hero shown: the previous hero's node goes.
    if (_arrows != nullptr) {
        _arrows->removeFromParent();
        ui::releaseRetained(_arrows);
    }
    if (UnitArrowLayer* arrows = UnitArrowLayer::create(UnitArrowLayer::kPlayerUnit)) {
        const engine::Vec2 at = _heroSmall != nullptr ? _heroSmall->getPosition() : engine::Vec2();
        // Puts the arrows 70 to the right of the small figure and half their height lower: a
        // figure at (100, 200) and arrows 60 high give (170, 170). Without the figure, the offset
        // counts from the origin.
        arrows->setPosition(at + engine::Vec2(70.0f, -0.5f * arrows->getContentSize().height));
        addChild(arrows);
        arrows->setArrowDir(static_cast<int>(row.actiontype()));
        ui::setRetained(_arrows, arrows);
    }
}

void NewCard::setPvpLayerEnable(bool enabled) {
    ui::setShown(_pvpFunLayer, enabled);
}

void NewCard::buttonCallback(engine::Ref* sender, unsigned /*event*/) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    const int tag = node != nullptr ? node->getTag() : -1;
    // Any other tag, including the -1 of a sender that isn't a node, leaves the page open.
    if (tag != 1 && tag != 2) {
        return;
    }
    // Kept alive through its own removal while its button reports.
    retain();
    // Balances the retain above, but only when the pool drains, so the panel outlives the rest of
    // this method.
    autorelease();
    ZovGuiManager::registry()->popPanel(this);
    if (tag == 1) {
        NewCardData* queue = NewCardData::instance();
        // Removes the queue's head, not the hero shown here: 12, 30, 12 becomes 30, 12. On an
        // empty queue the head reads -1, which matches no real entry.
        queue->cleanCard(queue->getCardID());
        engine::NotificationCenter::getInstance()->postNotification("play_effect");
        // Called after the removal, so a reader of the queue now finds the next hero at its head.
        card::cardUiServices().nextNewCard();
    }
}
