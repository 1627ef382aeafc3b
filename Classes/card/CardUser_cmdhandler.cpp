#include "CardUser_cmdhandler.h"

#include <string>
#include <vector>

#include "CardCmdListener.h"
#include "CardPanels.h"
#include "CardTeamManager.h"
#include "CmdHandler.h"
#include "CmdHandlerMgr.h"
#include "GameMainUi.h"
#include "GuiManager.h"
#include "HandBookData.h"
#include "HandBookManager.h"
#include "HandlerRows.h"
#include "HeroInfoPanel.h"
#include "ItemPanels.h"
#include "MonsterCard.h"
#include "MonsterCardManager.h"
#include "NetErrorManager.h"
#include "NewEquipManager.h"
#include "Package.h"
#include "RecordReader.h"
#include "RelationData.h"
#include "Trace.h"
#include "ZovGuiManager.h"
#include "card.pb.h"
#include "equip.pb.h"
#include "itemlistdata.pb.h"
#include "notifymanager.h"

namespace {

CmdHandlerRegistrar<CardUser_cmdhandler> g_registrar(CmdHandlerMgr::CardUser, "CardUser_cmdhandler");

constexpr uint32_t kNewEquipItem = 25;  // item type of the new equipment
constexpr int kBondActivated = 14001;   // error code: "bond %s activated"
constexpr float kBondToastStep = 0.5f;  // seconds between two bonds' toasts
constexpr int kLineUpPositions = 8;

void removeWait() {
    GuiManager::instance()->removeLoadingPanel(true);
}

// The card record at 10 of a binary reply, read within its length.
bool readCard(const void* cmd, uint32_t length, size_t at, Cmd::CardData& record) {
    Zov::RecordReader in(cmd, length);
    in.seek(at);
    return record.read(in);
}

// The base ids of the cards at the line-up's first eight positions that the
// card store holds, in position order.
std::vector<uint32_t> heroesOf(const card::SingleTeamInfo& team) {
    std::vector<uint32_t> heroes;
    const MonsterCardManager* cards = MonsterCardManager::instance();
    for (int p = 0; p < kLineUpPositions && p < team.card_id_size(); ++p) {
        if (team.card_id(p) == 0) {
            continue;
        }
        if (const MonsterCard* card = cards->getCardById(team.card_id(p))) {
            heroes.push_back(card->getBaseId());
        }
    }
    return heroes;
}

uint64_t positionId(const card::SingleTeamInfo& team, int position) {
    return position < team.card_id_size() ? team.card_id(position) : 0;
}

}  // namespace

void CardUser_cmdhandler::init() {
#define ZOV_CMD_ROW ZOV_REGISTER_CMD_ROW
#define ZOV_MSG_ROW ZOV_REGISTER_MSG_ROW
#include "CardUserRows.def"
#undef ZOV_CMD_ROW
#undef ZOV_MSG_ROW
}

// ---------------------------------------------------------------- card store replies

bool CardUser_cmdhandler::on_stRefreshCardList(const Cmd::stRefreshCardList* cmd, uint32_t length) {
    // The card bag follows the store's "changed".
    MonsterCardManager::instance()->initData(cmd, length);
    removeWait();
    return true;
}

bool CardUser_cmdhandler::on_stRefreshCardMaxNum(const Cmd::stRefreshCardMaxNum* cmd, uint32_t length) {
    removeWait();
    Zov::RecordReader in(cmd, length);
    in.seek(10);
    const uint32_t capacity = in.u32();
    if (in.ok()) {
        // The card bag follows the store's "capacity changed".
        MonsterCardManager::instance()->setMaxsize(static_cast<int>(capacity));
    }
    return true;
}

bool CardUser_cmdhandler::on_stUpdateCardData(const Cmd::stUpdateCardData* cmd, uint32_t length) {
    bool showGains = false;
    GameMainUi* frame = ZovGuiManager::getPanel<GameMainUi>();
    if (frame != nullptr && frame->getCurGameMainUiPanel() == HeroInfoPanel::msClassTypeName) {
        HeroInfoPanel* hero = ZovGuiManager::getPanel<HeroInfoPanel>();
        showGains = hero == nullptr || !hero->isLevelUpLayerShow();
    }
    // The line-up editor and the main frame's top bar follow the store's "card updated".
    MonsterCardManager::instance()->refreshData(cmd, length, showGains);
    return true;
}

bool CardUser_cmdhandler::on_stCompCardRes(const Cmd::stCompCardRes* cmd, uint32_t length) {
    Cmd::CardData result;
    Zov::RecordReader in(cmd, length);
    in.seek(10);
    result.read(in);
    const uint16_t value = in.u16();
    if (!in.ok()) {
        return true;
    }
    MonsterCardSignals& cards = MonsterCardManager::signals();
    if (!cards.developed.empty()) {
        cards.developed.emit(result, value);  // the page's animation applies the result when it ends
    } else {
        // No animation will apply it: the materials the server consumed go now.
        MonsterCardManager::instance()->resetDataAfterDeve(result);
    }
    return true;
}

bool CardUser_cmdhandler::on_stRetEvolutionProp(const Cmd::stRetEvolutionProp* cmd, uint32_t length) {
    Cmd::CardData after;
    if (!readCard(cmd, length, 10, after)) {
        return true;
    }
    MonsterCardManager::signals().evolved.emit(after);
    return true;
}

