/*
 * Fills both sides of the pre-fight screen and turns its buttons into server requests. Entering
 * the stage connects the two reply signals and then refreshes, which picks arena or rob mode, asks
 * for that mode's player and draws the own side from local data at once. The opponent's side is
 * drawn later, when the matching reply reaches its handler. Both sides share one routine that
 * creates heads on demand and packs them to the front. The mode flag and the target id set along
 * this path decide what the fight button and a touched opponent head send.
 */
#include "PvpMatchListBattle.h"

#include <cstdio>
#include <vector>

#include "CardPanels.h"
#include "CardTeamManager.h"
#include "CharacterMainData.h"
#include "CmdHandler.h"
#include "GuiManager.h"
#include "MainFrame.h"
#include "MonsterCard.h"
#include "MonsterCardManager.h"
#include "Package.h"
#include "PvpMatchManager.h"
#include "RankData.h"
#include "RobData.h"
#include "RobHintLayer.h"
#include "SceneMainCharacter.h"
#include "TableCatalogue.h"
#include "TableLists.h"
#include "ZovGuiManager.h"
#include "card.pb.h"
#include "engine/director/Director.h"
#include "engine/labels/LabelTTF.h"
#include "engine/sprites/Sprite.h"
#include "globalSettingSata.pb.h"

namespace {

// Index of the own line-up shown here; the heads and the fighting capacity must both use it, or
// the number would not match the cards.
constexpr int kAttackTeam = 0;
// Hint kinds for a rob attempted with zero power: the first when the package holds the power item,
// the second when it does not.
constexpr int kRobNoPowerHasItem = 4;
constexpr int kRobNoPowerNoItem = 5;

// Node pointers stay null until the layout binds them, so this and setText skip a null instead of
// requiring every name to be present.
void setShown(engine::Node* node, bool shown) {
    if (node != nullptr) {
        node->setVisible(shown);
    }
}

void setText(engine::LabelTTF* label, const std::string& text) {
    if (label != nullptr) {
        label->setString(text);
    }
}

// The pattern must hold exactly one %ld, because the value is passed on as a long; callers cast
// for that reason. "Lv.%ld" with 12 gives "Lv.12". Longer text is cut to fit the buffer.
std::string format(const char* pattern, long value) {
    char text[1024];
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}

// A sender that is not a node yields 0, which matches no button tag, so buttonCallback then does
// nothing.
int tagOf(engine::Ref* sender) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    return node != nullptr ? node->getTag() : 0;
}

void send(const std::vector<uint8_t>& record) {
    CmdHandler::instance()->sendcmd(record.data(), static_cast<int>(record.size()));
}

// The opponent picked in the list, or null without an opponent reply.
const Cmd::stPvpMatchData* currentOpponent() {
    PvpMatchManager* match = PvpMatchManager::instance();
    const Cmd::stRetMatchPlayer* reply = match->getMatchPlayerInfo();
    const int index = match->getCurrentPlayer();
    if (reply == nullptr || index < 0 || index >= Cmd::stRetMatchPlayer::kPlayers) {
        return nullptr;
    }
    // Points into the reply itself, not to a copy, so callers read it at once and do not keep it.
    return &reply->players[index];
}

// Head `slot` of a side, made on first use at the place the j-th drawn head
// takes ("enemyS"/"myS" followed by j) and kept there afterwards.
HeroHeader* headAt(std::array<HeroHeader*, PvpMatchListBattle::kHeads>& heads,
                   const std::array<engine::Sprite*, PvpMatchListBattle::kHeads>& places, int slot,
                   int drawn) {
    // The head is stored by line-up slot but positioned by drawing order. With slot 1 empty and
    // slots 0, 2 and 3 filled, slot 2 is made at place 1 and slot 3 at place 2, leaving no gap.
    if (heads[slot] == nullptr) {
        engine::Sprite* place = places[drawn];
        HeroHeader* head = ZovGuiManager::createPanelOnly<HeroHeader>();
        // Without a bound place that has a parent nothing is stored, so the slot stays null and a
        // later call tries again.
        if (head != nullptr && place != nullptr && place->getParent() != nullptr) {
            head->setPosition(place->getPosition());
            place->getParent()->addChild(head);
            ui::setRetained(heads[slot], head);
        }
    }
    return heads[slot];
}

}  // namespace

