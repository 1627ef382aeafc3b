#include "ChatUserCmdHandler.h"

#include <algorithm>
#include <vector>

#include "ChatManager.h"
#include "CmdHandlerMgr.h"
#include "GuiManager.h"
#include "HandlerRows.h"
#include "HintEnterCodeOk.h"
#include "RecordReader.h"
#include "SocialCmdListener.h"
#include "SystemUtil.h"
#include "TableCatalogue.h"
#include "TopUILayer.h"
#include "Trace.h"
#include "ZovGuiManager.h"
#include "globalSettingSata_notice.pb.h"
#include "notifymanager.h"

namespace {
CmdHandlerRegistrar<ChatUserCmdHandler> g_registrar(CmdHandlerMgr::Chat, "ChatUserCmdHandler");

TopUILayer* topLayer() {
    return dynamic_cast<TopUILayer*>(GuiManager::instance()->getTopUILayer());
}

constexpr size_t kNoticeMax = 1023;
constexpr size_t kNoticeParts = 3;

}  // namespace

std::string ChatUserCmdHandler::fillNotice(const std::string& pattern, const std::string& parameters) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= parameters.size()) {
        const size_t end = std::min(parameters.find(';', start), parameters.size());
        if (end > start) {
            parts.push_back(parameters.substr(start, end - start));
        }
        start = end + 1;
    }
    if (parts.empty()) {
        return pattern;
    }
    if (parts.size() > kNoticeParts) {
        return std::string();
    }
    // The pattern's "%s" take the parameters in order as plain text ("%%" is
    // one "%"); a "%s" beyond them shows nothing, and nothing else of the
    // pattern is read as a format.
    std::string out;
    size_t next = 0;
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '%' && i + 1 < pattern.size() && pattern[i + 1] == 's') {
            if (next < parts.size()) {
                out += parts[next];
            }
            ++next;
            ++i;
        } else if (pattern[i] == '%' && i + 1 < pattern.size() && pattern[i + 1] == '%') {
            out += '%';
            ++i;
        } else {
            out += pattern[i];
        }
    }
    // Cut like the notice buffer, never in the middle of a character.
    out.resize(Zov::SystemUtil::utf8PrefixLength(out, kNoticeMax));
    return out;
}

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
        case 6:
            if (top != nullptr) {
                Zov::RecordReader at(cmd, length);
                at.seek(14);
                const uint32_t row = at.u32();
                top->pushTipString(fillNotice(tbx::globalSettingSata_notice().get(row).noticetxt(), text),
                                   false);
            }
            break;
        case 5:
            // The gift-code answer: a pop-up shown from the zero point, so
            // centred on the top UI layer, not kept among the open panels,
            // with the server's text.
            if (TopUILayerBase* layer = GuiManager::instance()->getTopUILayer()) {
                if (auto* hint = ZovGuiManager::createPanelOnly<HintEnterCodeOk>()) {
                    hint->show(layer, true, engine::Vec2());
                    hint->setTipsString(text.c_str());
                }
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
