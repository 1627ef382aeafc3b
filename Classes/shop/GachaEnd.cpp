/*
 * Shows the outcome of a recruit and offers to confirm it, draw again or share it. updataView
 * keeps a copy of the result and builds the icons from it; the share popup later gets that same
 * copy. The cost shown and the repeated draw both depend on the kind last chosen in the recruit
 * list, if that panel exists. A notification about a finished share reaches the panel for as long
 * as it lives.
 */
#include "GachaEnd.h"

#include "GachaDrawing.h"
#include "GachaList.h"
#include "GachaQueRen.h"
#include "LabelDrawing.h"
#include "LuaHandleMsg.h"
#include "MainServices.h"
#include "NewCardData.h"
#include "ShareGacha10.h"
#include "ShopDrawing.h"
#include "ShowFrame.h"
#include "TableCatalogue.h"
#include "ZovGuiManager.h"
#include "engine/core/NotificationCenter.h"
#include "engine/sprites/Sprite.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/UiHandlers.h"
#include "gachadata.pb.h"
#include "gachatype.pb.h"
#include "message.pb.h"

namespace {

constexpr int kNoSharePlatform = 3;  // signed in off the publisher's two apps
constexpr const char* kShareOk = "GAME_SHARE_OK";
constexpr uint32_t kRecruitHeroEntry = 1;
constexpr uint32_t kRecruitItemEntry = 2;
constexpr int kFirstSlotTag = 11;  // the icon slots 11 to 21 of the layout

}  // namespace

GachaEnd::GachaEnd()
    : _members{"GachaEnd.cpp",
               {
                   ZOV_MEMBER("m_pIconSp", _iconSp),
                   ZOV_MEMBER("m_pNumLabel", _numLabel),
                   ZOV_MEMBER("m_pOkBtnNode", _okBtnNode),
                   ZOV_MEMBER("m_pShareNode", _shareNode),
                   ZOV_MEMBER("m_pShareBtn", _shareBtn),
               }} {
    // The callback captures this, so the destructor has to remove the observer before the object
    // goes.
    engine::NotificationCenter::getInstance()->addObserver(this, kShareOk,
                                                           [this](engine::Ref*) { shareSuccCallBack(); });
}

GachaEnd::~GachaEnd() {
    engine::NotificationCenter::getInstance()->removeObserver(this, kShareOk);
}

