/*
 * Decodes the server's dungeon replies and passes them on to the stage store, the battle's action
 * queue or a panel. Record handlers read their fields strictly in wire order through a
 * RecordReader, after seeking past the leading bytes; the last three handlers take ready-parsed
 * messages instead. Where a handler emits a store signal itself, it does so after its writes, so
 * listeners that redraw see the new state. A battle's outcome, won or refused, is queued on
 * BattleControl, while a sweep's goes straight to the result panel.
 */
#include "CopyCmdHandler.h"

#include <memory>
#include <string>
#include <vector>

#include "BattleControl.h"
#include "BattleEndLayer.h"
#include "BattleResultActions.h"
#include "ChoosePassTips.h"
#include "CmdHandler.h"
#include "CmdHandlerMgr.h"
#include "CopyCmdListener.h"
#include "EnterBattleTips.h"
#include "GamePassInfo.h"
#include "GameScene.h"
#include "GuiManager.h"
#include "HandlerRows.h"
#include "Panel.h"
#include "RecordReader.h"
#include "SessionLog.h"
#include "TableCatalogue.h"
#include "ZovGuiManager.h"
#include "battle.pb.h"
#include "copy.pb.h"
#include "engine/core/NotificationCenter.h"
#include "engine/director/Director.h"
#include "itemlistdata.pb.h"
#include "message.pb.h"
#include "newmassive.pb.h"
#include "union_fb.pb.h"

namespace {

// A namespace-scope object, so its constructor registers the handler during static initialization,
// without a call from elsewhere.
CmdHandlerRegistrar<CopyCmdHandler> g_registrar(CmdHandlerMgr::Copy, "CopyCmdHandler");

CopyCmdListener g_defaultListener;
// Never null: it starts at the default, and the setter puts the default back when given null. That
// lets copyCmdListener() dereference it unchecked. The pointer is not owned, so a listener must be
// replaced here before it is destroyed.
CopyCmdListener* g_listener = &g_defaultListener;

// The reward fields shared by a stage battle (2042) and a sweep (2047), from
// `stars` on; a sweep carries no share flag. The item pairs follow.
void readReward(Zov::RecordReader& r, stBattleReward& reward, bool withShare) {
    // The order of these reads is the record's layout; moving one shifts every field after it.
    // Five u32, five u64 and six u32 make 84 bytes before the flags, so the item pairs begin 88
    // bytes in with the share flag and 87 without.
    reward.stars = r.u32();
    reward.oldTili = r.u32();
    reward.newTili = r.u32();
    reward.oldMaxValue = r.u32();
    reward.newMaxValue = r.u32();
    reward.oldExp = r.u64();
    reward.newExp = r.u64();
    reward.extraValue = r.u64();
    reward.newExpMax = r.u64();
    reward.expGain = r.u64();
    reward.oldGold = r.u32();
    reward.newGold = r.u32();
    reward.oldLevel = r.u32();
    reward.newLevel = r.u32();
    reward.oldFlagstone = r.u32();
    reward.newFlagstone = r.u32();
    // Reading this flag from a sweep would swallow the doubleDrop byte and misalign the item count
    // and pairs.
    if (withShare) {
        reward.canShare = r.u8();
    }
    reward.doubleDrop = r.u8();
    // 8 is the size of one pair, two u32 values.
    const uint32_t items = r.count(r.u16(), 8);
    for (uint32_t i = 0; i < items; ++i) {
        // Id and number go through locals because C++ leaves the order of evaluating call
        // arguments open; two reads inside the addItem call could come out swapped.
        const uint32_t id = r.u32();
        const uint32_t num = r.u32();
        reward.addItem(id, num);
    }
}

}  // namespace

CopyCmdListener& copyCmdListener() {
    return *g_listener;
}

void setCopyCmdListener(CopyCmdListener* listener) {
    g_listener = listener != nullptr ? listener : &g_defaultListener;
}

void CopyCmdHandler::init() {
// The rows in CopyRows.def expand to registrations inside this function body. Both macros are
// undefined afterwards so that their names can be given another meaning.
#define ZOV_CMD_ROW ZOV_REGISTER_CMD_ROW
#define ZOV_MSG_ROW ZOV_REGISTER_MSG_ROW
#include "CopyRows.def"
#undef ZOV_CMD_ROW
#undef ZOV_MSG_ROW
}

