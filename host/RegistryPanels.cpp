#include "RegistryPanels.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <functional>

#include "ArmyHelperConfirm.h"
#include "ArmyMainUi.h"
#include "BattleBetweenServerRank.h"
#include "BattleControl.h"
#include "BattleMenu.h"
#include "BattleRankInfo.h"
#include "BattleScene.h"
#include "BattleTogether.h"
#include "BuiltPanels.h"
#include "CardExchangeLayer.h"
#include "CardHandbookLayer.h"
#include "CardInfoLayer.h"
#include "CardQueries.h"
#include "CardStarTips.h"
#include "CardTeamManager.h"
#include "CastleWarEnterLayer.h"
#include "CastleWarFarm.h"
#include "CastleWarMapLayer.h"
#include "CastleWarTown.h"
#include "CastleWarTownShop.h"
#include "CmdHandler.h"
#include "CreateName.h"
#include "EnterBattleTips.h"
#include "EquipTips.h"
#include "EquipmentPanel.h"
#include "GameMainUi.h"
#include "GameScene.h"
#include "GemPopups.h"
#include "GuiManager.h"
#include "HandBookMainPanel.h"
#include "HandBookManager.h"
#include "HeroInfoLevelUp.h"
#include "HeroInfoPanel.h"
#include "LegionBattleEnterLayer.h"
#include "LegionData.h"
#include "LegionPublishComfirmLayer.h"
#include "LegionPublishLayer.h"
#include "LegionRewardLayer.h"
#include "LegionTreaEnterLayer.h"
#include "LegionTreasureFindLayer.h"
#include "LieutenantGenerals.h"
#include "MailContent.h"
#include "MailManager.h"
#include "MainFrame.h"
#include "MonDeveMainPanel.h"
#include "MonEvoMainPanel.h"
#include "MonsterCardInfoPanel.h"
#include "MonsterCardManager.h"
#include "NewEquipGetPanel.h"
#include "NewEquipList.h"
#include "NewEquipMainPanel.h"
#include "NewEquipManager.h"
#include "NewEquipdef.h"
#include "NewPvpShopPanel.h"
#include "Package.h"
#include "Panel.h"
#include "PanelCacheData.h"
#include "PanelMultiplex.h"
#include "PvpHighGroup.h"
#include "PvpHighRank.h"
#include "PvpMatchList.h"
#include "PvpWin.h"
#include "RankData.h"
#include "RebornTipPanel.h"
#include "RedBattleData.h"
#include "RedBattleViewLayer.h"
#include "RedCliffBattleReady.h"
#include "RewardMainPanel.h"
#include "RobReportLayer.h"
#include "SceneUnit.h"
#include "ServerBattleRankData.h"
#include "SoloBattleEnter.h"
#include "SoloPassData.h"
#include "SoloStarRewardLayer.h"
#include "TableCatalogue.h"
#include "TaskPanels.h"
#include "TopUILayerBase.h"
#include "Trace.h"
#include "TreasureInfoPanel.h"
#include "UnitFightData.h"
#include "UnitFightEnterLayer.h"
#include "UnitFightHintLayer.h"
#include "ViewMain.h"
#include "VipInfoMainPanel.h"
#include "VipLevelUpPanel.h"
#include "VipManager.h"
#include "ZovGuiManager.h"
#include "battle.pb.h"
#include "engine/core/EngineLog.h"
#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/nodes/Scene.h"
#include "itemlistdata.pb.h"
#include "taskControlTipView.h"
#include "union_fb.pb.h"
#include "unitdata.pb.h"
#include "unithandbook.pb.h"
#include "zObject.h"

namespace host {

namespace {

// A subject's id: a whole number that fits 64 bits.
bool idOf(const std::string& text, uint64_t* id) {
    if (text.empty() || text.size() > 20 ||
        !std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c) != 0; })) {
        return false;
    }
    errno = 0;
    *id = std::strtoull(text.c_str(), nullptr, 10);
    return errno != ERANGE;
}

// A value of a 32-bit field handed to `set`; empty when done, else why not.
std::string fitsU32(const char* key, uint64_t value, const std::function<void(uint32_t)>& set) {
    if (value > UINT32_MAX) {
        return std::string(key) + " takes a 32-bit number, not " + std::to_string(value);
    }
    set(static_cast<uint32_t>(value));
    return std::string();
}

// How a panel that shows one subject is handed it: the panel's type name, the
// subject's key and the setter its screen names. Empty when done, else why not.
struct Subject {
    const char* panel;
    const char* key;
    std::function<std::string(Panel*, uint64_t)> hand;
    // The hand sends a request whose reply opens a panel of that type on the
    // top UI layer: the registry's own is not pushed, and "show" and "close"
    // find the reply's.
    bool byReply = false;
};

