#pragma once
// The popup of a ranked player's two arena line-ups (layout "PvpRankInfo"):
// the attack line-up in "atkBkgNode" and the defence line-up in "defBkgNode"
// (child tags 1 to 4 the hero slots, each holding its head under tag 1, and
// tag 5 the line-up's fighting capacity), the name and the rank. It shows
// either another player's line-ups as 2195 brings them or the player's own
// from the local line-ups; a touched head asks for that hero's details, or,
// on the own line-ups, opens the hero panel. Modal while on screen.
#include <cstdint>
#include <string>

#include "CCBIPanel.h"
#include "HeroHeader.h"
#include "PanelBinding.h"
#include "PvpCmds.h"

namespace engine {
class LabelBMFont;
class LabelTTF;
class Sprite;
}  // namespace engine
class PvpRankInfo;

// Hears the heads of one line-up of the popup.
class PvpRankInfoDelegate : public HeroHeaderDelegate {
  public:
    PvpRankInfoDelegate(PvpRankInfo* owner, bool attack) : _owner(owner), _attack(attack) {}
    void heroHeaderWithIdx(int baseId, const std::string& text) override;
    void heroHeaderWithCardID(uint64_t cardId) override;
    bool isAttack() const { return _attack; }

  private:
    PvpRankInfo* _owner;  // owns this delegate
    bool _attack;
};

class PvpRankInfo : public CCBIPanel {
    ZOV_PANEL(PvpRankInfo, CCBIPanel)

  public:
    static constexpr int kSlots = 4;
    static constexpr int kHeadTag = 1;
    static constexpr int kFightTag = 5;

    PvpRankInfo();
    ~PvpRankInfo() override;
    // Makes the two delegates and the heads of both line-ups.
    void onCreate() override;
    // Modal while on screen.
    void onEnter() override;
    void onExit() override;
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;

    // Asks for a ranked player's line-ups (2194).
    static void showPvpRankInfo(uint64_t charId);
    // The popup, got or made by class name; when it has no parent and the
    // board is open it is added to the board, centred in it.
    static PvpRankInfo* placeOnBoard();

    // Another player's line-ups from a 2195.
    void updateRankInfo(const Cmd::stRetPvpTeamInfo& teams);
    // The player's own line-ups (0 attack, 1 defence) with the own rank.
    void updateSelfInfo(int rank);
    // A head's base id: only on another player's line-ups, the hero's details
    // (type 1 attack, 2 defence).
    void teamCellCallBack(int baseId, bool attack);
    // A head's card id: only on the own line-ups, the hero panel.
    void teamCellCallBack(uint64_t cardId, bool attack);
    void buttonCallback(engine::Ref* sender, unsigned event);

    bool isSelf() const { return _self; }
    uint64_t getCharId() const { return _charId; }
    // The head of slot 1-4 of a line-up, or null.
    HeroHeader* getHead(bool attack, int slot) const;
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    void prepareTeam(engine::Node* team, PvpRankInfoDelegate* delegate);
    void fillTeam(engine::Node* team, const Cmd::PvpTeamData& data);
    void fillOwnTeam(engine::Node* team, int index);
    void showName(const std::string& name);
    void showRank(uint32_t rank);

    uint64_t _charId = 0;
    bool _self = false;
    PvpRankInfoDelegate* _attackDelegate = nullptr;   // owned
    PvpRankInfoDelegate* _defenceDelegate = nullptr;  // owned
    engine::Node* _atkBkgNode = nullptr;
    engine::Node* _defBkgNode = nullptr;
    engine::LabelTTF* _userName = nullptr;
    engine::LabelBMFont* _rankNum = nullptr;
    engine::Sprite* _rankIcon = nullptr;
    ui::PanelBinding _members;  // the bound nodes above, by name
};