bool CardUser_cmdhandler::on_stEvolutionRet(const Cmd::stEvolutionRet* cmd, uint32_t length) {
    Zov::RecordReader in(cmd, length);
    in.seek(10);
    const uint8_t success = in.u8();
    Cmd::CardData evolved;
    if (evolved.read(in)) {
        if (success != 0) {
            cardCmdListener().playSound(kEvolveSound);
        }
        MonsterCardManager* cards = MonsterCardManager::instance();
        if (MonsterCard* card = cards->getCardById(evolved.thisid)) {
            // Applied wherever the star-up was asked from, so the card is never stale.
            cards->updateMonsterData(card, evolved);
            // The page on its own, or the one the hero details embed.
            MonEvoMainPanel* page = MonEvoMainPanel::openPage();
            if (page != nullptr && ZovGuiManager::getPanel<MonEvoSmallAni>() == nullptr) {
                if (Panel* ani =
                        GuiManager::instance()->createPanel(MonEvoSmallAni::msClassTypeName, false)) {
                    const engine::Size size = page->getContentSize();
                    ani->setPosition(engine::Vec2(size.width * 0.5f, size.height * 0.5f));
                    page->addChild(ani);
                }
            }
        }
    } else {
        TRACE("[card] star-up result refused: %u bytes", length);
    }
    NetErrorManager::instance()->receiveMsg(MessageInfo::Evolution_Card);
    removeWait();
    return true;
}

bool CardUser_cmdhandler::on_stBookInfoRes(const Cmd::stBookInfoRes* cmd, uint32_t length) {
    // The handbook follows the handbook data's "states applied".
    getHandBookData()->reloadHandBookData(cmd, length);
    return true;
}

void CardUser_cmdhandler::on_CardNumber(const card::CardNumber& message) {
    HandBookManager::instance()->updateCardProgress(message);
}

void CardUser_cmdhandler::on_ResponseCardStar(const card::ResponseCardStar& message) {
    HandBookManager::instance()->updateResponseCardStar(message);
}

void CardUser_cmdhandler::on_ResponseIllumeCard(const card::ResponseIllumeCard&) {
    // The lighting panel opened the wait overlay for this answer: left up, it
    // would take every touch and then offer the reconnect.
    removeWait();
    notifymanager::instance()->showmsg("点亮成功", notifymanager::Notify2, 0.0f);
}

void CardUser_cmdhandler::on_ResponseBlueCollect(const card::ResponseBlueCollect&) {}

void CardUser_cmdhandler::on_ResponsePurpleCollect(const card::ResponsePurpleCollect&) {}

// ---------------------------------------------------------------- line-ups and equipment

void CardUser_cmdhandler::on_TeamInfo(const card::TeamInfo& message) {
    // The main frame's top bar follows the line-up store's "changed".
    CardTeamManager::instance()->setCardTeamData(message);
}

void CardUser_cmdhandler::on_SingleTeamInfo(const card::SingleTeamInfo& message) {
    removeWait();
    CardTeamManager* teams = CardTeamManager::instance();
    const card::SingleTeamInfo* stored = teams->getCardTeamInfo(static_cast<int>(message.team_id()));
    if (stored == nullptr) {
        TRACE("[card] line-up %u has no stored line-up to replace", message.team_id());
        return;
    }
    int changed = 0;
    for (int p = 0; p < kLineUpPositions; ++p) {
        if (positionId(*stored, p) != positionId(message, p)) {
            changed = p;
        }
    }
    const std::vector<uint32_t> bonds = teams->getChangeRelation(heroesOf(*stored), heroesOf(message));
    RelationData* relations = getRelationData();
    float delay = 0.0f;
    for (uint32_t id : bonds) {
        const BaseRelation* bond = relations->getRebationByBaseID(id);
        if (bond == nullptr) {
            continue;
        }
        notifymanager::instance()->showMsgErrorCode(kBondActivated, bond->getRelationName(),
                                                    notifymanager::Notify1, delay);
        delay += kBondToastStep;
    }
    // Stored quietly: an open hero swap goes back first; then the panels that
    // follow the replaced line-up redraw, and those that follow every change.
    teams->updateCardTeamData(message, false);
    if (ChangeHero* swap = ZovGuiManager::getPanel<ChangeHero>()) {
        swap->clickBack(nullptr, 1);
    }
    CardTeamManager::signals().lineUpReplaced.emit(changed);
    CardTeamManager::signals().changed.emit();
}

void CardUser_cmdhandler::on_EquipRedPoint(const card::EquipRedPoint& message) {
    NewEquipManager::instance()->updateEquipRedP(message);
}

void CardUser_cmdhandler::on_AddObjEquRed(const card::AddObjEquRed& message) {
    const zObject* item = Package::instance()->getItemById(message.thisid());
    if (item != nullptr && item->base().type() == kNewEquipItem) {
        NewEquipManager::instance()->gainNewEquipResetTodayRed(item);
    }
}

void CardUser_cmdhandler::on_ResponsePreCardCmd(const equip::ResponsePreCardCmd& message) {
    Package::signals().cardsRecyclePreviewed.emit(message);
}

void CardUser_cmdhandler::on_ResponsePreEquipCmd(const equip::ResponsePreEquipCmd& message) {
    Package::signals().equipRecyclePreviewed.emit(message);
}

void CardUser_cmdhandler::on_ResponseDecomposeCmd(const equip::ResponseDecomposeCmd&) {
    removeWait();
    // The recycling panel reloads its list and clears its selection.
    Package::signals().equipDecomposed.emit();
}
