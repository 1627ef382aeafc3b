#pragma once
// One line-up of another player (layout "ViewHero"), read-only, inside the
// profile: up to four hero cells (`ViewHeroCell`), and for the chosen hero
// its name, level, fighting power, equipment grade, aptitude, skill, card
// art and stars, the heads of its treasures and new equipment, and while the
// attribute button is held the attribute popup (`ViewHeroInfo`). Every
// number comes from the server's records; only suit pieces are counted
// here. From it open the line-up's assistant generals, a treasure's details
// and a piece's tips. Main thread.
#include <array>
#include <string>
#include <vector>

#include "CCBIPanel.h"
#include "HeroHeader.h"
#include "PanelBinding.h"
#include "card.pb.h"
#include "massive.pb.h"
#include "message.pb.h"

class ViewHeroCell;
class ViewHeroInfo;

class ViewHero : public CCBIPanel, public HeroHeaderDelegate {
    ZOV_PANEL(ViewHero, CCBIPanel)

  public:
    static constexpr int kCells = 4;
    static constexpr int kTreasures = 3;
    static constexpr int kPieces = 4;
    static constexpr int kStars = 5;
    static constexpr int kAssistantsTag = 1;
    static constexpr int kAssistantsZ = 3;
    static constexpr int kInfoZ = 2;

    ViewHero();
    ~ViewHero() override;

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
    void onCreate() override;

    // The line-up, its team record and the base id of the hero to choose
    // (the chosen one stays when no card has it).
    void updateLayer(const massive::UserTeamData& team, const card::SingleTeamInfo& teamInfo,
                     uint32_t baseId);
    // Shows the chosen hero; nothing when it is past the cards.
    void refreshCardInfo();

    // Tag 1: the line-up's assistant generals and bonds, read-only.
    void buttonCallback(engine::Ref* sender, unsigned event);
    // A hero cell's button (tag = cell 0 to 3).
    void headerBtnCallback(engine::Ref* sender, unsigned event);
    void chooseCell(int index);
    // A new-equipment head's button (tag = position 0 to 3).
    void newEquipBtnCallback(engine::Ref* sender, unsigned event);
    void pressPiece(int position);
    // The attribute button: shown while held.
    void infoBtnCallback(engine::Ref* sender, unsigned event);
    // A treasure head touched: that treasure's details as a pop-up.
    void heroHeaderWithIdx(int id, const std::string& text) override;

    // The tips of the piece at a position among the objects, with the count of
    // the other pieces of its suit, which it answers; nothing (-1) when none
    // is there.
    int showNewEquipTips(const std::vector<msg::t_Object>& objects, int position);
    // The skill text of a hero: "无技能" when its first `updateSkill` entry
    // names no skill, or the skill has no name.
    static std::string skillText(uint32_t heroId);

    int getChosen() const { return _chosen; }
    ViewHeroCell* getCell(int k) const {
        return k >= 0 && k < kCells ? _cells[static_cast<size_t>(k)] : nullptr;
    }
    HeroHeader* getTreasureHead(int k) const {
        return k >= 0 && k < kTreasures ? _treasureHeads[static_cast<size_t>(k)] : nullptr;
    }
    HeroHeader* getPieceHead(int k) const {
        return k >= 0 && k < kPieces ? _pieceHeads[static_cast<size_t>(k)] : nullptr;
    }
    ViewHeroInfo* getInfoPopup() const { return _info; }
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    const massive::UserCardData* chosenCard() const;

    engine::Node* _nameLabel = nullptr;
    engine::Node* _levelLabel = nullptr;
    engine::Node* _fightPointLabel = nullptr;
    engine::Node* _equipLevelLabel = nullptr;
    engine::Node* _ziZhiLabel = nullptr;
    engine::Node* _heroCardSp = nullptr;
    std::array<engine::Node*, kPieces> _piecePlaces{};
    std::array<engine::Node*, kCells> _cellPlaces{};
    std::array<engine::Node*, kStars> _starSp{};
    engine::Node* _skillLabel = nullptr;
    std::array<engine::Node*, kTreasures> _treasurePlaces{};
    engine::Node* _heroInfoLayer = nullptr;
    engine::Node* _tooManyStar = nullptr;
    ui::PanelBinding _members;

    std::array<ViewHeroCell*, kCells> _cells{};            // retained once made
    std::array<HeroHeader*, kTreasures> _treasureHeads{};  // retained once made
    std::array<HeroHeader*, kPieces> _pieceHeads{};        // retained once made
    ViewHeroInfo* _info = nullptr;                         // retained once made
    massive::UserTeamData _team;
    card::SingleTeamInfo _teamInfo;
    int _chosen = 0;
};
