#pragma once
// The screen before a fight against one chosen player (layout
// "PvpMatchListBattle"): the opponent's name, level, rank, fighting capacity
// and line-up heads, the player's own, and the buttons to fight, to edit the
// line-up and to go back. Arena mode shows the opponent picked in the
// opponent list and asks the server whether the challenge may start; rob mode
// shows the city-robbing target and asks whether the rob may start. Each
// refresh decides the mode from the robbing data alone: a rob target set
// means rob mode.
#include <array>
#include <cstdint>
#include <string>

#include "CCBIPanel.h"
#include "FrameNeeds.h"
#include "HeroHeader.h"
#include "PanelBinding.h"
#include "PvpCmds.h"
#include "RobCmds.h"
#include "Signal.h"

namespace engine {
class LabelTTF;
class Sprite;
}  // namespace engine

class PvpMatchListBattle : public CCBIPanel, public ui::FrameNeedsOwner, public HeroHeaderDelegate {
    ZOV_PANEL(PvpMatchListBattle, CCBIPanel)

  public:
    // What it needs of the main frame while it is open.
    ui::FrameNeeds frameNeeds() const override { return ui::FrameNeeds::wholeScreen(); }

  public:
    static constexpr int kHeads = 4;
    // Tags of "buttonCallback".
    static constexpr int kFightTag = 1;
    static constexpr int kTeamTag = 2;
    static constexpr int kBackTag = 8;
    // The robbing power item: the first field of this global setting's value.
    static constexpr unsigned kPowerItemSetting = 1007;

    PvpMatchListBattle();
    ~PvpMatchListBattle() override;
    void onCreate() override;
    void onEnter() override;
    void onExit() override;
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;

    bool getIsRob() const { return _isRob; }
    void setIsRob(bool rob) { _isRob = rob; }
    uint64_t getTargetId() const { return _targetId; }

    // Decides the mode, asks for the shown player and redraws the own side.
    void refreshView() override;
    // Arena mode: 2188 for the opponent picked, when the store has opponents.
    void requestEmemyInfo();
    // Rob mode: 2226 for the target.
    void requestRobInfo(uint64_t id);
    // The opponent's side from a 2189.
    virtual void enemyTeamInfo(const Cmd::stRetMatchPlayerInfo& info);
    // The rob target's side from a 2227: name, level, line-up and the power left.
    virtual void updateRobEnemy(const Cmd::stRetRobCityPlayer& enemy);
    void enemyTeamShow(const Cmd::PvpTeamData& team);
    void myTeamShow();
    void myTeamInfo();
    void buttonCallback(engine::Ref* sender, unsigned event);
    // An opponent head was touched: its hero's details.
    void heroHeaderWithIdx(int id, const std::string& text) override;

    HeroHeader* getEnemyHead(int slot) const;
    HeroHeader* getMyHead(int slot) const;
    // The node bound under that layout name, or null.
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    void showModeNodes();

    bool _isRob = false;
    uint8_t _sameGuild = 0;
    uint64_t _targetId = 0;
    std::array<HeroHeader*, kHeads> _enemyHeads{};  // retained
    std::array<HeroHeader*, kHeads> _myHeads{};     // retained
    engine::LabelTTF* _enemyLabel = nullptr;
    engine::LabelTTF* _enemyLevelLabel = nullptr;
    engine::LabelTTF* _enemyBattleLabel = nullptr;
    engine::LabelTTF* _enemyPaiMing = nullptr;
    engine::LabelTTF* _myLabel = nullptr;
    engine::LabelTTF* _myLevelLabel = nullptr;
    engine::LabelTTF* _myBattleLabel = nullptr;
    engine::LabelTTF* _myPaiMing = nullptr;
    engine::LabelTTF* _sameArmy = nullptr;
    std::array<engine::Sprite*, kHeads> _enemyPlaces{};
    std::array<engine::Sprite*, kHeads> _myPlaces{};
    engine::Node* _robTipNode = nullptr;
    engine::Node* _pvpRankNode = nullptr;
    engine::LabelTTF* _tiliNumLabel = nullptr;
    engine::LabelTTF* _fightBtnLabel = nullptr;
    ui::PanelBinding _members;      // the bound nodes above, by name
    Zov::Connection _robTarget;     // the rob target's arrival, while on stage
    Zov::Connection _opponentTeam;  // the arena opponent's line-up, while on stage
};