const std::vector<Subject>& subjects() {
    static const std::vector<Subject> all = {
        {HeroInfoPanel::msClassTypeName, "card",
         [](Panel* panel, uint64_t id) {
             if (MonsterCardManager::instance()->getCardById(id) == nullptr) {
                 return "the card store holds no card " + std::to_string(id);
             }
             static_cast<HeroInfoPanel*>(panel)->updateBaseInfo(id, false);
             return std::string();
         }},
        // The hero panel's level-up page and the card detail pop-up, as their
        // openers hand them a card.
        {HeroInfoLevelUp::msClassTypeName, "card",
         [](Panel* panel, uint64_t id) {
             if (MonsterCardManager::instance()->getCardById(id) == nullptr) {
                 return "the card store holds no card " + std::to_string(id);
             }
             static_cast<HeroInfoLevelUp*>(panel)->setCardThisId(id);
             return std::string();
         }},
        {MonsterCardInfoPanel::msClassTypeName, "card",
         [](Panel* panel, uint64_t id) {
             if (MonsterCardManager::instance()->getCardById(id) == nullptr) {
                 return "the card store holds no card " + std::to_string(id);
             }
             static_cast<MonsterCardInfoPanel*>(panel)->updateBaseInfo(id);
             return std::string();
         }},
        // The star-up page on a card, as the hero details make it the evolving card.
        {MonEvoMainPanel::msClassTypeName, "card",
         [](Panel* /*panel*/, uint64_t id) {
             if (MonsterCardManager::instance()->getCardById(id) == nullptr) {
                 return "the card store holds no card " + std::to_string(id);
             }
             MonsterCardManager::instance()->setEvolvingId(id);
             return std::string();
         }},
        // The development material chooser on a card, as an entry that sets
        // the developing card and shows the chooser would.
        {MonDeveMainPanel::msClassTypeName, "card",
         [](Panel* /*panel*/, uint64_t id) {
             if (MonsterCardManager::instance()->getCardById(id) == nullptr) {
                 return "the card store holds no card " + std::to_string(id);
             }
             MonsterCardManager::instance()->setDevelopingId(id);
             return std::string();
         }},
        // The task panel on a tab, as the bottom bar (0, the targets) or the
        // city screen's daily button (1) chooses it.
        {TaskPanel::msClassTypeName, "tab",
         [](Panel* panel, uint64_t tab) {
             if (tab > 1) {
                 return "the task panel has no tab " + std::to_string(tab);
             }
             static_cast<TaskPanel*>(panel)->click(static_cast<int>(tab));
             return std::string();
         }},
        // The guild main screen on a tab, as a return to it names the tab in
        // the panel history.
        {ArmyMainUi::msClassTypeName, "tab",
         [](Panel* /*panel*/, uint64_t tab) {
             if (tab < 1 || tab > 3) {
                 return "no tab " + std::to_string(tab);
             }
             PanelCacheData::instance()->addHisData(ArmyMainUi::msClassTypeName, "click",
                                                    Zov::VarType(static_cast<unsigned>(tab)));
             return std::string();
         }},
        // The naming panel in rename mode, as the rename item opens it.
        {CreateName::msClassTypeName, "rename",
         [](Panel* panel, uint64_t id) {
             auto* naming = static_cast<CreateName*>(panel);
             naming->refreshView();
             naming->setIsChangeName(id != 0);
             naming->updateMyName();
             return std::string();
         }},
        {MailContent::msClassTypeName, "mail",
         [](Panel* panel, uint64_t id) {
             if (id > UINT32_MAX ||
                 MailManager::instance()->getMailById(static_cast<uint32_t>(id)) == nullptr) {
                 return "the mail store holds no mail " + std::to_string(id);
             }
             static_cast<MailContent*>(panel)->setMailId(static_cast<uint32_t>(id));
             return std::string();
         }},
        // The account-ban notice with its seconds left, as the ban message fills it.
        {taskControlTipView::msClassTypeName, "ban",
         [](Panel* panel, uint64_t seconds) {
             static_cast<taskControlTipView*>(panel)->setTips(std::string(), seconds,
                                                              taskControlTipView::kBanNotice);
             return std::string();
         }},
        // The menu names the battle's stage: outside a battle, the stage given
        // becomes the controller's map and the heading is redrawn.
        {BattleMenu::msClassTypeName, "stage",
         [](Panel* panel, uint64_t id) {
             if (id > INT32_MAX) {
                 return "no stage " + std::to_string(id);
             }
             BattleControl::instance()->setMapId(static_cast<int>(id));
             panel->refreshView();
             return std::string();
         }},
        // The gift-bag purchase of a VIP level, as the VIP gift-bag cell opens it.
        {BuyVipBagTips::msClassTypeName, "vip",
         [](Panel* panel, uint64_t level) {
             if (level > INT32_MAX) {
                 return "no VIP level " + std::to_string(level);
             }
             auto* tip = static_cast<BuyVipBagTips*>(panel);
             tip->setVipLevel(static_cast<int>(level));
             tip->updateBaseInfo();
             return std::string();
         }},
        // The multi-shop panel on a tab, with the entry kind that offers it, as its openers set it up.
        {NewPvpShopPanel::msClassTypeName, "tab",
         [](Panel* panel, uint64_t id) {
             static const int kEntryOfTab[NewPvpShopPanel::kTabCount] = {2, 2, 2, 0, 1, 1, 3, 3, 4, 4};
             if (id >= NewPvpShopPanel::kTabCount || kEntryOfTab[id] == 0) {
                 return "the multi-shop panel offers no tab " + std::to_string(id);
             }
             auto* shop = static_cast<NewPvpShopPanel*>(panel);
             const int tab = static_cast<int>(id);
             shop->setEnterType(kEntryOfTab[tab]);
             shop->click(tab);
             shop->startSchedule();
             return std::string();
         }},
        // The hero information of a hero, in the catalogue mode the handbook opens it in.
        {CardInfoLayer::msClassTypeName, "hero",
         [](Panel* panel, uint64_t id) {
             if (id == 0 || id > UINT32_MAX || tbx::unitdata().get(static_cast<unsigned>(id)).tbxid() == 0) {
                 return "the hero table holds no hero " + std::to_string(id);
             }
             static_cast<CardInfoLayer*>(panel)->updateBaseInfo(static_cast<unsigned>(id), CardInfoLayer::kCatalogueMode);
             return std::string();
         }},
        // The famous generals on a view (1 the shard exchanges, 2 the handbook), as its view buttons choose it.
        {CardHandbookLayer::msClassTypeName, "view",
         [](Panel* panel, uint64_t view) {
             if (view != CardHandbookLayer::kExchangeView && view != CardHandbookLayer::kHandbookView) {
                 return "the famous generals have no view " + std::to_string(view);
             }
             static_cast<CardHandbookLayer*>(panel)->setGridType(static_cast<int>(view));
             return std::string();
         }},
        // The handbook on a tab (0 the handbook, 1 the general stars), as its tab row chooses it.
        {HandBookMainPanel::msClassTypeName, "tab",
         [](Panel* panel, uint64_t tab) {
             if (tab >= HandBookManager::instance()->getPanelTypes().size()) {
                 return "the handbook has no tab " + std::to_string(tab);
             }
             static_cast<HandBookMainPanel*>(panel)->tabTouched(static_cast<int>(tab));
             return std::string();
         }},
        // The lighting panel of a hero with general stars, as the star lists open it.
        {CardStarTips::msClassTypeName, "hero",
         [](Panel* panel, uint64_t id) {
             if (id == 0 || id > INT32_MAX || HandBookManager::instance()->getStarIdsOfUnit(static_cast<int>(id)) == nullptr) {
                 return "no general stars of hero " + std::to_string(id);
             }
             static_cast<CardStarTips*>(panel)->setCardId(static_cast<int>(id));
             static_cast<CardStarTips*>(panel)->updateBaseInfo();
             return std::string();
         }},
        // The assistant generals of a line-up, as the line-up editor opens them.
        {LieutenantGenerals::msClassTypeName, "team",
         [](Panel* panel, uint64_t team) {
             if (CardTeamManager::instance()->getCardTeamInfo(static_cast<int>(std::min<uint64_t>(team, INT32_MAX))) ==
                 nullptr) {
                 return "the line-up store holds no line-up " + std::to_string(team);
             }
             static_cast<LieutenantGenerals*>(panel)->setTeamIndex(static_cast<int>(team));
             return std::string();
         }},
        // The shard exchange of a handbook exchange id, as the famous generals open it.
        {CardExchangeLayer::msClassTypeName, "exchange",
         [](Panel* panel, uint64_t id) {
             if (id == 0 || id > INT32_MAX || tbx::unithandbook().get(static_cast<unsigned>(id)).tbxid() == 0) {
                 return "the handbook holds no exchange " + std::to_string(id);
             }
             static_cast<CardExchangeLayer*>(panel)->updateBaseInfo(static_cast<int>(id));
             return std::string();
         }},
        // The obtained popup of a piece, as a combining reply shows it.
        {NewEquipGetPanel::msClassTypeName, "item",
         [](Panel* panel, uint64_t id) {
             if (id == 0 || id > UINT32_MAX ||
                 tbx::itemlistdata().get(static_cast<unsigned>(id)).tbxid() == 0) {
                 return "the item table holds no item " + std::to_string(id);
             }
             auto* popup = static_cast<NewEquipGetPanel*>(panel);
             popup->setBaseId(static_cast<uint32_t>(id));
             popup->updateBaseInfo();
             return std::string();
         }},
        // The tips of a gear slot (0 to 5) of the attack line-up's first hero, as its hero details open them.
        {EquipTips::msClassTypeName, "slot",
         [](Panel* panel, uint64_t slot) {
             if (slot >= 6) {
                 return "a hero has no gear slot " + std::to_string(slot);
             }
             const std::vector<uint64_t> lineUp = item::cardQueries().lineUpCardIds(0);
             const uint64_t card = lineUp.empty() ? 0 : lineUp.front();
             if (MonsterCardManager::instance()->getCardById(card) == nullptr) {
                 return std::string("the attack line-up has no first hero");
             }
             static_cast<EquipTips*>(panel)->setData(static_cast<int>(slot), card, false);
             return std::string();
         }},
        // Another player's profile as the player card's detail button asks
        // for it (summary tab, no hero): the gateway's answer opens it.
        {ViewMain::msClassTypeName, "player",
         [](Panel* /*panel*/, uint64_t id) {
             getRankData()->sendGetCardDetail(id, 0, 0);
             return std::string();
         },
         true},
        // The treasure list in a function (2 browsing), as the main hero menu opens it.
        {EquipmentPanel::msClassTypeName, "fun",
         [](Panel* panel, uint64_t fun) {
             if (fun != EQUIP_FUN_BROWSE) {
                 return "the list opens from the menu only browsing (2), not " + std::to_string(fun);
             }
             auto* list = static_cast<EquipmentPanel*>(panel);
             Package* bag = Package::instance();
             bag->setEquipPanelType(EQUIP_FUN_BROWSE);
             bag->sortForShowEquip();
             list->setBackPanel(TURN_TREASURE_LIST);
             list->setHeChengBtnVis(true);
             list->updateFunType();
             list->refreshTableView();
             return std::string();
         }},
        // The details of a bag treasure by its unique id, as the list's row opens them.
        {TreasureInfoPanel::msClassTypeName, "treasure",
         [](Panel* panel, uint64_t id) {
             const zObject* item = Package::instance()->getItemById(id);
             if (item == nullptr || item->base().type() != Package::kTreasureType) {
                 return "the bag holds no treasure " + std::to_string(id);
             }
             auto* info = static_cast<TreasureInfoPanel*>(panel);
             Package::instance()->setTreasureInfoId(id);
             info->setBackPanel(TURN_INFO_FROM_LIST);
             info->refreshView();
             return std::string();
         }},
        // The new-equipment page on a hero place of the attack line-up, as the hero screen opens it.
        {NewEquipMainPanel::msClassTypeName, "hero",
         [](Panel* panel, uint64_t place) {
             if (place >= static_cast<uint64_t>(NewEquipManager::kHeroes)) {
                 return "the line-up has no place " + std::to_string(place);
             }
             NewEquipManager::instance()->setHeroIndex(static_cast<int32_t>(place));
             static_cast<NewEquipMainPanel*>(panel)->updateBaseInfo();
             return std::string();
         }},
        // The new-equipment list in a use (2 every piece, 3 the fragments), as its tabs show it.
        {NewEquipList::msClassTypeName, "usage",
         [](Panel* panel, uint64_t usage) {
             if (usage != NEWEQUIP_SHOW && usage != NEWEQUIP_CHIPS) {
                 return "the list has no tab for use " + std::to_string(usage);
             }
             auto* list = static_cast<NewEquipList*>(panel);
             NewEquipManager::instance()->setPanelUsage(static_cast<int32_t>(usage));
             list->updateBaseInfo();
             list->click(usage == NEWEQUIP_SHOW ? 0 : 1);
             return std::string();
         }},
        // The rebirth confirmation of a card, as a touch on the rebirth screen's grid fills it.
        {RebornTipPanel::msClassTypeName, "card",
         [](Panel* panel, uint64_t id) {
             if (MonsterCardManager::instance()->getCardById(id) == nullptr) {
                 return "the card store holds no card " + std::to_string(id);
             }
             auto* tip = static_cast<RebornTipPanel*>(panel);
             tip->setCardId(id);
             tip->updateBaseInfo();
             return std::string();
         }},
        // The defence link popup for a hero place of the attack line-up, as the page redraws it.
        {NewEquipdef::msClassTypeName, "hero",
         [](Panel* panel, uint64_t place) {
             if (place >= static_cast<uint64_t>(NewEquipManager::kHeroes)) {
                 return "the line-up has no place " + std::to_string(place);
             }
             NewEquipManager::instance()->setHeroIndex(static_cast<int32_t>(place));
             static_cast<NewEquipdef*>(panel)->updateBaseInfo();
             return std::string();
         }},
        {UnitFightEnterLayer::msClassTypeName, "opponent",
         [](Panel* panel, uint64_t index) {
             if (index >= getUnitFightData()->getUnitFightTargetCount()) {
                 return "the season store holds no opponent " + std::to_string(index);
             }
             static_cast<UnitFightEnterLayer*>(panel)->updateLayer(static_cast<int>(index));
             return std::string();
         }},
        // The season's ranking asking for its lists as the season panel's
        // rankings button does (ask=1; the current season only while open).
        {BattleBetweenServerRank::msClassTypeName, "ask",
         [](Panel* /*panel*/, uint64_t /*ask*/) {
             if (getUnitFightData()->getUnitFightInfo()->isopen) {
                 ServerBattleRankData::instance()->sendGetCurrRankData();
             }
             ServerBattleRankData::instance()->sendGetHistoryRankData();
             return std::string();
         }},
        // The observed team of a ranked player, as a row's touch asks for it.
        {BattleRankInfo::msClassTypeName, "observe",
         [](Panel* /*panel*/, uint64_t charid) {
             if (!ServerBattleRankData::instance()->sendGetObserveInfo(charid, 0)) {
                 return std::string("an observe request is still unanswered");
             }
             return std::string();
         },
         true},
        // The season's purchase popup in a kind (1 buy fights, 2 free, 3 paid refresh).
        {UnitFightHintLayer::msClassTypeName, "kind",
         [](Panel* panel, uint64_t kind) {
             if (kind < UnitFightHintLayer::kBuyFights || kind > UnitFightHintLayer::kPaidRefresh) {
                 return "the purchase popup has no kind " + std::to_string(kind);
             }
             static_cast<UnitFightHintLayer*>(panel)->updateLayer(static_cast<int>(kind));
             return std::string();
         }},
        // The arena's opponent list on a tab, as its tab buttons choose it.
        {PvpMatchList::msClassTypeName, "tab",
         [](Panel* panel, uint64_t tab) {
             if (tab != PvpMatchList::kOpponents && tab != PvpMatchList::kReports) {
                 return "the opponent list has no tab " + std::to_string(tab);
             }
             static_cast<PvpMatchList*>(panel)->click(static_cast<int>(tab));
             return std::string();
         }},
        // The arena's victory filled as its result action fills it: old= and
        // new= (the ranks), places= (to the next group), from= and to= (the
        // groups) each set one value and redraw.
        {PvpWin::msClassTypeName, "old",
         [](Panel* panel, uint64_t value) {
             auto* win = static_cast<PvpWin*>(panel);
             return fitsU32("old", value, [&](uint32_t v) {
                 win->SetData(v, win->getSecondRank(), win->getFollowUp(), win->getPlacesToNext(),
                              win->getToId());
             });
         }},
        {PvpWin::msClassTypeName, "new",
         [](Panel* panel, uint64_t value) {
             auto* win = static_cast<PvpWin*>(panel);
             return fitsU32("new", value, [&](uint32_t v) {
                 win->SetData(win->getFirstRank(), v, win->getFollowUp(), win->getPlacesToNext(),
                              win->getToId());
             });
         }},
        {PvpWin::msClassTypeName, "places",
         [](Panel* panel, uint64_t value) {
             auto* win = static_cast<PvpWin*>(panel);
             return fitsU32("places", value, [&](uint32_t v) {
                 win->SetData(win->getFirstRank(), win->getSecondRank(), win->getFollowUp(), v,
                              win->getToId());
             });
         }},
        {PvpWin::msClassTypeName, "from",
         [](Panel* panel, uint64_t value) {
             return fitsU32("from", value, [&](uint32_t v) { static_cast<PvpWin*>(panel)->setFromId(v); });
         }},
        {PvpWin::msClassTypeName, "to",
         [](Panel* panel, uint64_t value) {
             auto* win = static_cast<PvpWin*>(panel);
             return fitsU32("to", value, [&](uint32_t v) {
                 win->SetData(win->getFirstRank(), win->getSecondRank(), win->getFollowUp(),
                              win->getPlacesToNext(), v);
                 win->setToId(v);
             });
         }},
        // The arena's new best rank and group popups filled as their result
        // actions fill them: rank=, reward= and group= (a `pkgroup_reward` id)
        // each set one value and redraw.
        {PvpHighRank::msClassTypeName, "rank",
         [](Panel* panel, uint64_t value) {
             auto* popup = static_cast<PvpHighRank*>(panel);
             return fitsU32("rank", value, [&](uint32_t v) {
                 popup->SetData(v, popup->getSecond(), popup->getGroup(), popup->getFollowUp());
             });
         }},
        {PvpHighRank::msClassTypeName, "reward",
         [](Panel* panel, uint64_t value) {
             auto* popup = static_cast<PvpHighRank*>(panel);
             return fitsU32("reward", value, [&](uint32_t v) {
                 popup->SetData(popup->getFirst(), v, popup->getGroup(), popup->getFollowUp());
             });
         }},
        {PvpHighRank::msClassTypeName, "group",
         [](Panel* panel, uint64_t value) {
             auto* popup = static_cast<PvpHighRank*>(panel);
             return fitsU32("group", value, [&](uint32_t v) {
                 popup->SetData(popup->getFirst(), popup->getSecond(), v, popup->getFollowUp());
             });
         }},
        {PvpHighGroup::msClassTypeName, "group",
         [](Panel* panel, uint64_t value) {
             auto* popup = static_cast<PvpHighGroup*>(panel);
             return fitsU32("group", value, [&](uint32_t v) { popup->setData(v, popup->getValue()); });
         }},
        {PvpHighGroup::msClassTypeName, "reward",
         [](Panel* panel, uint64_t value) {
             auto* popup = static_cast<PvpHighGroup*>(panel);
             return fitsU32("reward", value, [&](uint32_t v) { popup->setData(popup->getGroup(), v); });
         }},
        // The guild-dungeon stage entry on a stage of a known instance, as
        // the dungeon map's stage button opens it.
        {LegionBattleEnterLayer::msClassTypeName, "stage",
         [](Panel* panel, uint64_t id) {
             LegionData* store = getLegionData();
             for (unsigned i = 0; id <= UINT32_MAX && i < store->getLegionBattleSize(); ++i) {
                 const LegionCopyInfo* inst = store->getCopyInfoByIndex(static_cast<int>(i));
                 const LegionBattleInfo* base =
                     inst != nullptr ? store->getBaseBattleInfo(inst->copyId) : nullptr;
                 if (base != nullptr && base->levelMap.count(static_cast<uint32_t>(id)) != 0) {
                     static_cast<LegionBattleEnterLayer*>(panel)->updateLayer(
                         static_cast<int>(id), static_cast<int>(inst->copyId), inst->instanceId);
                     return std::string();
                 }
             }
             return "no known guild-dungeon instance has stage " + std::to_string(id);
         }},
        // The treasure hunt's entry popup on the stage of a known instance, as
        // the dungeon screen's treasure map opens it.
        {LegionTreaEnterLayer::msClassTypeName, "stage",
         [](Panel* panel, uint64_t id) {
             LegionData* store = getLegionData();
             for (unsigned i = 0; id <= UINT32_MAX && i < store->getLegionBattleSize(); ++i) {
                 const LegionCopyInfo* inst = store->getCopyInfoByIndex(static_cast<int>(i));
                 const LegionBattleInfo* base =
                     inst != nullptr ? store->getBaseBattleInfo(inst->copyId) : nullptr;
                 if (base != nullptr && base->type != 1 &&
                     base->levelMap.count(static_cast<uint32_t>(id)) != 0) {
                     static_cast<LegionTreaEnterLayer*>(panel)->updateLayer(
                         static_cast<int>(id), static_cast<int>(inst->copyId), inst->instanceId);
                     return std::string();
                 }
             }
             return "no known treasure-hunt instance has stage " + std::to_string(id);
         }},
        // The publish list filled as the dungeon screen's publish button
        // fills it (list=1).
        {LegionPublishLayer::msClassTypeName, "list",
         [](Panel* panel, uint64_t id) {
             if (id != 1) {
                 return "list takes 1, not " + std::to_string(id);
             }
             static_cast<LegionPublishLayer*>(panel)->updateLayer();
             return std::string();
         }},
        // The hire confirmation of a hire-list row, as the row's hire button
        // fills it.
        {ArmyHelperConfirm::msClassTypeName, "row",
         [](Panel* panel, uint64_t row) {
             if (row >= getLegionData()->getMercenaryList().size()) {
                 return "the guild mercenary list has no row " + std::to_string(row);
             }
             auto* confirm = static_cast<ArmyHelperConfirm*>(panel);
             confirm->setCurrentindex(static_cast<int>(row));
             confirm->setUIData();
             return std::string();
         }},
        // The publish confirmation of a list row, as touching the row fills it.
        {LegionPublishComfirmLayer::msClassTypeName, "row",
         [](Panel* panel, uint64_t row) {
             if (row >= static_cast<uint64_t>(std::max(0, getLegionData()->getBaseBattleSize(1)))) {
                 return "the publish list has no row " + std::to_string(row);
             }
             static_cast<LegionPublishComfirmLayer*>(panel)->updateLayer(static_cast<int>(row));
             return std::string();
         }},
        // The loot distribution of a dungeon, as the dungeon screen asks for
        // it: the share-list request of the known instance of that dungeon;
        // the world's answer fills the panel through the guild handler.
        {LegionRewardLayer::msClassTypeName, "copy",
         [](Panel* /*panel*/, uint64_t id) {
             const LegionCopyInfo* inst =
                 id <= INT32_MAX ? getLegionData()->getCopyInfoByCopyID(static_cast<int>(id)) : nullptr;
             if (inst == nullptr) {
                 return "no known guild-dungeon instance of dungeon " + std::to_string(id);
             }
             union_fb::union_copy_share_list share;
             share.set_id(inst->instanceId);
             share.set_copy_id(static_cast<uint32_t>(id));
             CmdHandler::instance()->send_protomsg(share);
             return std::string();
         }},
        // The treasure-found popup of a dungeon, as the find reply fills it.
        {LegionTreasureFindLayer::msClassTypeName, "copy",
         [](Panel* panel, uint64_t id) {
             return fitsU32("copy", id, [&](uint32_t v) {
                 static_cast<LegionTreasureFindLayer*>(panel)->updateLayer(static_cast<int>(v));
             });
         }},
        // The solo ride's stage entry and three-star reward on a stage of the
        // solo stages, put up on the top UI layer by their own entry points as
        // the stage list and the entry open them.
        {SoloBattleEnter::msClassTypeName, "stage",
         [](Panel* /*panel*/, uint64_t id) {
             if (id > UINT32_MAX || getSoloPassData()->getMapInfoById(static_cast<unsigned>(id)) == nullptr) {
                 return "no solo stage " + std::to_string(id);
             }
             SoloBattleEnter::showSoloBattleEnter(static_cast<unsigned>(id));
             return std::string();
         },
         true},
        {SoloStarRewardLayer::msClassTypeName, "stage",
         [](Panel* /*panel*/, uint64_t id) {
             if (id > UINT32_MAX || getSoloPassData()->getMapInfoById(static_cast<unsigned>(id)) == nullptr) {
                 return "no solo stage " + std::to_string(id);
             }
             SoloStarRewardLayer::showSoloStarRewardLayer(static_cast<unsigned>(id));
             return std::string();
         },
         true},
        // The stage-entry popup on a stage, as a chapter map's stage opens it.
        {EnterBattleTips::msClassTypeName, "stage",
         [](Panel* panel, uint64_t id) {
             if (id == 0 || id > UINT32_MAX) {
                 return "stage takes a stage id, not " + std::to_string(id);
             }
             auto* tips = static_cast<EnterBattleTips*>(panel);
             tips->setPassId(static_cast<uint32_t>(id), 0);
             tips->refreshView();
             return std::string();
         }},
        // The chapter race of a chapter, at its start (race=) and with the
        // stored result (result=), as the chapter map shows it.
        {BattleTogether::msClassTypeName, "race",
         [](Panel* panel, uint64_t chapter) {
             return fitsU32("race", chapter, [&](uint32_t v) {
                 static_cast<BattleTogether*>(panel)->updateLayer(static_cast<int32_t>(v));
             });
         }},
        {BattleTogether::msClassTypeName, "result",
         [](Panel* panel, uint64_t chapter) {
             return fitsU32("result", chapter, [&](uint32_t v) {
                 static_cast<BattleTogether*>(panel)->updateOverLayer(static_cast<int32_t>(v));
             });
         }},
        // The castle-war button's request (ask=1): the answer fills the open panel.
        {CastleWarEnterLayer::msClassTypeName, "ask",
         [](Panel*, uint64_t id) {
             if (id != 1) {
                 return std::string("ask takes 1, the one request the castle-war button sends");
             }
             CmdHandler::instance()->send_protomsg(battle::GetCityBattleInfo());
             return std::string();
         }},
        // Entering a town (place=2 or 4) as the war map does: the answer puts
        // the player there and redraws the open town panel.
        {CastleWarTown::msClassTypeName, "place",
         [](Panel*, uint64_t place) {
             if (place != 2 && place != 4) {
                 return std::string("place takes a town, 2 or 4");
             }
             battle::EnterScene request;
             request.set_place(static_cast<uint32_t>(place));
             CmdHandler::instance()->send_protomsg(request);
             return std::string();
         }},
        // The siege map drawn from the war store as the scene switch draws it (draw=1).
        {CastleWarMapLayer::msClassTypeName, "draw",
         [](Panel* panel, uint64_t id) {
             if (id != 1) {
                 return std::string("draw takes 1");
             }
             static_cast<CastleWarMapLayer*>(panel)->updateLayer();
             return std::string();
         }},
        // The lumber yard in the mode the user-data handler gives it (own=1 the
        // player's side's yard, own=0 the other side's).
        {CastleWarFarm::msClassTypeName, "own",
         [](Panel* panel, uint64_t own) {
             if (own > 1) {
                 return std::string("own takes 1 or 0");
             }
             static_cast<CastleWarFarm*>(panel)->setLayerMode(own == 1);
             return std::string();
         }},
        // The VIP information panel filled as its openers fill it (fill=1):
        // the header, then the page of the player's level.
        {VipInfoMainPanel::msClassTypeName, "fill",
         [](Panel* panel, uint64_t id) {
             if (id != 1) {
                 return std::string("fill takes 1");
             }
             auto* vip = static_cast<VipInfoMainPanel*>(panel);
             vip->refreshView();
             vip->updateBaseInfo();
             vip->refreshGridView();
             vip->initOffset();
             return std::string();
         }},
        // The reward hall on a tab type (1 sign-in, 2 VIP gift bags, 3 daily
        // benefit, 4 gift code), as the VIP panel's go button sets it, then
        // drawn as its openers draw it.
        {RewardMainPanel::msClassTypeName, "tab",
         [](Panel* panel, uint64_t type) {
             if (type < VipManager::kCheckin || type > VipManager::kRedeemCode) {
                 return "the reward hall has no tab type " + std::to_string(type);
             }
             VipManager::instance()->setCurrentRewardType(static_cast<VipManager::RewardType>(type));
             auto* hall = static_cast<RewardMainPanel*>(panel);
             hall->updateBaseInfo();
             hall->refreshTableView();
             return std::string();
         }},
        // The VIP level-up popup as a new main record fills it.
        {VipLevelUpPanel::msClassTypeName, "vip",
         [](Panel* panel, uint64_t level) {
             if (level > INT32_MAX) {
                 return "no VIP level " + std::to_string(level);
             }
             static_cast<VipLevelUpPanel*>(panel)->updateBaseInfo(static_cast<int>(level));
             return std::string();
         }},
        // The rob reports as the main panel's reports button draws them (draw=1).
        {RobReportLayer::msClassTypeName, "draw",
         [](Panel* panel, uint64_t id) {
             if (id != 1) {
                 return std::string("draw takes 1");
             }
             static_cast<RobReportLayer*>(panel)->updateLayer();
             return std::string();
         }},
        // The Dav Ozedi stage view on a live stage, as the map panel opens it
        // over the stored detail: entered (the multiplier), then drawn.
        {RedBattleViewLayer::msClassTypeName, "stage",
         [](Panel* panel, uint64_t id) {
             if (id > UINT32_MAX || getRedBattleData()->getRedInfoById(static_cast<uint32_t>(id)) == nullptr) {
                 return "the Dav Ozedi store holds no stage " + std::to_string(id);
             }
             auto* view = static_cast<RedBattleViewLayer*>(panel);
             view->refreshView();
             view->updateLayer(static_cast<uint32_t>(id));
             return std::string();
         }},
        // The Dav Ozedi line-up for a live stage, as the stage view's fight
        // button opens it (drawn when it enters).
        {RedCliffBattleReady::msClassTypeName, "stage",
         [](Panel* panel, uint64_t id) {
             if (id > INT32_MAX || getRedBattleData()->getRedInfoById(static_cast<uint32_t>(id)) == nullptr) {
                 return "the Dav Ozedi store holds no stage " + std::to_string(id);
             }
             static_cast<RedCliffBattleReady*>(panel)->setMapId(static_cast<int>(id));
             return std::string();
         }},
        // The shop as the town's armaments tab draws it (draw=1).
        {CastleWarTownShop::msClassTypeName, "draw",
         [](Panel* panel, uint64_t id) {
             if (id != 1) {
                 return std::string("draw takes 1");
             }
             static_cast<CastleWarTownShop*>(panel)->updateBaseInfo();
             return std::string();
         }},
    };
    return all;
}

