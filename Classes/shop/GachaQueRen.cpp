#include "GachaQueRen.h"

#include "CmdHandler.h"
#include "GachaDrawing.h"
#include "GachaList.h"
#include "GuiManager.h"
#include "LabelDrawing.h"
#include "ShopDrawing.h"
#include "TableCatalogue.h"
#include "ZovGuiManager.h"
#include "engine/lua/LuaEngine.h"
#include "engine/ui/UiHandlers.h"
#include "gachatype.pb.h"
#include "message.pb.h"

namespace {

constexpr float kConfirmedUnlock = 1.0f;

}  // namespace

GachaQueRen::GachaQueRen()
    : _members{"GachaQueRen.cpp",
               {
                   ZOV_MEMBER("m_pTitleLabel", _titleLabel),
                   ZOV_MEMBER("m_pMoneyNum", _moneyNum),
               }} {}

bool GachaQueRen::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                            engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler GachaQueRen::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                  const std::string& selectorName) {
    if (target == this && selectorName == "buttonCallback") {
        return engine::controlHandler(this, &GachaQueRen::buttonCallback);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

void GachaQueRen::onCreate() {
    CCBIPanel::onCreate();
    // The recruit button's lock ends where the question begins.
    gacha::setTopLock(EVENT_LOCK_NORMAL);
}

void GachaQueRen::onEnter() {
    CCBIPanel::onEnter();
    refreshView();
}

void GachaQueRen::refreshView() {
    if (_gachaType == GachaList::kSingleKind) {
        ui::setText(_titleLabel, "主公，确定要进行一连扭蛋吗？");
        ui::setText(_moneyNum, gacha::number(tbx::gachatype(GachaList::kSingleKind).itemamount()));
    } else if (_gachaType == GachaList::kElevenKind) {
        ui::setText(_titleLabel, "主公，确定要进行十一连扭蛋吗？");
        ui::setText(_moneyNum, gacha::number(tbx::gachatype(GachaList::kElevenKind).itemamount()));
    }
}

void GachaQueRen::buttonCallback(engine::Ref* sender, unsigned /*event*/) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    const int tag = node != nullptr ? node->getTag() : 0;
    if (tag == kCancelTag) {
        removeFromParentAndCleanup(true);
        return;
    }
    if (tag != kSureTag) {
        return;
    }
    if (_gachaType == GachaList::kSingleKind || _gachaType == GachaList::kElevenKind) {
        msg::RecruitReq request;
        request.set_recruitnum(_gachaType == GachaList::kElevenKind ? 11 : 1);
        request.set_reqtype(gacha::kPayGems);
        CmdHandler::instance()->send_protomsg(request);
        GuiManager::instance()->addLoadingPanel(false);
    }
    if (GachaList* list = ZovGuiManager::getPanel<GachaList>()) {
        list->delayUnLock(kConfirmedUnlock);
    }
    engine::LuaEngine::getInstance()->callGlobalFunction("lockDianJIangPayBtnFromClient", 0);
    removeFromParentAndCleanup(true);
}
