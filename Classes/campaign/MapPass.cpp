/*
 * Fills a cleared chapter's panel from the chapter and unit tables and handles its two buttons.
 * Creation decides between the share node and the confirm node, and the chapter id stored by the
 * later fill is what both buttons pass on. A notification observer lives as long as the panel and
 * disables the share button once a share has gone through.
 */
#include "MapPass.h"

#include "BattleControl.h"
#include "BattleViewServices.h"
#include "GuiManager.h"
#include "LuaHandleMsg.h"
#include "ShareMap.h"
#include "ShowFrame.h"
#include "TableCatalogue.h"
#include "TopUILayerBase.h"
#include "ZovGuiManager.h"
#include "engine/core/NotificationCenter.h"
#include "engine/sprites/Sprite.h"
#include "engine/ui/ControlButton.h"
#include "mapcopydata.pb.h"
#include "unitdata.pb.h"

namespace {

constexpr int kConfirmTag = 1;
constexpr int kShareTag = 2;
constexpr int kChapterDoneEvent = 48;

}  // namespace

MapPass::MapPass()
    : _members{"MapPass.cpp",
               {
                   ZOV_MEMBER("m_pShareNode", _shareNode),
                   ZOV_MEMBER("m_pOkBtnNode", _okBtnNode),
                   ZOV_MEMBER("m_pBgSp1", _bgSp1),
                   ZOV_MEMBER("m_pBgSp2", _bgSp2),
                   ZOV_MEMBER("m_pShareBtn", _shareBtn),
                   ZOV_MEMBER("m_pBossSp", _bossSp),
               }} {
    // The callback captures this, so the observer must not outlive the panel; the destructor
    // removes it under the same name. The button is checked because the notification can arrive
    // before the layout has bound it.
    engine::NotificationCenter::getInstance()->addObserver(this, "GAME_SHARE_OK", [this](engine::Ref*) {
        if (_shareBtn != nullptr) {
            _shareBtn->setEnabled(false);
        }
    });
}

MapPass::~MapPass() {
    engine::NotificationCenter::getInstance()->removeObserver(this, "GAME_SHARE_OK");
}

void MapPass::onCreate() {
    CCBIPanel::onCreate();
    battle::BattleViewServices& services = BattleControl::services();
    // Exactly one of the two nodes is shown: review mode or login platform 3 gives the plain
    // confirmation, anything else gives sharing.
    const bool noSharing = services.isReview() || services.loginPlatform() == 3;
    if (_shareNode != nullptr) {
        _shareNode->setVisible(!noSharing);
    }
    if (_okBtnNode != nullptr) {
        _okBtnNode->setVisible(noSharing);
    }
}

void MapPass::updateLayer(uint32_t chapter) {
    // Kept for the buttons, which would otherwise pass on the initial 0.
    _copyMapId = chapter;
    const pb::mapcopydata_data& row = tbx::mapcopydata(chapter);
    ui::showFrame(_bgSp1, row.sharebgdown());
    ui::showFrame(_bgSp2, row.sharebgup());
    // The boss picture's name is built from the unit's art name: an artres of "abc" gives
    // "abc_DT.png".
    ui::showFrame(_bossSp, tbx::unitdata(row.boss()).artres() + "_DT.png");
}

void MapPass::buttonCallback(engine::Ref* sender, unsigned /*event*/) {
    auto* button = dynamic_cast<engine::Node*>(sender);
    const int tag = button != nullptr ? button->getTag() : 0;
    if (tag == kConfirmTag) {
        // The script event gets the chapter id while the panel is still in place; the removal
        // follows.
        LuaHandleMsg::executeLuaScript(kChapterDoneEvent, static_cast<int>(_copyMapId));
        // Removing releases this panel while its button reports.
        retain();
        autorelease();
        removeFromParent();
    } else if (tag == kShareTag) {
        ShareMap* card = ZovGuiManager::createPanelOnly<ShareMap>();
        if (card == nullptr) {
            return;
        }
        // The card is put on the top layer first and filled for the chapter afterwards. This panel
        // stays open beneath it, so the player can still confirm or share again.
        card->show(GuiManager::instance()->getTopUILayer(), true, engine::Vec2(0, 0));
        card->updateLayer(_copyMapId);
    }
}

bool MapPass::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                        engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler MapPass::onResolveCCBCCControlSelector(engine::Ref* target,
                                                              const std::string& selectorName) {
    if (target == this && selectorName == "buttonCallback") {
        return engine::controlHandler(this, &MapPass::buttonCallback);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}
