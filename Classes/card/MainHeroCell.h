#pragma once
// The hero home's row (`MainHeroList`, layout "HomeHeroList"): line-up 0's
// four positions, each a `MainHeroCell` (layout "HomeHeroCell") with the
// hero's quality frame, name, picture, level, stars and the can-wear mark,
// or the empty position (the fourth one locked until feature 27). Tapping a
// hero opens its details, an empty position the hero swap. Main thread.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "CCBIPanel.h"
#include "PanelBinding.h"

class AnimateNode;
namespace engine {
class Sprite;
}

class MainHeroCell : public CCBIPanel {
    ZOV_PANEL(MainHeroCell, CCBIPanel)

  public:
    enum Child {
        kQualityFrame = 1,
        kName = 2,
        kPicture = 3,
        kHeroHidden = 4,
        kLevel = 5,
        kHeroShown = 6,
        kStars = 7,
        kEmptyOnly = 8,
        kHeroOnly = 9
    };
    static constexpr int kStarSprites = 5;
    static constexpr int kLongNameFontSize = 32;
    static constexpr size_t kLongName = 4;  // more characters than this shrink the font
    static constexpr int kEmptyTeamZ = 999;

    MainHeroCell();
    ~MainHeroCell() override;

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    // The hero grid behind the row takes the tap and hands it to the row;
    // a cell claiming it would keep it from the grid.
    bool ccTouchBegan(engine::Touch*) override { return false; }
    void onEnter() override;

    void updateCell(uint64_t cardId, int team, int position);
    void executeHeroTouched();
    void equipStateAction(uint64_t cardId);
    // UTF-8 characters of a NUL-terminated text, never reading past its end.
    static size_t GetUtf8StrLen(const char* text);

    uint64_t getCardId() const { return _cardId; }
    int getPosition() const { return _position; }
    AnimateNode* getEmptyTeamNode() const { return _emptyTeam; }
    engine::Node* child(int tag) const;
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    uint64_t _cardId = 0;
    int _team = 0;
    int _position = 0;
    AnimateNode* _emptyTeam = nullptr;  // retained
    engine::Node* _left_node_ = nullptr;
    engine::Sprite* canDress1 = nullptr;
    engine::Sprite* bgSprite = nullptr;
    engine::Sprite* tooManyStar = nullptr;
    ui::PanelBinding _members;
};

class MainHeroList : public CCBIPanel {
    ZOV_PANEL(MainHeroList, CCBIPanel)

  public:
    static constexpr int kPositions = 4;
    static constexpr int kCellTag = 1;

    MainHeroList();
    ~MainHeroList() override;

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    // As its cells: the touch is the hero grid's.
    bool ccTouchBegan(engine::Touch*) override { return false; }
    void onCreate() override;

    void updateCell(int team);
    // The first cell whose area holds the point (in world space) runs its tap.
    void touchAtHeroList(const engine::Vec2& worldPoint);
    void runEnterAnimate();
    void runExitAnimate();
    MainHeroCell* cell(int position) const;

  private:
    int _team = 0;
    std::array<engine::Node*, kPositions> _nodes{};
    ui::PanelBinding _members;
};