// How the main frame shows a panel of its host, as the game's own callers
// switch to it: whole screen or framed (ui::MainFrame::switchTo), as the host
// is placed (a switch in place), or by the frame's own command for it.
enum class FrameRoute { Whole, Framed, InPlace, Hero, Rob, PvpMain, UnitFight, Campaign };

struct HostedPanel {
    const char* panel;
    FrameRoute route;
};

const HostedPanel* hostedPanel(const std::string& name) {
    static const HostedPanel all[] = {
        {"ArtifactsCombine", FrameRoute::Whole},
        {"CampPanel", FrameRoute::Framed},
        {"CardHandbookLayer", FrameRoute::Framed},
        {"ChangeHero", FrameRoute::InPlace},
        {"CopyFunEnum", FrameRoute::Framed},
        {"CopyMainFun", FrameRoute::Whole},
        {"EatBunsLayer", FrameRoute::Whole},
        {"ElitePassLayer", FrameRoute::Whole},
        {"EquipPromote", FrameRoute::Framed},
        {"EquipPromotePart", FrameRoute::Framed},
        {"EquipmentPanel", FrameRoute::Framed},
        {"FriendMainPanel", FrameRoute::Framed},
        {"GachaPanel", FrameRoute::Framed},
        {"GameCity", FrameRoute::Hero},
        {"HandBookMainPanel", FrameRoute::Framed},
        {"HeroInfoPanel", FrameRoute::Framed},
        {"HeroRebornPanel", FrameRoute::Framed},
        {"HeroSellPanel", FrameRoute::Framed},
        {"ItemBagPanel", FrameRoute::Framed},
        {"LieutenantGenerals", FrameRoute::Framed},
        {"MailPanel", FrameRoute::Whole},
        {"MainHeroLayer", FrameRoute::Framed},
        {"MemTest", FrameRoute::InPlace},
        {"MonDeveAniPanel", FrameRoute::InPlace},
        {"MonDeveMainPanel", FrameRoute::InPlace},
        {"MonDeveStartPanel", FrameRoute::Framed},
        {"MonEvoAniPanel", FrameRoute::InPlace},
        {"MonEvoMainPanel", FrameRoute::Framed},
        {"MonEvoMaterialSelectPanel", FrameRoute::InPlace},
        {"MonEvoStartPanel", FrameRoute::Framed},
        {"MonsterBag", FrameRoute::Framed},
        {"MonsterUpgrade", FrameRoute::Framed},
        {"NewEquipList", FrameRoute::Framed},
        {"NewEquipMainPanel", FrameRoute::Framed},
        {"NewEquipRefinePanel", FrameRoute::Framed},
        {"NewEquipStrengthPanel", FrameRoute::Framed},
        {"NewPvpShopPanel", FrameRoute::Framed},
        {"OrgTeams", FrameRoute::Framed},
        {"PVEList2", FrameRoute::Campaign},
        {"PvpMain", FrameRoute::PvpMain},
        {"PvpMatchList", FrameRoute::Whole},
        {"PvpMatchListBattle", FrameRoute::Whole},
        {"PvpRandLayer", FrameRoute::Whole},
        {"PvpRewardList", FrameRoute::Framed},
        {"Recharge", FrameRoute::Framed},
        {"RecoverEquipResolve", FrameRoute::Framed},
        {"RecoverHunPoResolve", FrameRoute::Framed},
        {"RecoverMain", FrameRoute::Framed},
        {"RedCliffMapLayer", FrameRoute::Whole},
        {"RedCliffRank", FrameRoute::Framed},
        {"RewardMainPanel", FrameRoute::Framed},
        {"RobInfoLayer", FrameRoute::Rob},
        {"SoloBattleLayer", FrameRoute::Framed},
        {"SoloRankLayer", FrameRoute::Framed},
        {"TaskPanel", FrameRoute::Framed},
        {"TreasureInfoPanel", FrameRoute::Whole},
        {"TreasureStrengthenPanel", FrameRoute::Whole},
        {"UnitFightMainLayer", FrameRoute::UnitFight},
        {"VipInfoMainPanel", FrameRoute::Framed},
    };
    for (const HostedPanel& hosted : all) {
        if (name == hosted.panel) {
            return &hosted;
        }
    }
    return nullptr;
}

