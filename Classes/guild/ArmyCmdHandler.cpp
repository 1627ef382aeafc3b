/*
 * Receives the guild replies and turns them into store updates, short messages and panel changes.
 * Most handlers write to the guild store and leave the redrawing to the screens that follow it; a
 * few close, open or switch panels themselves after checking which ones are open. Battle results
 * go to the battle queue, and a hired helper's card goes to the card store. Some answers lead to
 * new traffic: mercenary changes ask for both lists again, and a published dungeon is announced in
 * the guild chat.
 */
#include "ArmyCmdHandler.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "ArmyHelperHire.h"
#include "ArmyJoinUi.h"
#include "ArmyMainUi.h"
#include "ArmyReward.h"
#include "BattleControl.h"
#include "ChannelChatCmd.h"
#include "CmdHandler.h"
#include "CmdHandlerMgr.h"
#include "GetItemPanel.h"
#include "GuiManager.h"
#include "GuildFB_main.pb.h"
#include "GuildPanelClasses.h"
#include "GuildPanels.h"
#include "Guild_receive.pb.h"
#include "HandlerRows.h"
#include "LegionBattleEnd.h"
#include "LegionData.h"
#include "MonsterCard.h"
#include "MonsterCardManager.h"
#include "SceneMainCharacter.h"
#include "SessionLog.h"
#include "TableCatalogue.h"
#include "TopUILayerBase.h"
#include "VarType.h"
#include "notifymanager.h"
#include "red_cliff_settings.pb.h"
#include "union.pb.h"
#include "union_fb.pb.h"

namespace {

// Built during static initialisation, so the handler is registered under its key before any code
// asks the manager for it.
CmdHandlerRegistrar<ArmyCmdHandler> g_registrar(CmdHandlerMgr::Army, "ArmyCmdHandler");

// The chat channel that the dungeon announcement at the end of on_union_copy_publish is sent to.
constexpr uint32_t kGuildChannel = 4;

void toast(const char* text) {
    notifymanager::instance()->showmsg(text, notifymanager::Notify2, 0.0f);
}

void errorCode(int code) {
    notifymanager::instance()->showMsgErrorCode(code, nullptr, notifymanager::Notify2, 0.0f);
}

// A toast from a table of texts by result; a result past the table shows nothing.
void toastByRet(uint32_t ret, std::initializer_list<const char*> texts) {
    // With two texts, result 1 shows the second and result 2 shows nothing. A null entry keeps its
    // result silent, which callers use for a success that needs no message. The result is
    // unsigned, so the one comparison covers the whole range.
    if (ret < texts.size() && texts.begin()[ret] != nullptr) {
        toast(texts.begin()[ret]);
    }
}

uint64_t ownCharacterId() {
    // Existence is tested before the instance is asked for, so this can be called before the
    // character has been loaded; the id is then 0.
    if (!SceneMainCharacter::exists() || SceneMainCharacter::instance()->GetMainData() == nullptr) {
        return 0;
    }
    return SceneMainCharacter::instance()->GetMainData()->charid;
}

void sendMercenaryRequests() {
    CmdHandler* connection = CmdHandler::instance();
    connection->send_protomsg(Union::reqMercenary());
    connection->send_protomsg(Union::ReqMercenaryList());
}

}  // namespace

void ArmyCmdHandler::init() {
// The included rows expand through these macros, each into one registration. A new message needs
// both a row there and a handler here.
#define ZOV_CMD_ROW ZOV_REGISTER_CMD_ROW
#define ZOV_MSG_ROW ZOV_REGISTER_MSG_ROW
#include "ArmyRows.def"
#undef ZOV_CMD_ROW
#undef ZOV_MSG_ROW
}

// --- membership and administration ------------------------------------------

