#pragma once
// The other-player card (layout "ChatPerson"): the player's name, level,
// guild, guild rank, arena rank, fighting capacity and up to four heroes of
// the line-up, packed into the first head places. Opened from a chat name or
// a guild member (the 2209 answer, through the shell) with the private
// message, blacklist and profile buttons, or view-only from the friend list
// (its index and type 1) or while the friends screen is open. A touched head
// asks for that hero's details; on a friend card it opens the friend's
// stored profile. Modal while on screen.
#include <array>
#include <cstdint>
#include <string>

#include "CCBIPanel.h"
#include "HeroHeader.h"
#include "PanelBinding.h"
#include "PvpCmds.h"
#include "massive.pb.h"

namespace engine {
class ControlButton;
class LabelBMFont;
class LabelTTF;
}  // namespace engine

class TalkerInfo : public CCBIPanel, public HeroHeaderDelegate {
    ZOV_PANEL(TalkerInfo, CCBIPanel)

  public:
    static constexpr int kFriendType = 1;
    static constexpr int kHeads = 4;
    static constexpr int kBlockedCode = 21003;
    static constexpr const char* kNoRank = "暂无排名";
    static constexpr const char* kNoGuild = "暂无军团";

    // Another player's card as the observe answer (2209) brings it.
    struct Observed {
        uint64_t charId = 0;
        std::string name;
        uint32_t unionRank = 0;
        uint32_t pkRank = 0;
        uint32_t level = 0;
        std::string unionName;
        Cmd::PvpTeamData team{};
    };

    TalkerInfo();
    ~TalkerInfo() override;
    void onEnter() override;
    void onExit() override;
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;

    virtual void setIndex(int index) { _index = index; }
    int getIndex() const { return _index; }
    virtual void setType(int type) { _type = type; }
    int getType() const { return _type; }
    virtual void setThisId(uint64_t id) { _thisId = id; }
    uint64_t getThisId() const { return _thisId; }
    virtual void setHeroName(const std::string& name) { _heroName = name; }
    const std::string& getHeroName() const { return _heroName; }

    // The observe answer; view-only hides the three buttons and their labels,
    // else the private message and blacklist buttons work for other players only.
    virtual void updateDataBaseInfo(const Observed& card, bool viewOnly);
    // A friend's stored record, view-only.
    virtual void updateDataBaseInfo(const massive::RetOtherUserInfo& info);
    const massive::RetOtherUserInfo& getInfo() const { return _info; }
    // The heads of the filled slots, packed into the first places in slot order.
    void enemyTeamShow(const Cmd::PvpTeamData& team);

    void clickPM(engine::Ref* sender, unsigned event);
    void clickShield(engine::Ref* sender, unsigned event);
    void clickClose(engine::Ref* sender, unsigned event);
    void clickDetail(engine::Ref* sender, unsigned event);
    // A touched head: the hero's details, or a friend's profile.
    void heroHeaderWithIdx(int baseId, const std::string& text) override;

    // The head of line-up slot 0-3, or null.
    HeroHeader* getHead(int slot) const;
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  protected:
    int _index = -1;
    int _type = 0;
    massive::RetOtherUserInfo _info;

  private:
    void showButtons(bool shown);
    void setLabel(engine::LabelTTF* label, const std::string& text);

    uint64_t _thisId = 0;
    std::string _heroName;
    std::array<HeroHeader*, kHeads> _heads{};  // retained
    std::array<engine::Node*, kHeads> _places{};
    engine::LabelTTF* _name = nullptr;
    engine::LabelTTF* _unionName = nullptr;
    engine::LabelTTF* _unionRank = nullptr;
    engine::LabelTTF* _pkRank = nullptr;
    engine::LabelTTF* _level = nullptr;
    engine::LabelBMFont* _fight = nullptr;
    engine::ControlButton* _pmBtn = nullptr;
    engine::ControlButton* _shieldBtn = nullptr;
    engine::ControlButton* _infoBtn = nullptr;
    engine::LabelTTF* _pmLabel = nullptr;
    engine::LabelTTF* _shielLabel = nullptr;
    engine::LabelTTF* _infoLabel = nullptr;
    ui::PanelBinding _members;  // the bound nodes above, by name
};