void printTraceLine(const char* text) {
    std::fprintf(DesktopHost::output(), "%s\n", text);
}

}  // namespace

RegistryPanels::~RegistryPanels() {
    // The sinks hold this watch: they go with it.
    if (_watching) {
        Zov::setTraceSink(nullptr);
        engine::EngineLog::setSink(nullptr);
    }
}

bool RegistryPanels::isFault(const std::string& line) {
    if (line.rfind("ActionQueue:", 0) == 0) {
        return false;
    }
    std::string lower = line;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    return lower.find("error") != std::string::npos || lower.find("fail") != std::string::npos ||
           line.find("失败") != std::string::npos || line.find("错误") != std::string::npos;
}

void RegistryPanels::note(const std::string& line) {
    std::lock_guard<std::mutex> lock(_mutex);
    _last = line;
    if (isFault(line)) {
        _faults.push_back(line);
        std::fprintf(DesktopHost::output(), "panel log: %s\n", line.c_str());
        std::fflush(DesktopHost::output());
    }
}

void RegistryPanels::watch() {
    if (_watching) {
        return;
    }
    _watching = true;
    // The registry and the panels write to the trace and to the engine log;
    // both go on where they went (the engine's teardown lines also when quiet).
    Zov::traceLog().setSink([this](const char* text) {
        if (!_quiet) {
            printTraceLine(text);
        }
        note(text);
    });
    engine::EngineLog::setSink([this](const std::string& line) {
        if (!_quiet) {
            std::fprintf(stderr, "%s\n", line.c_str());
        } else if (line.rfind("uninit ", 0) == 0) {
            std::fprintf(DesktopHost::output(), "%s\n", line.c_str());
        }
        note(line);
    });
}