PvpMatchListBattle::PvpMatchListBattle()
    : _members{"pvpmatchlistbattle",
               {ZOV_MEMBER("enemyLabel", _enemyLabel),
                ZOV_MEMBER("enemyLevelLabel", _enemyLevelLabel),
                ZOV_MEMBER("enemybattleLabel", _enemyBattleLabel),
                ZOV_MEMBER("enemyPaiMing", _enemyPaiMing),
                ZOV_MEMBER("myLabel", _myLabel),
                ZOV_MEMBER("myLevelLabel", _myLevelLabel),
                ZOV_MEMBER("mybattleLabel", _myBattleLabel),
                ZOV_MEMBER("myPaiMing", _myPaiMing),
                ZOV_MEMBER("_sameArmy", _sameArmy),
                ZOV_MEMBER("enemyS0", _enemyPlaces[0]),
                ZOV_MEMBER("enemyS1", _enemyPlaces[1]),
                ZOV_MEMBER("enemyS2", _enemyPlaces[2]),
                ZOV_MEMBER("enemyS3", _enemyPlaces[3]),
                ZOV_MEMBER("myS0", _myPlaces[0]),
                ZOV_MEMBER("myS1", _myPlaces[1]),
                ZOV_MEMBER("myS2", _myPlaces[2]),
                ZOV_MEMBER("myS3", _myPlaces[3]),
                ZOV_MEMBER("robTipNode", _robTipNode),
                ZOV_MEMBER("pvpRankNode", _pvpRankNode),
                ZOV_MEMBER("tiliNumLabel", _tiliNumLabel),
                ZOV_MEMBER("fightBtnLabel", _fightBtnLabel)}} {}

// Only the heads are released here, as the arrays hold their own reference to them; the bound
// labels and sprites are plain pointers.
PvpMatchListBattle::~PvpMatchListBattle() {
    for (HeroHeader*& head : _enemyHeads) {
        ui::releaseRetained(head);
    }
    for (HeroHeader*& head : _myHeads) {
        ui::releaseRetained(head);
    }
}

