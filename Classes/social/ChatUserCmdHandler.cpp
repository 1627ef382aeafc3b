#include "ChatUserCmdHandler.h"

#include "ChatManager.h"
#include "CmdHandlerMgr.h"
#include "GuiManager.h"
#include "HandlerRows.h"
#include "RecordReader.h"
#include "SocialCmdListener.h"
#include "TopUILayer.h"
#include "Trace.h"
#include "notifymanager.h"

namespace {
CmdHandlerRegistrar<ChatUserCmdHandler> g_registrar(CmdHandlerMgr::Chat, "ChatUserCmdHandler");

TopUILayer* topLayer() {
    return dynamic_cast<TopUILayer*>(GuiManager::instance()->getTopUILayer());
}
}  // namespace

void ChatUserCmdHandler::init() {
#define ZOV_CMD_ROW ZOV_REGISTER_CMD_ROW
#define ZOV_MSG_ROW ZOV_REGISTER_MSG_ROW
#include "ChatUserRows.def"
#undef ZOV_CMD_ROW
#undef ZOV_MSG_ROW
}

bool ChatUserCmdHandler::on_stServerChatUserCmd(const Cmd::stServerChatUserCmd* cmd, uint32_t length) {
    Zov::RecordReader in(cmd, length);
    in.seek(10);
    const uint32_t type = in.u32();
    in.skip(4);
    // The text runs to its NUL or to the end of what arrived; it is shown as
    // data, never used as a format.
    const std::string text = in.text(in.remaining());
    if (!in.ok()) {
        TRACE("[chat] server notice of %u bytes dropped: too short", length);
        return true;
    }
    if (TopUILayerBase* base = GuiManager::instance()->getTopUILayer()) {
        // A notice ends any lock the top layer held, so touches reach it again.
        base->setEventLockMode(engine::Node::EVENT_LOCK_NORMAL);
    }
    TopUILayer* top = topLayer();
    switch (type) {
        case 3:
        case 4:
            if (top != nullptr) {
                top->pushTipString(text, type == 3);
            }
            break;
        default:
            notifymanager::instance()->showmsg(text.c_str(), notifymanager::Notify1, 0.0f);
            break;
    }
    GuiManager::instance()->removeLoadingPanel(true);
    return true;
}

bool ChatUserCmdHandler::on_stChannelChatUserCmd(const Cmd::stChannelChatUserCmd* cmd, uint32_t length) {
    if (!ChatManager::instance()->receive(cmd, length)) {
        TRACE("[chat] chat line of %u bytes dropped: too short", length);
    }
    return true;
}

bool ChatUserCmdHandler::on_stRetObserveUserInfo(const Cmd::stRetObserveUserInfo* cmd, uint32_t length) {
    ObservedPlayer player;
    if (!player.read(cmd, length)) {
        TRACE("[chat] player card of %u bytes dropped: too short", length);
        return true;
    }
    socialCmdListener().showObservedPlayer(player);
    return true;
}

bool ObservedPlayer::read(const void* record, size_t length) {
    if (record == nullptr || length < kSize) {
        return false;
    }
    Zov::RecordReader in(record, length);
    in.seek(10);
    userId = in.u64();
    name = in.text(32);
    unionRank = in.u32();
    pkRank = in.u32();
    level = in.u32();
    unionName = in.text(32);
    for (Slot& s : team) {
        s.heroId = in.u32();
        s.stars = in.u32();
        in.skip(8);
    }
    fightCapacity = in.u32();
    return in.ok();
}