std::string RegistryPanels::open(const std::string& name,
                                 const std::vector<std::pair<std::string, std::string>>& subject) {
    watch();
    if (!GuiManager::exists()) {
        return "the panel registry is not made yet";
    }
    GuiManager* registry = GuiManager::instance();
    // Each subject key must be one the panel takes, with an id.
    std::vector<std::pair<const Subject*, uint64_t>> handed;
    for (const auto& [key, value] : subject) {
        // A lambda cannot capture a structured binding before C++20.
        const std::string& wanted = key;
        const auto found = std::find_if(subjects().begin(), subjects().end(),
                                        [&](const Subject& s) { return name == s.panel && wanted == s.key; });
        uint64_t id = 0;
        if (found == subjects().end()) {
            return name + " takes no subject " + key;
        }
        if (!idOf(value, &id)) {
            return key + " takes an id, not '" + value + "'";
        }
        handed.emplace_back(&*found, id);
    }
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _last.clear();
    }
    // What the step brings up, now or by the reply to what it sends, is the host's doing.
    if (_built != nullptr) {
        std::string step = "open " + name;
        for (const auto& [key, value] : subject) {
            step += " " + key + "=" + value;
        }
        _built->hostStep(step);
    }
    // The registry says itself why it builds no panel (its line is kept).
    const bool registered = registry->isRegistered(name);
    Panel* panel = registry->getOrCreatePanel(name);
    if (panel == nullptr) {
        std::lock_guard<std::mutex> lock(_mutex);
        return (registered ? "the registry could not build it" : "no panel " + name + " is registered") +
               (_last.empty() ? std::string() : " (the registry: " + _last + ")");
    }
    bool byReply = false;
    for (const auto& [how, id] : handed) {
        const std::string why = how->hand(panel, id);
        if (!why.empty()) {
            return why;
        }
        byReply = byReply || how->byReply;
    }
    if (byReply) {
        _byReply.push_back(name);
        return std::string();
    }
    if (hostedPanel(name) != nullptr && ui::mainFrame().present()) {
        return switchFrame(name, panel);
    }
    if (panel->getParent() == nullptr) {
        registry->pushPanel(panel, true, nullptr);
    }
    return std::string();
}