bool GachaEnd::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                         engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler GachaEnd::onResolveCCBCCControlSelector(engine::Ref* target,
                                                               const std::string& selectorName) {
    if (target == this && selectorName == "buttonCallback") {
        return engine::controlHandler(this, &GachaEnd::buttonCallback);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

void GachaEnd::onCreate() {
    CCBIPanel::onCreate();
    alleventlock();
    // Both footers are switched on first, then exactly one is hidden: sharing in review mode or on
    // the platform without it, the OK button otherwise.
    ui::setShown(_okBtnNode, true);
    ui::setShown(_shareNode, true);
    mainscreen::MainServices& shell = mainscreen::mainServices();
    if (shell.isReview() || shell.loginPlatform() == kNoSharePlatform) {
        ui::setShown(_shareNode, false);
    } else {
        ui::setShown(_okBtnNode, false);
    }
}

void GachaEnd::onEnter() {
    CCBIPanel::onEnter();
    refreshView();
    GachaList* list = ZovGuiManager::getPanel<GachaList>();
    // Without the recruit list there is no kind to price, so the cost label and icon keep what
    // they had.
    if (list == nullptr) {
        return;
    }
    const int kind = list->getGachaType();
    ui::setText(_numLabel, gacha::number(tbx::gachatype(static_cast<unsigned>(kind)).itemamount()));
    // Just this kind swaps the cost icon; the others keep the one from the layout.
    if (kind == GachaList::kYuxiKind) {
        ui::showFrame(_iconSp, "yuxi_44.png");
    }
}

void GachaEnd::onExit() {
    // The collected new cards are dropped as the panel leaves the screen, so they don't carry over
    // to the next result.
    NewCardData::instance()->cleanAllCard();
    CCBIPanel::onExit();
}

void GachaEnd::refreshView() {}

void GachaEnd::updataView(const msg::RecruitRes& result) {
    // Copied because sharing needs the result after the caller's message may be gone.
    _result = result;
    // The panel is reused: the last result's icons go first.
    for (engine::Node* icon : _icons) {
        icon->removeFromParentAndCleanup(true);
    }
    // The pointers are not to be used once the icons are removed, so the list is emptied before
    // new ones are added.
    _icons.clear();
    // The slots sit two levels down, each level with tag 1. If either is missing, icons are still
    // added but not placed.
    engine::Node* slots = getChildByTag(1);
    slots = slots != nullptr ? slots->getChildByTag(1) : nullptr;
    for (int i = 0; i < _result.cardinfos_size() && i < kMaxIcons; ++i) {
        const msg::RecruitCardInfo& entry = _result.cardinfos(i);
        // Other entry types are skipped, yet i still advances, so their slot stays empty and later
        // icons keep their own.
        if (entry.type() != kRecruitHeroEntry && entry.type() != kRecruitItemEntry) {
            continue;
        }
        auto* head = ZovGuiManager::createPanelOnly<HeroHeader>();
        if (head == nullptr) {
            continue;
        }
        // An item entry goes through the recruit table to its item id and shows its amount; a hero
        // entry is loaded by the id of the card received.
        if (entry.type() == kRecruitItemEntry) {
            head->loadDaoJuWithId(tbx::gachadata(entry.cardid()).itemid(), static_cast<int>(entry.num()),
                                  true);
        } else {
            head->loadHerdWithCardId(entry.thisid(), 0, true, 0);
        }
        addChild(head);
        _icons.push_back(head);
        head->setHeroHeaderDelegate(this);
        // The slot follows the entry's index: entry 0 takes tag 11 and entry 10, the last one
        // allowed, takes tag 21.
        if (engine::Node* slot = slots != nullptr ? slots->getChildByTag(kFirstSlotTag + i) : nullptr) {
            head->setPosition(slot->getPosition());
        }
    }
}

void GachaEnd::shareSuccCallBack() {
    if (_shareBtn != nullptr) {
        _shareBtn->setEnabled(false);
    }
}

void GachaEnd::heroHeaderWithIdxAndItem(int id, bool isItem) {
    gacha::openHeroInfo(this, id, isItem);
}

void GachaEnd::buttonCallback(engine::Ref* sender, unsigned /*event*/) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    // A sender that is not a node gives tag 0, which matches no button.
    pressButton(node != nullptr ? node->getTag() : 0);
}

// OK and again close the panel, while share leaves it open beneath the popup. Removal comes last
// in its branches, since it may free this object.
void GachaEnd::pressButton(int tag) {
    if (tag == kOkTag) {
        LuaHandleMsg::executeLuaScript(gacha::kCardOkEvent);
        removeFromParentAndCleanup(true);
    } else if (tag == kAgainTag) {
        if (GachaList* list = ZovGuiManager::getPanel<GachaList>()) {
            // The list's own press: its checks and confirmation apply.
            engine::Node* again = engine::Node::create();
            // The node exists just to carry the kind as its tag, which is how the list tells its
            // buttons apart.
            again->setTag(list->getGachaType());
            list->buttonCallback(again, 0);
        } else if (auto* confirm = ZovGuiManager::createPanelOnly<GachaQueRen>()) {
            // With no list to ask, the draw falls back to the eleven-card kind and goes straight
            // to its confirmation.
            confirm->setGachaType(GachaList::kElevenKind);
            confirm->refreshView();
            confirm->setModal(true);
            confirm->show(gacha::topNode(), true);
        }
        removeFromParentAndCleanup(true);
    } else if (tag == kShareTag) {
        if (auto* share = ZovGuiManager::createPanelOnly<ShareGacha10>()) {
            share->setModal(true);
            share->show(gacha::topNode(), true);
            share->updateLayer(_result);
        }
    }
}