bool PvpMatchListBattle::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                   engine::Node* node) {
    // Names are claimed only when the layout addresses this panel and the binding knows them; the
    // rest go to the base class.
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler PvpMatchListBattle::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                         const std::string& selectorName) {
    if (target == this && selectorName == "buttonCallback") {
        return engine::controlHandler(this, &PvpMatchListBattle::buttonCallback);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

void PvpMatchListBattle::onCreate() {
    CCBIPanel::onCreate();
    RobData* rob = getRobData();
    const uint64_t target = rob->getTarCharId();
    // Looks up the rob target in the city list to learn whether it shares the player's guild. With
    // no match the flag keeps its initial 0, so the label is hidden and the fight button does not
    // warn.
    for (const Cmd::stRetRobCityInfo::CityData& city : rob->getRobCityInfo().cities) {
        if (city.charId == target) {
            _sameGuild = city.sameGuild;
        }
    }
    setShown(_sameArmy, _sameGuild != 0);
}

void PvpMatchListBattle::onEnter() {
    CCBIPanel::onEnter();
    // Both signals are connected before refreshView sends its request, so no answer can come
    // before its handler is in place.
    _opponentTeam = PvpMatchManager::signals().opponentTeamArrived.connect(
        [this](const Cmd::stRetMatchPlayerInfo& info) { enemyTeamInfo(info); });
    _robTarget = RobData::signals().targetArrived.connect(
        [this](const Cmd::stRetRobCityPlayer& enemy) { updateRobEnemy(enemy); });
    refreshView();
}

void PvpMatchListBattle::onExit() {
    // The handlers capture this panel, so they are cut off as it leaves the stage; onEnter
    // connects them again.
    _robTarget.disconnect();
    _opponentTeam.disconnect();
    CCBIPanel::onExit();
}

void PvpMatchListBattle::refreshView() {
    const uint64_t robTarget = getRobData()->getTarCharId();
    // Overwrites whatever setIsRob stored before; target id 0 stands for no rob target.
    _isRob = robTarget != 0;
    if (_isRob) {
        requestRobInfo(robTarget);
        setText(_fightBtnLabel, "开始抢夺");
    } else {
        requestEmemyInfo();
        setText(_fightBtnLabel, "开始挑战");
    }
    myTeamInfo();
}

void PvpMatchListBattle::requestRobInfo(uint64_t id) {
    // Set before the reply arrives, so a rob started while waiting already names the right player.
    _targetId = id;
    send(rob::reqRobCityPlayer(id));
}

void PvpMatchListBattle::requestEmemyInfo() {
    // With no opponent picked nothing is sent, and the opponent's side stays as it is.
    if (const Cmd::stPvpMatchData* opponent = currentOpponent()) {
        send(pvp::reqMatchPlayerInfo(opponent->charId));
    }
}

// The rank node and the rob tip exclude each other. Both reply handlers call this last, so the
// choice is applied together with the opponent's data.
void PvpMatchListBattle::showModeNodes() {
    setShown(_pvpRankNode, !_isRob);
    setShown(_robTipNode, _isRob);
}

void PvpMatchListBattle::enemyTeamInfo(const Cmd::stRetMatchPlayerInfo& info) {
    enemyTeamShow(info.team);
    _targetId = info.charId;
    setText(_enemyLabel, pvp::nameText(info.name));
    setText(_enemyPaiMing, format("第%ld名", static_cast<long>(info.rank)));
    setText(_enemyBattleLabel, std::to_string(info.team.fightPoint));
    setText(_enemyLevelLabel, format("Lv.%ld", static_cast<long>(info.level)));
    showModeNodes();
}

void PvpMatchListBattle::updateRobEnemy(const Cmd::stRetRobCityPlayer& enemy) {
    _targetId = enemy.charId;
    enemyTeamShow(enemy.teamData);
    setText(_enemyLabel, pvp::nameText(enemy.name));
    setText(_enemyBattleLabel, std::to_string(enemy.teamData.fightPoint));
    setText(_enemyLevelLabel, format("Lv.%ld", static_cast<long>(enemy.level)));
    char power[1024];
    // The first number comes from the reply and the maximum from the local rob data: 3 and 10 read
    // "3/10".
    std::snprintf(power, sizeof power, "%u/%u", enemy.power, getRobData()->getMaxPower());
    setText(_tiliNumLabel, power);
    showModeNodes();
}

void PvpMatchListBattle::enemyTeamShow(const Cmd::PvpTeamData& team) {
    int drawn = 0;
    for (int k = 0; k < kHeads; ++k) {
        const Cmd::PvpTeamData::Hero& hero = team.heroes[k];
        // Base id 0 marks an empty slot; it is skipped without using up a place.
        if (hero.baseId == 0) {
            continue;
        }
        if (HeroHeader* head = headAt(_enemyHeads, _enemyPlaces, k, drawn)) {
            head->setHeroHeaderDelegate(this);
            head->loadHeadWithBaseId(hero.baseId, k, true);
            // Star 0 leaves the head as loading it left it.
            if (hero.star != 0) {
                head->setHeaderStar(static_cast<int>(hero.star));
            }
        }
        // Counted even if no head could be made, so the following heroes keep their places.
        ++drawn;
    }
}

void PvpMatchListBattle::myTeamShow() {
    const card::SingleTeamInfo* team = CardTeamManager::instance()->getCardTeamInfo(kAttackTeam);
    if (team == nullptr) {
        return;
    }
    int drawn = 0;
    // The team list may hold fewer entries than there are heads, so both bounds are checked.
    for (int k = 0; k < kHeads && k < team->card_id_size(); ++k) {
        MonsterCard* card =
            team->card_id(k) != 0 ? MonsterCardManager::instance()->getCardById(team->card_id(k)) : nullptr;
        // An id of 0 and an id whose card is not found are treated alike: no head and no place
        // used.
        if (card == nullptr) {
            continue;
        }
        if (HeroHeader* head = headAt(_myHeads, _myPlaces, k, drawn)) {
            head->loadHeadWithBaseId(card->getBaseId(), k, true);
            if (card->getStar() != 0) {
                head->setHeaderStar(static_cast<int>(card->getStar()));
            }
        }
        ++drawn;
    }
}

void PvpMatchListBattle::myTeamInfo() {
    myTeamShow();
    if (Cmd::CharacterMainData* main = getMainData()) {
        setText(_myLabel, pvp::nameText(main->name));
    }
    // The character is asked for only if it already exists; otherwise level and rank are shown as
    // 0.
    const SceneMainCharacter* me = SceneMainCharacter::exists() ? SceneMainCharacter::instance() : nullptr;
    setText(_myLevelLabel, format("LV.%ld", me != nullptr ? static_cast<long>(me->getUserLevel()) : 0L));
    setText(_myBattleLabel,
            std::to_string(CardTeamManager::instance()->getFightingCapacityWith(kAttackTeam)));
    setText(_myPaiMing, format("第%ld名", me != nullptr ? static_cast<long>(me->getRank()) : 0L));
}

void PvpMatchListBattle::buttonCallback(engine::Ref* sender, unsigned /*event*/) {
    switch (tagOf(sender)) {
        case kFightTag:
            if (!_isRob) {
                // Takes the id from the picked opponent rather than from _targetId, so the
                // challenge does not depend on the line-up reply having arrived.
                if (const Cmd::stPvpMatchData* opponent = currentOpponent()) {
                    send(pvp::checkPvpBattle(opponent->charId, false));
                }
                break;
            }
            // Rob checks run in order, and the first that applies ends the case: same guild opens
            // the warning, zero power opens a hint, and only then is the server asked.
            if (_sameGuild != 0) {
                GuiManager* gui = GuiManager::instance();
                Panel* warning = gui->getOrCreatePanel("SameArmyWarnning");
                if (warning != nullptr) {
                    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
                    warning->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
                    warning->setPosition(engine::Vec2(visible.width / 2, visible.height / 2));
                    gui->pushPanel(warning, false, nullptr);
                }
                break;
            }
            if (getRobData()->getPower() == 0) {
                const std::string& value = tbx::globalSettingSata(kPowerItemSetting).value();
                // Takes the text before the first colon: "12:3" gives item 12. Without a colon,
                // find returns npos and substr keeps the whole value.
                const uint32_t item = tbx::itemUnsigned(value.substr(0, value.find(':')));
                // A missing package counts as not having the item.
                const bool hasItem = getPackage() != nullptr && getPackage()->checkItemNum(item) > 0;
                RobHintLayer::showRobHintLayer(hasItem ? kRobNoPowerHasItem : kRobNoPowerNoItem, _targetId);
                break;
            }
            send(rob::checkRobCityBattle(_targetId, false));
            break;
        case kTeamTag: {
            ui::mainFrame().switchTo("OrgTeams", false);
            auto* teams = dynamic_cast<OrgTeams*>(GuiManager::instance()->getOrCreatePanel("OrgTeams"));
            // The cast gives null if the panel is missing or of another type, and the setup is
            // then skipped. Otherwise the line-up screen is told the current mode.
            if (teams != nullptr) {
                teams->setTeamAttackMode();
                teams->setIsRob(_isRob);
            }
            break;
        }
        case kBackTag:
            ui::mainFrame().goBack();
            break;
        default:
            break;
    }
}

void PvpMatchListBattle::heroHeaderWithIdx(int id, const std::string& /*text*/) {
    // The head supplies only the id; the player is _targetId, which each reply handler sets in the
    // same call that draws the heads.
    getRankData()->sendGetCardDetail(_targetId, 2, id);
}

HeroHeader* PvpMatchListBattle::getEnemyHead(int slot) const {
    // The slot is the line-up index, not the drawn place. Out of range gives null, as does a slot
    // whose head was never made.
    return slot >= 0 && slot < kHeads ? _enemyHeads[static_cast<size_t>(slot)] : nullptr;
}

HeroHeader* PvpMatchListBattle::getMyHead(int slot) const {
    return slot >= 0 && slot < kHeads ? _myHeads[static_cast<size_t>(slot)] : nullptr;
}
