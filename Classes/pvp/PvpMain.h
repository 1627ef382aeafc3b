#pragma once
// The arena home panel (layout "PvpMain"), a feature panel of the main frame:
// the player's arena rank with a medal for the first three places, the group
// the rank falls into with its emblem, the heads of the defence line-up, and
// the ways to the opponent list, the rank board, the rewards, the shop and
// the line-up editor. Every refresh asks the server for the rank; while on
// screen it shows each new rank the opponent store announces.
#include <array>
#include <map>
#include <string>

#include "CCBIPanel.h"
#include "FrameNeeds.h"
#include "PanelBinding.h"
#include "Signal.h"

namespace engine {
class ControlButton;
class LabelTTF;
class Sprite;
}  // namespace engine
namespace pb {
class pkgroup_reward_group_reward;
}
class HeroHeader;

class PvpMain : public CCBIPanel, public ui::FrameNeedsOwner {
    ZOV_PANEL(PvpMain, CCBIPanel)

  public:
    // What it needs of the main frame while it is open.
    ui::FrameNeeds frameNeeds() const override { return ui::FrameNeeds::framed(); }

  public:
    static constexpr int kHeads = 4;
    // The main frame's feature-effect flag of the arena's new mark.
    static constexpr int kNewFlag = 3;
    static constexpr uint32_t kNewFlagSeen = 2;
    // Tags of "buttonCallback".
    static constexpr int kBackTag = 1;
    static constexpr int kRankTag = 2;
    static constexpr int kRewardTag = 3;
    static constexpr int kShopTag = 4;
    static constexpr int kMatchTag = 5;
    static constexpr int kTeamTag = 6;

    PvpMain();
    ~PvpMain() override;
    void onEnter() override;
    void onExit() override;
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;

    // Non-zero when opened from a task: the task panel's tab kind.
    int getEnterType() const { return _enterType; }
    void setEnterType(int type) { _enterType = type; }

    // The group ranges again, the rank request (2184) and the line-up heads.
    void refreshView() override;
    // Shows a rank: the number, the medal and the group.
    virtual void setMyRank(int rank);
    void initGroupListData();
    void groupListInfo(const pb::pkgroup_reward_group_reward& row);
    void loadTeamInfo();
    void switchToMatch();
    void switchToRank();
    void changeTeamsAction();
    void buttonCallback(engine::Ref* sender, unsigned event);

    // The head of a line-up slot, or null before it is drawn.
    HeroHeader* getHead(int slot) const;
    // The node bound under that layout name, or null.
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    int _enterType = 0;
    std::array<HeroHeader*, kHeads> _heads{};  // retained
    std::map<uint32_t, std::string> _groups;   // group id -> its rank range text
    std::array<engine::Sprite*, kHeads> _placeholders{};
    engine::LabelTTF* _myRankLabel = nullptr;
    engine::LabelTTF* _groupNameLabel = nullptr;
    engine::ControlButton* _startBattleBtn = nullptr;
    engine::Sprite* _rankSprite = nullptr;
    engine::Sprite* _groupSprite = nullptr;
    engine::LabelTTF* _rankNumLabel = nullptr;
    ui::PanelBinding _members;  // the bound nodes above, by name
    Zov::Connection _rankChanged;
};