void ArmyCmdHandler::on_create_union(const Union::create_union& message) {
    net::sessionLog("获得创建军团的消息%d", static_cast<int>(message.ret()));
    // Success has no text of its own: the signal tells the screens. A result without a case is
    // logged above and otherwise ignored.
    switch (message.ret()) {
        case 0:
            LegionData::signals().guildCreated.emit();
            break;
        case 1:
            errorCode(32014);
            break;
        case 2:
            errorCode(32013);
            break;
        case 3:
            errorCode(32015);
            break;
        case 4:
            errorCode(32016);
            break;
        case 5:
            toast("创建者等级不足");
            break;
        case 6:
            toast("主公您已经有了军团哦");
            break;
        case 7:
            toast("退出军团未满2小时");
            break;
        default:
            break;
    }
}

// The guild list follows the store: it shows the list or the ranking as the
// store says which was replaced.
void ArmyCmdHandler::on_union_require_list(const Union::union_require_list& message) {
    LegionData* store = getLegionData();
    store->updataUnionRequireList(message);
    // The same flag covers the guild list and the ranking, so both answers clear it. If either
    // handler left it set, the store would go on reporting a request under way.
    store->setIsSendArmyRankProto(false);
    GuiManager::instance()->removeLoadingPanel(true);
}

void ArmyCmdHandler::on_union_rank(const Union::union_rank& message) {
    LegionData* store = getLegionData();
    // Stored before the loading panel goes, so the ranking is in place when the screen becomes
    // usable again.
    store->setArmyRank(message);
    store->setIsSendArmyRankProto(false);
    GuiManager::instance()->removeLoadingPanel(true);
}

void ArmyCmdHandler::on_union_apply(const Union::union_apply& message) {
    net::sessionLog("申请加入%d", static_cast<int>(message.ret()));
    switch (message.ret()) {
        case 0: {
            // The applied list is kept while the guild list is open only; the
            // list redraws the guild's cell and asks for the list again.
            if (ZovGuiManager::getPanel<ArmyJoinUi>() != nullptr) {
                LegionData* store = getLegionData();
                // The guild added is the one the store remembers as applied to last; the id in the
                // message is used for the log alone.
                store->addApplyList(store->getJustApplyArmyId());
            }
            errorCode(32012);
            net::sessionLog("apply %llu rev.", static_cast<unsigned long long>(message.union_id()));
            break;
        }
        case 1:
            errorCode(32010);
            break;
        case 2:
            errorCode(32011);
            break;
        case 3:
            toast("您已申请过了啊");
            break;
        case 4:
            toast("刚退团不满2小时，不能申请加入");
            break;
        case 5:
            toast("主公您已加入军团");
            break;
        default:
            break;
    }
}

void ArmyCmdHandler::on_union_cancel_apply(const Union::union_cancel_apply& message) {
    toast("已取消申请");
    // The counterpart of the successful application: the applied list is changed while the guild
    // list is open, again with the id the store remembers.
    if (ZovGuiManager::getPanel<ArmyJoinUi>() != nullptr) {
        LegionData* store = getLegionData();
        store->cancelApplyList(store->getJustApplyArmyId());
        net::sessionLog("apply %llu rev.", static_cast<unsigned long long>(message.union_id()));
    }
}

void ArmyCmdHandler::on_union_publish(const Union::union_publish& message) {
    toastByRet(message.ret(), {"发布成功", "权限不足"});
    // Called for every result, so whoever waits for the answer is released after a refusal too.
    getLegionData()->notePublishAnswered();
}

void ArmyCmdHandler::on_union_info(const Union::union_info& message) {
    GuiManager::instance()->removeLoadingPanel(true);
    net::sessionLog("on_union_info %s", message.union_notice().c_str());
    LegionData* store = getLegionData();
    // The id first: the guild screens redraw as the record is stored.
    store->setArmyInfoId(message.union_id());
    store->initArmyInfo(message);
}

void ArmyCmdHandler::on_union_id_info(const Union::union_id_info& message) {
    // Changes the id alone; the rest of the guild record waits for on_union_info.
    getLegionData()->setArmyInfoId(message.union_id());
}

void ArmyCmdHandler::on_union_member(const Union::union_member& message) {
    getLegionData()->updateUnionMember(message);
}

