/*
 * Drives the popup of actions for one guild member. Its owner sets the member id and then calls
 * updateBaseInfo, which shows one of four button layers according to who is looking at whom. The
 * button handlers act on that stored id: looking sends a binary record at once, while expelling,
 * appointing and leaving only open a GuildTips dialog.
 */
#include "GuildSmallControl.h"

#include "CmdHandler.h"
#include "GuildTips.h"
#include "LegionData.h"
#include "RecordReader.h"
#include "SceneMainCharacter.h"
#include "engine/nodes/Node.h"

namespace {

constexpr uint16_t kObserveUserInfo = 2208;

// The 0 given without a main character is then used as the player's own id in updateBaseInfo.
uint64_t ownId() {
    if (!SceneMainCharacter::exists() || SceneMainCharacter::instance()->GetMainData() == nullptr) {
        return 0;
    }
    return SceneMainCharacter::instance()->GetMainData()->charid;
}

}  // namespace

GuildSmallControl::GuildSmallControl()
    : _members{"guildsmallcontrol",
               {ZOV_MEMBER("btnLayer1", _layers[0]), ZOV_MEMBER("btnLayer2", _layers[1]),
                ZOV_MEMBER("btnLayer3", _layers[2]), ZOV_MEMBER("btnLayer4", _layers[3])}} {}

bool GuildSmallControl::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                  engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler GuildSmallControl::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                        const std::string& selectorName) {
    if (target == this && selectorName == "clickClose") {
        return engine::controlHandler(this, &GuildSmallControl::clickClose);
    }
    if (target == this && selectorName == "clickLook") {
        return engine::controlHandler(this, &GuildSmallControl::clickLook);
    }
    if (target == this && selectorName == "clickKnick") {
        return engine::controlHandler(this, &GuildSmallControl::clickKnick);
    }
    if (target == this && selectorName == "clickAppoint") {
        return engine::controlHandler(this, &GuildSmallControl::clickAppoint);
    }
    if (target == this && selectorName == "clickQuit") {
        return engine::controlHandler(this, &GuildSmallControl::clickQuit);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

// The result counts from 1, matching btnLayer1 to btnLayer4. The own-row test comes first, so a
// player with title 1 tapping their own row gets layer 2, not 1. On another member's row, title 1
// gives layer 1, title 2 gives layer 4, and any other title, 0 included, gives layer 3.
int GuildSmallControl::buttonLayer(uint64_t currentId, uint64_t ownId, uint32_t ownTitle) {
    if (currentId == ownId) {
        return 2;
    }
    if (ownTitle == 1) {
        return 1;
    }
    return ownTitle == 2 ? 4 : 3;
}

std::vector<uint8_t> GuildSmallControl::observeRecord(uint64_t userId) {
    // The record is 18 bytes: the 2-byte command at offset 0 and the 8-byte user id at offset 10,
    // which ends exactly at 18. Moving a field means changing the size with it.
    Zov::RecordWriter w(18);
    w.u16(0, kObserveUserInfo).u64(10, userId);
    return w.take();
}

void GuildSmallControl::updateBaseInfo() {
    const uint64_t self = ownId();
    // An absent own record reads title 0: the plain member's layer.
    const int shown = buttonLayer(_currentMemberId, self, getLegionData()->getUnionMemberById(self).title());
    for (int i = 0; i < 4; ++i) {
        // Layers count from 1 and the array from 0, so a result of 4 shows _layers[3]. The other
        // bound layers are hidden in the same pass, which undoes the choice made for the previous
        // member.
        if (_layers[i] != nullptr) {
            _layers[i]->setVisible(i + 1 == shown);
        }
    }
}

void GuildSmallControl::clickClose(engine::Ref* /*sender*/, unsigned /*event*/) {
    // The popup is hidden, not removed, as the member list keeps it and shows it again at the next
    // tap.
    setVisible(false);
}

void GuildSmallControl::clickLook(engine::Ref* /*sender*/, unsigned /*event*/) {
    // The bytes stay in a local so that the pointer passed to sendcmd is valid for the whole call.
    const std::vector<uint8_t> record = observeRecord(_currentMemberId);
    CmdHandler::instance()->sendcmd(record.data(), static_cast<int>(record.size()));
}

void GuildSmallControl::clickKnick(engine::Ref* /*sender*/, unsigned /*event*/) {
    // Nothing is sent from here; the dialog receives the kind of action and the member it
    // concerns.
    GuildTips::openFor(GuildTips::kExpel, _currentMemberId);
}

void GuildSmallControl::clickAppoint(engine::Ref* /*sender*/, unsigned /*event*/) {
    GuildTips::openFor(GuildTips::kAppoint, _currentMemberId);
}

void GuildSmallControl::clickQuit(engine::Ref* /*sender*/, unsigned /*event*/) {
    GuildTips::openFor(GuildTips::kLeave, _currentMemberId);
}
