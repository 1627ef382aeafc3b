/*
 * Runs the arena home screen: it asks the server for the rank, draws it when the answer arrives
 * and routes the buttons to the other arena panels. onEnter connects to the rank signal before
 * refreshView sends the request, and the rank comes back through that signal into setMyRank, not
 * as a return value. setMyRank needs the ranges that initGroupListData copies from the group
 * table, so refreshView fills them first. The line-up heads do not wait for the answer:
 * loadTeamInfo reads them from the card managers. Leaving the screen cuts the signal.
 */
#include "PvpMain.h"

#include <cstdlib>
#include <vector>

#include "CardPanels.h"
#include "CardTeamManager.h"
#include "CmdHandler.h"
#include "GameDataListener.h"
#include "HeroHeader.h"
#include "ItemScreens.h"
#include "MainFrame.h"
#include "MainServices.h"
#include "MonsterCard.h"
#include "MonsterCardManager.h"
#include "PvpCmds.h"
#include "PvpMatchManager.h"
#include "PvpRandLayer.h"
#include "PvpRewardList.h"
#include "ShowFrame.h"
#include "TableCatalogue.h"
#include "TableLists.h"
#include "TaskManager.h"
#include "TaskPanels.h"
#include "ZovGuiManager.h"
#include "card.pb.h"
#include "engine/labels/LabelTTF.h"
#include "engine/sprites/Sprite.h"
#include "engine/ui/ControlButton.h"
#include "gamedata.h"
#include "newmassive.pb.h"
#include "pkgroup_reward.pb.h"

namespace {

constexpr int kEnterScript = 55;
// An index into the team list, not a count: the list needs at least two teams for it to exist.
constexpr int kDefenceTeam = 1;
constexpr int kShopEnterType = 1;
constexpr int kShopEnterPanelType = 2;
constexpr int kShopTab = 4;

int tagOf(engine::Ref* sender) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    // Zero matches none of the button tags, so a press from something that is no node does
    // nothing.
    return node != nullptr ? node->getTag() : 0;
}

// A decimal field of a range text; false when it is no number.
bool readNumber(const std::string& text, long& out) {
    if (text.empty()) {
        return false;
    }
    char* end = nullptr;
    out = std::strtol(text.c_str(), &end, 10);
    // Only the start has to be a number: "12x" gives 12, while "x12" consumes nothing and is
    // refused.
    return end != text.c_str();
}

// The first row of the group table with that group id (the row the ranges
// took it from); the id is a column of its own, not the row's key.
const pb::pkgroup_reward_group_reward* groupRow(uint32_t id) {
    for (const pb::pkgroup_reward_group_reward& row : tbx::pkgroup_reward().datas()) {
        if (row.id() == id) {
            return &row;
        }
    }
    return nullptr;
}

const char* medalOf(int rank) {
    switch (rank) {
        case 1:
            return "jjcRank_guanjun.png";
        case 2:
            return "jjcRank_yanjun.png";
        case 3:
            return "jjcRank_jijun.png";
        default:
            return "jjcRank_di4ming.png";
    }
}

}  // namespace

PvpMain::PvpMain()
    : _members{"pvpmain",
               {ZOV_MEMBER("daoju1", _placeholders[0]), ZOV_MEMBER("daoju2", _placeholders[1]),
                ZOV_MEMBER("daoju3", _placeholders[2]), ZOV_MEMBER("daoju4", _placeholders[3]),
                ZOV_MEMBER("myRankLabel", _myRankLabel), ZOV_MEMBER("groupNameLabel", _groupNameLabel),
                ZOV_MEMBER("startBattleBtn", _startBattleBtn), ZOV_MEMBER("randNumSprite1", _rankSprite),
                ZOV_MEMBER("randNumSprite2", _groupSprite), ZOV_MEMBER("m_pRankNumLabel", _rankNumLabel)}} {}

PvpMain::~PvpMain() {
    // Each head was retained when it was stored, so it is released here; slots never drawn are
    // still null.
    for (HeroHeader*& head : _heads) {
        ui::releaseRetained(head);
    }
}