void ArmyCmdHandler::on_union_apply_list(const Union::union_apply_list& message) {
    getLegionData()->updateUnionApplyList(message);
}

void ArmyCmdHandler::on_union_member_info(const Union::union_member_info& message) {
    getLegionData()->setArmyMemberInfo(message);
}

void ArmyCmdHandler::on_union_apply_handle(const Union::union_apply_handle& message) {
    // Result 0 has a null text, so an accepted request passes without a message, while 1 to 3
    // explain why it failed.
    toastByRet(message.ret(), {nullptr, "军团成员数量已达到上限", "该玩家已加入其他军团", "没有权限"});
}

void ArmyCmdHandler::on_union_apply_set(const Union::union_apply_set& message) {
    toastByRet(message.ret(), {"设置成功", "权限不足"});
}

void ArmyCmdHandler::on_union_appoint(const Union::union_appoint& message) {
    toastByRet(message.ret(), {"任命成功", "权限不足", "副团长数量超过上限", "该成员已经不在本军团"});
}

void ArmyCmdHandler::on_union_kick(const Union::union_kick& message) {
    // Tested first because the kicked player gets this message as well: for them the result texts
    // below make no sense, and the guild screen has to be left.
    if (message.member_id() == ownCharacterId()) {
        toast("你已经被踢出军团");
        if (ZovGuiManager::getPanel<ArmyMainUi>() != nullptr) {
            GuiManager::instance()->switchToScene("GameMainUi");
        }
        // Set even when no guild screen was open, since the dungeon data of the former guild is
        // out of date in either case.
        getLegionData()->setResetCopy(true);
        return;
    }
    toastByRet(message.ret(), {"操作成功", "权限不足", "成员不在军团", "被踢者不能是团长或副团长"});
}

void ArmyCmdHandler::on_union_quit(const Union::union_quit& message) {
    // Result 1 means that the leader cannot leave while others remain. Other non-zero results end
    // silently, so everything below runs for a real departure.
    if (message.ret() == 1) {
        toast("还有其他会员，会长无法退会");
        return;
    }
    if (message.ret() != 0) {
        return;
    }
    toast("退团成功");
    LegionData* store = getLegionData();
    // The lists belong to the guild just left and are emptied whether or not its screen is open;
    // that condition applies to the scene change alone.
    store->getUnionMercenaryList().clear();
    store->getMercenaryList().clear();
    store->getPositionList().clear();
    if (ZovGuiManager::getPanel<ArmyMainUi>() != nullptr) {
        GuiManager::instance()->switchToScene("GameMainUi");
    }
    store->clearCopyInfo();
}

// --- shop, welfare and mercenaries -------------------------------------------

void ArmyCmdHandler::on_union_buy_good(const Union::union_buy_good& /*message*/) {
    GuiManager::instance()->removeLoadingPanel(true);
    getLegionData()->noteGoodBought();
    errorCode(32004);
}

void ArmyCmdHandler::on_union_welfare_info_get(const Union::union_welfare_info_get& message) {
    getLegionData()->updateJunXiang(message);
}