bool CopyCmdHandler::on_stPassMapList(const Cmd::stPassMapList* cmd, uint32_t length) {
    Zov::RecordReader r(cmd, length);
    // The count sits at byte 10 and the rows follow from byte 12.
    r.seek(10);
    const uint32_t count = r.count(r.u16(), Cmd::stPassMapList::kEntrySize);
    GamePassInfo* store = GamePassInfo::instance();
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t passId = r.u32();
        const uint32_t roundNum = r.u32();
        const uint32_t stars = r.u32();
        // These 9 bytes of the row are not used but must be passed over: with the three u32
        // values, each turn consumes 21 bytes.
        r.skip(9);
        store->addToUnlocData(passId, stars, false);
        store->setRoundNumWithPassId(passId, roundNum);
    }
    // The main frame's badges follow the store.
    GamePassInfo::signals().progressChanged.emit();
    return true;
}

bool CopyCmdHandler::on_stPassMapOne(const Cmd::stPassMapOne* cmd, uint32_t length) {
    Zov::RecordReader r(cmd, length);
    r.seek(10);
    // One stage without a count, so the fields start right at byte 10. Unlike the list, this reply
    // also brings the remaining attempts and purchases, both signed.
    const uint32_t passId = r.u32();
    const uint32_t roundNum = r.u32();
    const uint32_t stars = r.u32();
    const int32_t leftCount = r.i32();
    const int32_t leftBuy = r.i32();
    GamePassInfo* store = GamePassInfo::instance();
    store->addToUnlocData(passId, stars, true);
    store->setRoundNumWithPassId(passId, roundNum);
    store->setLeftCount(passId, leftCount);
    store->setLeftBuy(passId, leftBuy);
    net::sessionLog("stPassMapOne %d, leftbuy:%d", static_cast<int>(passId), leftBuy);
    GamePassInfo::signals().progressChanged.emit();
    return true;
}

bool CopyCmdHandler::on_stEliteMapCount(const Cmd::stEliteMapCount* cmd, uint32_t length) {
    Zov::RecordReader r(cmd, length);
    r.seek(10);
    const uint32_t count = r.count(r.u16(), Cmd::stEliteMapCount::kEntrySize);
    GamePassInfo* store = GamePassInfo::instance();
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t passId = r.u32();
        const int32_t leftCount = r.i32();
        const int32_t leftBuy = r.i32();
        const bool haveBuy = r.u8() != 0;
        store->setLeftCount(passId, leftCount);
        store->setLeftBuy(passId, leftBuy);
        store->setHaveBuy(passId, haveBuy);
    }
    return true;
}

bool CopyCmdHandler::on_stNotifyActivityMap(const Cmd::stNotifyActivityMap* cmd, uint32_t length) {
    Zov::RecordReader r(cmd, length);
    r.seek(10);
    const uint32_t count = r.count(r.u16(), Cmd::stNotifyActivityMap::kEntrySize);
    // Sized up front and filled in place. On the wire a row is 13 bytes, with the closing time
    // ahead of the opening time. An empty list still reaches the store.
    std::vector<Cmd::stActivityData> records(count);
    for (Cmd::stActivityData& a : records) {
        a.mapId = r.u32();
        a.isOpen = r.u8();
        a.closeTime = r.u32();
        a.openTime = r.u32();
    }
    GamePassInfo::instance()->setActibityData(records);
    GamePassInfo::signals().progressChanged.emit();
    return true;
}

bool CopyCmdHandler::on_stNotifyActivityEnd(const Cmd::stNotifyActivityEnd* cmd, uint32_t length) {
    Zov::RecordReader r(cmd, length);
    r.seek(10);
    const uint32_t count = r.count(r.u16(), 4);
    std::vector<uint32_t> stages(count);
    for (uint32_t& id : stages) {
        id = r.u32();
    }
    GamePassInfo::instance()->removeActivityData(stages);
    GamePassInfo::signals().progressChanged.emit();
    return true;
}

// Accepts the reply without reading it or changing any state.
bool CopyCmdHandler::on_stRaidNextTime(const Cmd::stRaidNextTime* /*cmd*/, uint32_t /*length*/) {
    return true;
}

bool CopyCmdHandler::on_stPassMapReward(const Cmd::stPassMapReward* cmd, uint32_t length) {
    // Stays 0 when no battle scene exists; the reward is queued all the same.
    uint32_t sceneType = 0;
    if (GameScene* scene = BattleControl::instance()->getGameScene()) {
        scene->setCleanState(GameScene::CleanAnswered);
        sceneType = scene->getGameType();
    }
    std::unique_ptr<stBattleReward> reward = stBattleReward::create();
    reward->setSceneType(sceneType);
    Zov::RecordReader r(cmd, length);
    r.seek(10);
    reward->passId = r.u32();
    readReward(r, *reward, true);
    const uint32_t passId = reward->passId;
    copyCmdListener().levelVictoryMessage(passId);
    // Ownership passes to the battle control here and `reward` is empty afterwards, so whatever is
    // needed from it must be read earlier.
    BattleControl::instance()->pushActionCmd(std::move(reward));
    // The main frame's badges follow the store; the timed modes' list redraws.
    GamePassInfo::signals().progressChanged.emit();
    GamePassInfo::signals().battleRewarded.emit();
    return true;
}