bool PvpMain::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                        engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler PvpMain::onResolveCCBCCControlSelector(engine::Ref* target,
                                                              const std::string& selectorName) {
    if (target == this && selectorName == "buttonCallback") {
        return engine::controlHandler(this, &PvpMain::buttonCallback);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

void PvpMain::onEnter() {
    CCBIPanel::onEnter();
    _rankChanged = PvpMatchManager::signals().rankChanged.connect([this](int rank) { setMyRank(rank); });
    gameDataListener().runScriptEvent(kEnterScript);
    gamedata* game = gamedata::instance();
    // Flags are numbered from 1 and the array from 0, so flag 3 is read at index 2.
    if (game->getFunEffectState()[kNewFlag - 1] != kNewFlagSeen) {
        newmassive::CompetitionNew seen;
        seen.set_competition(2);
        CmdHandler::instance()->send_protomsg(seen);
        // The local state is updated too, so the next onEnter finds the mark seen and sends
        // nothing.
        game->updateFunEffectState(kNewFlag, kNewFlagSeen);
    }
    ui::mainFrame().refreshBadges();
    refreshView();
}

void PvpMain::onExit() {
    _rankChanged.disconnect();
    // Leaving forgets the task the panel was opened from.
    _enterType = 0;
    CCBIPanel::onExit();
}

void PvpMain::refreshView() {
    // The ranges must be ready before a rank arrives, or setMyRank finds no group to show.
    initGroupListData();
    const std::vector<uint8_t> request = pvp::reqPvpInfo();
    CmdHandler::instance()->sendcmd(request.data(), static_cast<int>(request.size()));
    loadTeamInfo();
}

void PvpMain::initGroupListData() {
    _groups.clear();
    for (const pb::pkgroup_reward_group_reward& row : tbx::pkgroup_reward().datas()) {
        groupListInfo(row);
    }
}

void PvpMain::groupListInfo(const pb::pkgroup_reward_group_reward& row) {
    // emplace keeps the first row when an id repeats, which is also the row groupRow returns.
    _groups.emplace(row.id(), row.rank());
}

void PvpMain::setMyRank(int rank) {
    const std::string number = std::to_string(rank);
    if (_myRankLabel != nullptr) {
        _myRankLabel->setString(number);
    }
    if (_rankNumLabel != nullptr) {
        _rankNumLabel->setString(number);
        // One above the medal's 2, so the number is not covered by it where both share a parent.
        _rankNumLabel->setZOrder(3);
    }
    ui::showFrame(_rankSprite, medalOf(rank));
    if (_rankSprite != nullptr) {
        _rankSprite->setZOrder(2);
    }
    if (_rankNumLabel != nullptr) {
        // The medals for 1 to 3 already tell the place, so the number shows only from 4 on.
        _rankNumLabel->setVisible(rank > 3);
        // Longer numbers get smaller type. Later tests overwrite earlier ones, so the narrowest
        // range wins: rank 50 ends at size 55, 500 at 50, 5000 at 40, and 12000 stays at 35.
        float size = 35.0f;
        if (rank <= 9999) {
            size = 40.0f;
        }
        if (rank < 1000) {
            size = 50.0f;
        }
        if (rank <= 99) {
            size = 55.0f;
        }
        _rankNumLabel->setFontSize(size);
    }
    for (const auto& [id, range] : _groups) {
        // A range reads "lowest,highest" with both ends included: "11,50" takes in ranks 11 and
        // 50. Text without two numbers is skipped. The loop does not stop at a match, so where
        // ranges overlap the highest group id is drawn last and stays.
        const std::vector<std::string> parts = tbx::listItems(range, ",");
        long lowest = 0;
        long highest = 0;
        if (parts.size() < 2 || !readNumber(parts[0], lowest) || !readNumber(parts[1], highest)) {
            continue;
        }
        if (lowest <= rank && rank <= highest) {
            const pb::pkgroup_reward_group_reward* row = groupRow(id);
            if (row == nullptr) {
                continue;
            }
            if (_groupNameLabel != nullptr) {
                _groupNameLabel->setString(row->group_name());
            }
            ui::showFrame(_groupSprite, row->group_art_home());
        }
    }
}

void PvpMain::loadTeamInfo() {
    const card::TeamInfo* teams = CardTeamManager::instance()->getCardTeams();
    if (teams == nullptr || teams->data_size() <= kDefenceTeam) {
        return;
    }
    const card::SingleTeamInfo& team = teams->data(kDefenceTeam);
    int drawn = 0;
    // i is the line-up slot, drawn the next free place on screen. On a first draw, card ids 0, 71,
    // 0, 72 fill heads 1 and 3 but stand at placeholders 0 and 1, so the row has no gaps. drawn
    // never exceeds i, which keeps it inside the placeholder array.
    for (int i = 0; i < kHeads && i < team.card_id_size(); ++i) {
        const uint64_t cardId = team.card_id(i);
        if (cardId == 0) {
            continue;
        }
        MonsterCard* card = MonsterCardManager::instance()->getCardById(cardId);
        if (card == nullptr) {
            continue;
        }
        // A head is created once per slot and kept; later refreshes only load the current card
        // into it.
        if (_heads[i] == nullptr) {
            engine::Sprite* place = _placeholders[drawn];
            HeroHeader* head = ZovGuiManager::createPanelOnly<HeroHeader>();
            if (head != nullptr && place != nullptr && place->getParent() != nullptr) {
                head->setPosition(place->getPosition());
                place->getParent()->addChild(head);
                ui::setRetained(_heads[i], head);
            }
        }
        if (_heads[i] != nullptr) {
            _heads[i]->loadHeadWithBaseId(card->getBaseId(), i, true);
        }
        ++drawn;
    }
}

HeroHeader* PvpMain::getHead(int slot) const {
    return slot >= 0 && slot < kHeads ? _heads[static_cast<size_t>(slot)] : nullptr;
}

void PvpMain::switchToMatch() {
    ui::mainFrame().switchTo("PvpMatchList", true);
}

void PvpMain::switchToRank() {
    ui::mainFrame().switchTo("PvpRandLayer", true);
    // Asked for after the switch, which brings the board up; the result is still checked for null.
    if (PvpRandLayer* board = ZovGuiManager::getPanel<PvpRandLayer>()) {
        board->updateRank();
    }
}

void PvpMain::changeTeamsAction() {
    ui::mainFrame().switchTo("OrgTeams", false);
    auto* teams = dynamic_cast<OrgTeams*>(ZovGuiManager::registry()->getOrCreatePanel("OrgTeams"));
    if (teams != nullptr) {
        teams->setTeamDataWithIdx(kDefenceTeam);
    }
}

void PvpMain::buttonCallback(engine::Ref* sender, unsigned /*event*/) {
    ui::MainFrame& frame = ui::mainFrame();
    switch (tagOf(sender)) {
        case kBackTag:
            if (!frame.present()) {
                break;
            }
            // Zero means the panel was not opened from a task; otherwise back returns to the task
            // panel.
            if (_enterType == 0) {
                frame.switchToPVE2();
                break;
            }
            frame.switchTo("TaskPanel", false);
            frame.showFramed();
            if (TaskPanel* tasks = ZovGuiManager::getPanel<TaskPanel>()) {
                // Panel types count from 1 and tabs from 0: type 2 clicks tab 1.
                tasks->click(TaskManager::instance()->getPanelType() - 1);
            }
            break;
        case kRankTag:
            switchToRank();
            break;
        case kRewardTag:
            frame.switchTo("PvpRewardList", false);
            // The rewards open on the group tab.
            if (PvpRewardList* rewards = ZovGuiManager::getPanel<PvpRewardList>()) {
                rewards->click(PvpRewardList::kGroupTab);
            }
            break;
        case kShopTag:
            frame.switchTo("NewPvpShopPanel", false);
            // Through the main screen's item screens: the shop's panels link this library.
            mainscreen::itemScreens().pvpShopEnter(kShopEnterType, kShopEnterPanelType, kShopTab, true);
            break;
        case kMatchTag:
            switchToMatch();
            break;
        case kTeamTag:
            changeTeamsAction();
            break;
        default:
            break;
    }
}