void ArmyCmdHandler::on_union_get_welfare(const Union::union_get_welfare& message) {
    if (message.ret() != 0) {
        return;
    }
    // The popup belongs to the welfare screen, so a reply that arrives after it was closed shows
    // nothing. An item popup that is already open also blocks it, which keeps two from lying on
    // top of each other.
    if (ZovGuiManager::getPanel<ArmyReward>() == nullptr ||
        ZovGuiManager::getPanel<GetItemPanel>() != nullptr) {
        return;
    }
    GuiManager* gui = GuiManager::instance();
    Panel* created = gui->createPanel(GetItemPanel::msClassTypeName, false);
    // The panel comes back as its base type. Comparing the type name first is what makes the
    // static_cast below valid.
    if (created == nullptr || created->getTypeName() != GetItemPanel::msClassTypeName) {
        return;
    }
    auto* popup = static_cast<GetItemPanel*>(created);
    std::vector<uint32_t> ids;
    std::vector<uint32_t> counts;
    // Entries are separated by semicolons, and id and count by a comma: "101,5;102,3" gives the
    // ids 101 and 102 with the counts 5 and 3.
    const Zov::VarType entries(tbx::Guild_receive().get(message.type()).reward(), ";");
    for (const Zov::VarType& entry : entries.list()) {
        const Zov::VarType parts(entry.str(), ",");
        // An empty or incomplete entry, such as one after a trailing semicolon, is skipped before
        // either list grows, so ids and counts keep matching positions.
        if (parts.list().size() < 2) {
            continue;
        }
        ids.push_back(static_cast<uint32_t>(static_cast<int>(parts.list()[0])));
        counts.push_back(static_cast<uint32_t>(static_cast<int>(parts.list()[1])));
    }
    // The contents are set before the popup is shown, and its z order after it has been handed to
    // the top layer.
    popup->updatePanleView(ids, counts);
    popup->show(gui->getTopUILayer(), true, engine::Vec2(0, 0), nullptr);
    popup->setZOrder(2);
}

void ArmyCmdHandler::on_ResMercenary(const Union::ResMercenary& message) {
    getLegionData()->updataUnionMercenary(message);
}

void ArmyCmdHandler::on_ResMercenaryList(const Union::ResMercenaryList& message) {
    getLegionData()->updataMercenaryList(message);
}

void ArmyCmdHandler::on_ResDisMerList(const Union::ResDisMerList& message) {
    getLegionData()->updataDisMercenaryList(message);
}

void ArmyCmdHandler::on_resDisMercenary(const Union::resDisMercenary& /*message*/) {
    // The answer's contents are not used; the server is asked for both mercenary lists again, so
    // the store is not patched from a guess.
    sendMercenaryRequests();
}

void ArmyCmdHandler::on_resStopDispatch(const Union::resStopDispatch& /*message*/) {
    sendMercenaryRequests();
}

void ArmyCmdHandler::on_ResHireMercenary(const Union::ResHireMercenary& message) {
    if (!message.is_successful()) {
        toast("雇佣失败");
        return;
    }
    toast("雇佣成功");
    // The panel closes after a successful hire. After a failure it stays open, so the player can
    // pick someone else.
    if (ArmyHelperHire* panel = ZovGuiManager::getPanel<ArmyHelperHire>()) {
        GuiManager::instance()->popPanel(panel);
    }
}

void ArmyCmdHandler::on_ResRedCliffMer(const Union::ResRedCliffMer& message) {
    MonsterCardManager* cards = MonsterCardManager::instance();
    // The previous helper is removed before the new card is looked at, so an answer with id 0
    // means that there is no helper any more.
    if (cards->getZhuzhenCard() != nullptr) {
        cards->updataZhuzhenCard(nullptr);
    }
    const massive::UserCardData& card = message.card();
    if (card.thisid() == 0) {
        return;
    }
    auto hero = std::make_unique<MonsterCard>();
    hero->setThisId(card.thisid());
    hero->setBaseId(card.baseid());
    hero->setIsZhuzhen(true);
    // The helper starts at full health: the message's maximum becomes the current value.
    hero->setCurrentHp(static_cast<int>(card.maxhp()));
    hero->setFightingCapacity(card.fight());
    // The level needed comes from row 4 of the settings table and is itself enough: if the row
    // held 30, a level 30 card would qualify and a level 29 card would not.
    if (card.level() >= tbx::red_cliff_settings().get(4).settings_value()) {
        hero->setCanChiBi(true);
    }
    // The card store owns it from here.
    cards->updataZhuzhenCard(std::move(hero));
}

// --- guild dungeons and the guild battle result ------------------------------

// The dungeon screen follows the store.
void ArmyCmdHandler::on_union_copy(const union_fb::union_copy& message) {
    getLegionData()->refreshCopyInfo(message);
}

void ArmyCmdHandler::on_union_join_copy(const union_fb::union_join_copy& message) {
    toastByRet(message.ret(),
               {nullptr, "副本已超时", "您已参加过这个宝藏副本", "您在该副本中的挑战次数已耗完",
                "他人正在挑战此关卡，请稍等片刻", "此关卡已经通关"});
}