bool CopyCmdHandler::on_stRaidMapReward(const Cmd::stRaidMapReward* cmd, uint32_t length) {
    GuiManager* gui = GuiManager::instance();
    gui->removeLoadingPanel(true);
    std::unique_ptr<stBattleReward> reward = stBattleReward::create();
    Zov::RecordReader r(cmd, length);
    r.seek(10);
    // A sweep record has no stage id in front: the stars come first, at byte 10.
    readReward(r, *reward, false);
    reward->isSweep = 1;
    // The result panel, open or made, copies the reward in sweep mode and is
    // pushed when it has no parent yet; the reward goes when this returns.
    BattleEndLayer* result = ZovGuiManager::getPanel<BattleEndLayer>();
    if (result == nullptr) {
        result = dynamic_cast<BattleEndLayer*>(gui->createPanel(BattleEndLayer::msClassTypeName, false));
    }
    if (result != nullptr) {
        // Filled before it is pushed, so the panel already holds its result when it is shown. If
        // no panel could be made, the steps below still run.
        result->updateLayer(*reward, true);
        if (result->getParent() == nullptr) {
            gui->pushPanel(result, false, nullptr);
        }
    }
    // The stage entry may show the level-up popup again, and closes when it
    // waited for this sweep.
    if (EnterBattleTips* tips = ZovGuiManager::getPanel<EnterBattleTips>()) {
        tips->setNotShowLevelupPanel(false);
        tips->closeAfterSaoDang();
    }
    // The elite screen redraws.
    GamePassInfo::signals().sweepRewarded.emit();
    return true;
}

bool CopyCmdHandler::on_stMapPhaseReward(const Cmd::stMapPhaseReward* cmd, uint32_t length) {
    // Posted before the record is read, so it goes out even when the popup below is not made.
    engine::NotificationCenter::getInstance()->postNotification("ChoosePass_OpenRewards");
    Zov::RecordReader r(cmd, length);
    // The item id is at byte 20 and its number at byte 24.
    r.seek(20);
    const uint32_t itemId = r.u32();
    const uint32_t itemNum = r.u32();
    // Checked after both reads, so a failed read never reaches the item table or opens a popup.
    if (!r.ok()) {
        return true;
    }
    ChoosePassTips* popup = ZovGuiManager::createPanelOnly<ChoosePassTips>();
    if (popup == nullptr) {
        return true;
    }
    popup->initLayer(tbx::itemlistdata(itemId).itempicspec(), static_cast<int>(itemNum));
    GuiManager* gui = GuiManager::instance();
    // With the anchor respected and set to the middle, the position below is the popup's centre: a
    // 960 by 640 window puts it at 480, 320.
    popup->ignoreAnchorPointForPosition(false);
    popup->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    popup->setZOrder(200);
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    popup->setPosition(win.width / 2, win.height / 2);
    gui->pushPanel(popup, true, gui->getCurScenePanel());
    return true;
}

void CopyCmdHandler::on_MapPhaseRewardInfo(const msg::MapPhaseRewardInfo& message) {
    // The elite screen follows the store's signal.
    GamePassInfo::instance()->setMsgReward(message);
}

void CopyCmdHandler::on_BattleVerifyFail(const battle::BattleVerifyFail& /*message*/) {
    // The refusal is queued like a reward, with scene type 0 when no battle scene exists. The
    // scene is also marked as answered and sends its logs at once.
    std::unique_ptr<stBattleVerifyFail> action = stBattleVerifyFail::create();
    uint32_t sceneType = 0;
    if (GameScene* scene = BattleControl::instance()->getGameScene()) {
        sceneType = scene->getGameType();
        scene->setCleanState(GameScene::CleanAnswered);
        scene->sendLogs();
    }
    action->setSceneType(sceneType);
    BattleControl::instance()->pushActionCmd(std::move(action));
}

void CopyCmdHandler::on_BattleRoundLog(const battle::BattleRoundLog& /*message*/) {
    // Without a battle scene there are no logs to send, and the request is dropped.
    if (GameScene* scene = BattleControl::instance()->getGameScene()) {
        scene->sendLogs();
    }
}