void RegistryPanels::input(const std::string& step, const engine::Node* target) {
    if (_built != nullptr) {
        _built->input(step, target);
    }
}

void RegistryPanels::touch(const std::string& step, float x, float y) {
    if (_built != nullptr) {
        _built->touch(step, x, y);
    }
}

std::string RegistryPanels::switchFrame(const std::string& name, Panel* panel) {
    GameMainUi* frame = ZovGuiManager::getPanel<GameMainUi>();
    PanelMultiplex* host = frame != nullptr ? frame->getMainPanel() : nullptr;
    if (host == nullptr) {
        return "the main frame has no feature host yet";
    }
    const std::string before = frame->getCurGameMainUiPanel();
    const std::vector<Panel*>& open = GuiManager::instance()->getPanelStack();
    const std::vector<const Panel*> stack(open.begin(), open.end());
    if (before == name && panel->getParent() == host) {
        // Handed a new subject while this host's own switch still shows it:
        // the same visit, closed once.
        if (_framed.empty() || _framed.back().name != name) {
            _framed.push_back(Framed{name, before, stack, false});
        }
        return std::string();
    }
    if (panel->getParent() != nullptr) {
        return name + " is open outside the main frame's host";
    }
    const size_t deferred = ZovGuiManager::registry()->getDelaySwitchCount();
    ui::MainFrame& main = ui::mainFrame();
    switch (hostedPanel(name)->route) {
        case FrameRoute::Whole:
            main.switchTo(name, true);
            break;
        case FrameRoute::Framed:
            main.switchTo(name, false);
            break;
        case FrameRoute::InPlace:
            main.switchInPlace(name);
            break;
        case FrameRoute::Hero:
            main.switchToHero();
            break;
        case FrameRoute::Rob:
            main.switchToRob();
            break;
        case FrameRoute::PvpMain:
            main.switchToPvpMain();
            break;
        case FrameRoute::UnitFight:
            main.switchToUnitFight();
            break;
        case FrameRoute::Campaign:
            main.switchToPVE2();
            break;
    }
    // A leaving panel that closes with a move lets the new one in when it has gone.
    const bool waiting = ZovGuiManager::registry()->getDelaySwitchCount() > deferred;
    if (!waiting && panel->getParent() != host) {
        return "the main frame did not switch to " + name + " (still showing " + before + ")";
    }
    _framed.push_back(Framed{name, before, stack, true});
    return std::string();
}