void ArmyCmdHandler::on_union_copy_publish(const union_fb::union_copy_publish& message) {
    // Refusals end here with their text. What follows, including the chat line, is for a dungeon
    // that really was published.
    if (message.ret() != 0) {
        toastByRet(message.ret(),
                   {nullptr, "您必须是军团团长或副团长", "军团活跃不足", "尚未达到对应副本所需的军团等级",
                    "每天最多只能发布3个军团副本", "同一个军团副本，每天只能发布1次"});
        return;
    }
    toast("军团副本发布成功");
    getLegionData()->noteCopyPublished();
    // From the publish list, its confirmation goes.
    if (ZovGuiManager::getPanel<LegionPublishLayer>() != nullptr) {
        if (LegionPublishComfirmLayer* confirm = ZovGuiManager::getPanel<LegionPublishComfirmLayer>()) {
            GuiManager::instance()->popPanel(confirm);
        }
    }
    const pb::GuildFB_main_main& row = tbx::GuildFB_main().get(message.copy_id());
    // The table gives minutes. The value is widened before the multiplication, so the product
    // cannot wrap at 32 bits. A time of 90 becomes 5400 seconds and prints as "01:30:00"; hours
    // are not folded into days, so 1500 minutes print as "25:00:00".
    const uint64_t s = static_cast<uint64_t>(row.time()) * 60;
    char duration[32];
    std::snprintf(duration, sizeof(duration), "%.2d:%.2d:%.2d", static_cast<int>(s / 3600),
                  static_cast<int>((s % 3600) / 60), static_cast<int>((s % 3600) % 60));
    char text[1024];
    // A text too long for the buffer is cut and still ends with a terminator.
    std::snprintf(text, sizeof(text), "我发布了%s，持续时间%s", row.name().c_str(), duration);
    // The announcement is an ordinary chat line sent by this client in the player's name, which is
    // why the text speaks in the first person. The vector keeps the bytes alive for the send.
    const std::vector<uint8_t> line = Cmd::stChannelChatUserCmd::build(kGuildChannel, ownCharacterId(), text);
    CmdHandler::instance()->sendcmd(line.data(), static_cast<int>(line.size()));
}

void ArmyCmdHandler::on_union_copy_share_list(const union_fb::union_copy_share_list& message) {
    // The list is stored before the layer opens, so the layer can read the rewards of this dungeon
    // from the start.
    getLegionData()->refreshRewardList(message);
    LegionRewardLayer::showLegionRewardLayer(static_cast<int>(message.copy_id()));
}

void ArmyCmdHandler::on_union_copy_share(const union_fb::union_copy_share& message) {
    toast(message.ret() == 1 ? "必须团长或副团长才能分配战利品" : "分配成功");
    // Noted for a refusal as well as for a success, so the sharing screen learns that its request
    // was answered.
    getLegionData()->noteRewardShared();
}

std::unique_ptr<stLegionBattleEnd> ArmyCmdHandler::makeBattleEnd(const union_fb::union_battle_res& message) {
    std::unique_ptr<stLegionBattleEnd> action = stLegionBattleEnd::create();
    action->battleType = message.type();
    // Any non-zero value counts as a win and is reduced to 1, so later code can compare with 1.
    action->isWin = message.is_win() != 0 ? 1 : 0;
    action->damage = message.damage_value();
    action->oldPercent = message.old_finish_percent();
    action->newPercent = message.new_finish_percent();
    // Items are added in the order of the message; an empty list leaves the action without items.
    for (const union_fb::union_battle_res_item& item : message.items()) {
        action->addItem(item.item_id(), item.item_num());
    }
    return action;
}

void ArmyCmdHandler::on_union_battle_res(const union_fb::union_battle_res& message) {
    // The queue owns it from here, or releases it when it does not take it.
    BattleControl::instance()->pushActionCmd(makeBattleEnd(message));
}
