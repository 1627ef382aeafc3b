/*
 * Runs the confirm step of expelling, appointing or leaving. openFor finds or builds the panel,
 * stores the usage and target id, and has updateBaseInfo show the matching layer. The layout's
 * buttons reach the click handlers through onResolveCCBCCControlSelector, and these build their
 * requests from the stored id. Handlers that have sent a request end in finish, which also hides
 * the action popup, while clickClose removes this panel alone.
 */
#include "GuildTips.h"

#include "ArmyMainUi.h"
#include "CmdHandler.h"
#include "GuildSmallControl.h"
#include "GuildUi.h"
#include "LegionData.h"
#include "ZovGuiManager.h"
#include "engine/nodes/Node.h"
#include "union.pb.h"

GuildTips::GuildTips()
    : _members{"guildtips",
               {ZOV_MEMBER("knickLayer", _knickLayer), ZOV_MEMBER("assignLayer", _assignLayer),
                ZOV_MEMBER("quitLayer", _quitLayer)}} {}

// A panel already registered is reused, so its old usage and target are overwritten here. With no
// guild main screen open, a parentless panel is still filled and returned, but stays off screen.
GuildTips* GuildTips::openFor(int usage, uint64_t target) {
    GuildTips* tips = ZovGuiManager::getPanel<GuildTips>();
    if (tips == nullptr) {
        tips = dynamic_cast<GuildTips*>(ZovGuiManager::registry()->createPanel(msClassTypeName));
        if (tips == nullptr) {
            return nullptr;
        }
    }
    // A confirmation closed before left its parent: it comes back on the screen.
    if (tips->getParent() == nullptr) {
        if (ArmyMainUi* main = ZovGuiManager::getPanel<ArmyMainUi>()) {
            main->addChild(tips);
        }
    }
    // Usage must be stored before updateBaseInfo, which picks the layer from it.
    tips->setZOrder(kZOrder);
    tips->setPanelUsage(usage);
    tips->setUserId(target);
    tips->updateBaseInfo();
    return tips;
}

void GuildTips::onEnter() {
    CCBIPanel::onEnter();
    setEventLockMode(EVENT_LOCK_ALL);
}

bool GuildTips::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                          engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler GuildTips::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                const std::string& selectorName) {
    if (target == this) {
        if (selectorName == "clickClose") {
            return engine::controlHandler(this, &GuildTips::clickClose);
        }
        if (selectorName == "clickKnick") {
            return engine::controlHandler(this, &GuildTips::clickKnick);
        }
        if (selectorName == "clickQuit") {
            return engine::controlHandler(this, &GuildTips::clickQuit);
        }
        if (selectorName == "clickAssign") {
            return engine::controlHandler(this, &GuildTips::clickAssign);
        }
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

// A usage outside 1 to 3 leaves the layers as they were, so the previous choice stays visible on a
// reused panel.
void GuildTips::updateBaseInfo() {
    if (_usage < 1 || _usage > 3) {
        return;
    }
    guild::setShown(_knickLayer, _usage == 1);
    guild::setShown(_assignLayer, _usage == 2);
    guild::setShown(_quitLayer, _usage == 3);
}

// The popup is hidden, not removed, so it stays registered. Removing this panel comes last, and
// callers touch no member afterwards, since losing its parent may release it.
void GuildTips::finish() {
    if (GuildSmallControl* popup = ZovGuiManager::getPanel<GuildSmallControl>()) {
        popup->setVisible(false);
    }
    removeFromParent();
}

void GuildTips::clickClose(engine::Ref* /*sender*/, unsigned /*event*/) {
    removeFromParent();
}

void GuildTips::clickKnick(engine::Ref* /*sender*/, unsigned /*event*/) {
    Union::union_kick request;
    request.set_member_id(_userId);
    CmdHandler::instance()->send_protomsg(request);
    finish();
}

void GuildTips::clickQuit(engine::Ref* /*sender*/, unsigned /*event*/) {
    CmdHandler::instance()->send_protomsg(Union::union_quit());
    finish();
}

// The cast yields null for a null sender or one that is no node, and the click is then ignored.
void GuildTips::clickAssign(engine::Ref* sender, unsigned /*event*/) {
    engine::Node* button = dynamic_cast<engine::Node*>(sender);
    if (button != nullptr) {
        assign(button->getTag());
    }
}

// The range check also guards the kAlready index below.
void GuildTips::assign(int tag) {
    if (tag < 1 || tag > 3) {
        return;
    }
    LegionData* store = getLegionData();
    // Membership first, so a departed member never reads another's title.
    if (!store->isUnionMember(_userId)) {
        guild::toast("任命失败，该成员不属于本军团");
        finish();
        return;
    }
    static const char* const kAlready[] = {"任命失败，该成员已经是副团长", "任命失败，该成员已经是精英",
                                           "任命失败，该成员已经是普通成员"};
    // Ranks sit one above the tags: tag 1 asks for rank 2 and reads kAlready[0], tag 3 asks for
    // rank 4 and reads kAlready[2].
    const uint32_t rank = static_cast<uint32_t>(tag) + 1;
    if (store->getUnionMemberById(_userId).title() == rank) {
        guild::toast(kAlready[tag - 1]);
        // No finish here: the confirmation stays open so another rank can be picked.
        return;
    }
    Union::union_appoint request;
    request.set_member_id(_userId);
    request.set_title(rank);
    CmdHandler::instance()->send_protomsg(request);
    finish();
}