bool RegistryPanels::onTop(const Framed& framed) {
    if (!GuiManager::exists()) {
        return true;
    }
    const std::vector<Panel*>& open = GuiManager::instance()->getPanelStack();
    return std::all_of(open.begin(), open.end(), [&framed](const Panel* panel) {
        return std::find(framed.stack.begin(), framed.stack.end(), panel) != framed.stack.end();
    });
}

// The last panel of that type name a reply put on the top UI layer.
static Panel* onTopUILayer(const std::string& name) {
    engine::Node* top = GuiManager::exists() ? GuiManager::instance()->getTopUILayer() : nullptr;
    if (top == nullptr) {
        return nullptr;
    }
    const std::vector<engine::Node*>& children = top->getChildren();
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
        auto* panel = dynamic_cast<Panel*>(*child);
        if (panel != nullptr && name == panel->getTypeName()) {
            return panel;
        }
    }
    return nullptr;
}

// The first panel of that type name in the node tree under `node`, depth first.
static Panel* inScene(engine::Node* node, const std::string& name) {
    if (node == nullptr) {
        return nullptr;
    }
    auto* panel = dynamic_cast<Panel*>(node);
    if (panel != nullptr && name == panel->getTypeName()) {
        return panel;
    }
    for (engine::Node* child : node->getChildren()) {
        if (Panel* found = inScene(child, name)) {
            return found;
        }
    }
    return nullptr;
}

