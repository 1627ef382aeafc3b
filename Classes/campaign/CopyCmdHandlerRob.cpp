// The chapter race, guild treasure, rebirth and rob rows of the dungeon
// handler: the race with a rival and the rival's progress, the hero-exchange
// flag, a found guild treasure dungeon with its guild chat line, the
// acknowledgement that lets a gold-paid rob battle start, and what a hero
// rebirth gave back.
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "ChannelChatCmd.h"
#include "ChatManager.h"
#include "CmdHandler.h"
#include "CopyCmdHandler.h"
#include "DataPool.h"
#include "GamePassInfo.h"
#include "GuiManager.h"
#include "GuildFB_main.pb.h"
#include "GuildPanels.h"
#include "ItemPanels.h"
#include "MonsterCardManager.h"
#include "SceneMainCharacter.h"
#include "SessionLog.h"
#include "ShareDelegate.h"
#include "TableCatalogue.h"
#include "TopUILayer.h"
#include "copy.pb.h"
#include "engine/core/NotificationCenter.h"
#include "newmassive.pb.h"
#include "union_fb.pb.h"

namespace {

constexpr uint32_t kGuildChannel = 4;

TopUILayer* topLayer() {
    return dynamic_cast<TopUILayer*>(GuiManager::instance()->getTopUILayer());
}

}  // namespace

void CopyCmdHandler::on_CopyCompetition(const copy::CopyCompetition& message) {
    DataPool* pool = DataPool::instance();
    if (message.is_first()) {
        pool->setShowCompetition(true);
    }
    pool->setCopyCompetition(message);
    // The rival's picture is saved under the open id; one already stored is
    // not fetched again, and an open id that names no plain file is not
    // fetched at all.
    ShareDelegate* share = ShareDelegate::getInstance();
    if (ShareDelegate::isPictureName(message.openid()) && !share->existPicByOpenId(message.openid())) {
        share->setHeadPicType(1);
        share->downHeadPic(message.picture(), message.openid());
    }
    engine::NotificationCenter::getInstance()->postNotification("on_CopyCompetition");
}

void CopyCmdHandler::on_CopyCompetitor(const copy::CopyCompetitor& message) {
    DataPool* pool = DataPool::instance();
    pool->setCopyCompetitor(message);
    pool->setShowCompetitor(true);
}

void CopyCmdHandler::on_ZhaoyunInfo(const newmassive::ZhaoyunInfo& message) {
    net::sessionLog("ZhaoyunInfo isExchanged %u", static_cast<unsigned>(message.isexchanged()));
    // The store keeps 0 and 1 and ignores any other value.
    GamePassInfo::instance()->setIsExchanged(message.isexchanged());
}

void CopyCmdHandler::on_union_copy_find(const union_fb::union_copy_find& message) {
    const int copyId = static_cast<int>(message.copy_id());
    LegionTreasureFindLayer::showLegionTreasureFindLayer(copyId);
    const uint32_t now = static_cast<uint32_t>(std::time(nullptr));
    const pb::GuildFB_main_main& row = tbx::GuildFB_main().get(message.copy_id());
    char text[1024];
    std::snprintf(text, sizeof(text), "我发现了宝藏副本，持续时间%d分钟", static_cast<int>(row.time()));
    uint64_t senderId = 0;
    std::string name;
    if (const Cmd::CharacterMainData* self = SceneMainCharacter::instance()->GetMainData()) {
        senderId = self->charid;
        name.assign(self->name, strnlen(self->name, sizeof(self->name)));
    }
    // Sent whatever the guild state; the name and the text are cut to their
    // fields at a character boundary.
    const std::vector<uint8_t> line =
        Cmd::stChannelChatUserCmd::build(kGuildChannel, senderId, now, name, text);
    CmdHandler::instance()->sendcmd(line.data(), static_cast<int>(line.size()));
    ChatManager::instance()->addSendMsgTime(static_cast<int>(now));
}

void CopyCmdHandler::on_RetAddBattleNum(const newmassive::RetAddBattleNum& message) {
    if (!message.suc()) {
        return;
    }
    TopUILayer* top = topLayer();
    if (top == nullptr) {
        return;
    }
    top->setRobGoldAddCheck(true);
    // An end that already ran is waiting for this: it sends the battle now.
    if (top->isRobAniEndWaiting()) {
        top->startRobAniEnd();
    }
}

void CopyCmdHandler::on_ResRebirth(const newmassive::ResRebirth& message) {
    RebornGetPanel* panel = ZovGuiManager::getPanel<RebornGetPanel>();
    if (panel == nullptr) {
        GuiManager* gui = GuiManager::instance();
        Panel* made = gui->createPanel(RebornGetPanel::msClassTypeName, false);
        panel = made != nullptr && made->getTypeName() == RebornGetPanel::msClassTypeName
                    ? static_cast<RebornGetPanel*>(made)
                    : nullptr;
        TopUILayerBase* top = gui->getTopUILayer();
        if (panel != nullptr && top != nullptr) {
            const engine::Size layer = top->getContentSize();
            const engine::Size own = panel->getContentSize();
            panel->setPosition(layer.width / 2 - own.width / 2, layer.height / 2 - own.height / 2);
            if (panel->getParent() == nullptr) {
                top->addChild(panel);
            }
        }
    }
    if (panel != nullptr) {
        panel->updateData(message);
    }
    MonsterCardManager::signals().rebirthReturned.emit();
}
