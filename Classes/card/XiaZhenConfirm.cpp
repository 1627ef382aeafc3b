/*
 * Asks before a hero leaves the current line-up and sends the removal on acceptance. setTeamIdx
 * has to run before the accept button is used, since it stores the position that the request
 * carries. The team itself is not stored but read from the team store at the moment of acceptance.
 */
#include "XiaZhenConfirm.h"

#include "CardTeamManager.h"
#include "GuiManager.h"
#include "LabelDrawing.h"
#include "LineUpRequests.h"
#include "MonsterCard.h"
#include "MonsterCardManager.h"
#include "TableCatalogue.h"
#include "engine/ui/UiHandlers.h"
#include "notifymanager.h"
#include "unitdata.pb.h"

namespace {
// Passed to the notifier when acceptance would empty the line-up.
constexpr int kOneHeroLeftCode = 10801;
}

XiaZhenConfirm::XiaZhenConfirm() : _members{"XiaZhenConfirm.cpp", {ZOV_MEMBER("textLabel", textLabel)}} {}

XiaZhenConfirm::~XiaZhenConfirm() = default;

bool XiaZhenConfirm::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                               engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler XiaZhenConfirm::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                     const std::string& selectorName) {
    if (target == this && selectorName == "buttonCallback") {
        return engine::controlHandler(this, &XiaZhenConfirm::buttonCallback);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

void XiaZhenConfirm::refreshView() {
    setEventLockMode(EVENT_LOCK_ALL);
}

void XiaZhenConfirm::setTeamIdx(int position) {
    // Stored before the card lookup, so the position is set even when no card is found; the label
    // then keeps its former text.
    _position = position;
    const uint64_t id = CardTeamManager::instance()->getCurTeamIdxId(position);
    if (const MonsterCard* card = MonsterCardManager::instance()->getCardById(id)) {
        settextLabel("主公，是否确定下阵" + tbx::unitdata(card->getBaseId()).name());
    }
}

void XiaZhenConfirm::settextLabel(const std::string& text) {
    ui::setText(textLabel, text);
}

void XiaZhenConfirm::buttonCallback(engine::Ref* sender, unsigned /*event*/) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    // A sender that is not a node counts as tag 0 and falls to the default, which does nothing.
    switch (node != nullptr ? node->getTag() : 0) {
        case kCancel:
            close(true, true);
            break;
        case kAccept: {
            CardTeamManager* teams = CardTeamManager::instance();
            // A line-up must keep at least one hero. With a single member left the message appears
            // and the return skips both the request and the close, so the panel stays open.
            if (teams->getMemberNumInTeam() == 1) {
                notifymanager::instance()->showMsgErrorCode(kOneHeroLeftCode, "", notifymanager::Notify2,
                                                            0.0f);
                return;
            }
            card::sendDownCardTeam(static_cast<unsigned>(teams->getCurSelectedTeam()), _position);
            GuiManager::instance()->addLoadingPanel(false);
            close(true, true);
            break;
        }
        default:
            break;
    }
}