std::string RegistryPanels::close() {
    watch();
    // What its leaving brings up is what the game showed before, as the
    // panel's close or the frame's back would.
    if (_built != nullptr) {
        _built->hostClose("close");
    }
    if (!_byReply.empty()) {
        const std::string name = _byReply.back();
        _byReply.pop_back();
        Panel* panel = onTopUILayer(name);
        if (panel == nullptr) {
            return "the reply opened no " + name;
        }
        panel->removeFromParent();
        return std::string();
    }
    // A panel the frame was switched to closes as the frame's back does,
    // once the panels pushed over it have gone.
    if (!_framed.empty() && onTop(_framed.back())) {
        const Framed shown = _framed.back();
        _framed.pop_back();
        if (!shown.switched) {
            return std::string();
        }
        // Back past the screens its own buttons switched to, to what the host
        // showed before it; a switch that forgot the history (the campaign
        // list's) goes back by name.
        GameMainUi* frame = ZovGuiManager::getPanel<GameMainUi>();
        if (frame == nullptr) {
            return "the main frame has gone";
        }
        const size_t most = frame->getMainPanel() != nullptr ? frame->getMainPanel()->getHistory().size() : 0;
        for (size_t back = 0; back < most && frame->getCurGameMainUiPanel() != shown.before; ++back) {
            if (!ui::mainFrame().goBack()) {
                break;
            }
        }
        if (frame->getCurGameMainUiPanel() != shown.before) {
            ui::mainFrame().switchInPlace(shown.before);
        }
        return std::string();
    }
    if (!GuiManager::exists() || GuiManager::instance()->getPanelStack().empty()) {
        return "no panel is open";
    }
    GuiManager::instance()->popPanel();
    return std::string();
}

engine::Node* RegistryPanels::shown(const std::string& name) {
    watch();
    if (std::find(_byReply.begin(), _byReply.end(), name) != _byReply.end()) {
        return onTopUILayer(name);
    }
    if (!GuiManager::exists()) {
        return nullptr;
    }
    if (Panel* open = GuiManager::instance()->getPanel(name)) {
        return open;
    }
    // A reply's popup pushed without registering (the chest notice), the topmost of that type name.
    const std::vector<Panel*>& stack = GuiManager::instance()->getPanelStack();
    for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
        if (*it != nullptr && (*it)->getTypeName() == name) {
            return *it;
        }
    }
    // A panel its scene holds outside the registry (the battle HUD on the battle scene's layer).
    return inScene(engine::Director::getInstance()->getRunningScene(), name);
}

bool RegistryPanels::idle() {
    if (!BattleControl::exists()) {
        return true;
    }
    BattleActionQueue& queue = BattleControl::instance()->getActionQueue();
    return queue.isAcionEmpty() && !queue.checkActionLock();
}

bool RegistryPanels::tileFrame(float column, float row, float* x, float* y) {
    if (!BattleControl::exists()) {
        return false;
    }
    BattleControl* control = BattleControl::instance();
    BattleScene* view = control->getBattleScene();
    engine::Node* layer = view != nullptr ? view->getOrderLayer(BattleScene::kFirstOrderLayer) : nullptr;
    engine::Director* director = engine::Director::getInstance();
    const engine::GLView* gl = director->getOpenGLView();
    if (layer == nullptr || layer->getParent() == nullptr || !view->isRunning() || gl == nullptr) {
        return false;
    }
    // The tile's centre in design points, then in the frame's pixels as the
    // touch dispatcher takes them (origin at the top left).
    const engine::Vec2 design =
        layer->getParent()->convertToWorldSpace(control->tileCenterPoint(engine::Vec2(column, row), true));
    const engine::Rect& port = gl->getViewPortRect();
    const float scaleX = gl->getScaleX() > 0.0f ? gl->getScaleX() : 1.0f;
    const float scaleY = gl->getScaleY() > 0.0f ? gl->getScaleY() : 1.0f;
    *x = port.origin.x + design.x * scaleX;
    *y = port.origin.y + (director->getWinSize().height - design.y) * scaleY;
    return true;
}

bool RegistryPanels::unitTile(uint32_t unit, float* column, float* row) {
    GameScene* battle = BattleControl::exists() ? BattleControl::instance()->getGameScene() : nullptr;
    SceneUnit* found = battle != nullptr ? battle->findEntryBaseById(unit) : nullptr;
    if (found == nullptr || found->isInvalid()) {
        return false;
    }
    *column = static_cast<float>(found->getPos().x);
    *row = static_cast<float>(found->getPos().y);
    return true;
}

std::vector<std::string> RegistryPanels::faults() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _faults;
}

}  // namespace host
