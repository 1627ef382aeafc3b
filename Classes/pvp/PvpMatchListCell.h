#pragma once
// The rows of the arena's opponent list: one opponent of the last 2187
// (layout "PvpMatchListCell": name, fighting capacity, rank and the leader's
// head) and one battle report of the last 2202 (layout
// "PvpMatchListCellReport": the four heads, name, fighting capacity, time,
// the report's kind and the rank's trend). Both are refilled with their
// index each time the table shows them.
#include <array>
#include <string>

#include "CCBIPanel.h"
#include "PanelBinding.h"
#include "PvpMatchList.h"

namespace engine {
class LabelTTF;
class Sprite;
}  // namespace engine
class HeroHeader;

class PvpMatchListCell : public CCBIPanel {
    ZOV_PANEL(PvpMatchListCell, CCBIPanel)

  public:
    PvpMatchListCell();
    ~PvpMatchListCell() override;
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
    // A finger on the row goes to the list's table, which picks the opponent.
    bool ccTouchBegan(engine::Touch* /*touch*/) override { return false; }

    // Shows opponent i of the store (nothing before the first reply).
    using engine::Node::update;
    void update(int index);
    void setBtnTouched(bool pressed);
    // Only a real delegate is kept.
    void setDelegate(PvpMatchListCellDelegate* delegate);
    void buttonCallback(engine::Ref* sender, unsigned event);
    int getIndex() const { return _index; }
    HeroHeader* getHead() const { return _head; }
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    int _index = 0;
    HeroHeader* _head = nullptr;  // retained
    PvpMatchListCellDelegate* _delegate = nullptr;
    engine::LabelTTF* _playerName = nullptr;
    engine::LabelTTF* _fightPoint = nullptr;
    engine::LabelTTF* _playerRank = nullptr;
    engine::Sprite* _headSp = nullptr;
    engine::Sprite* _bgCell = nullptr;
    ui::PanelBinding _members;  // the bound nodes above, by name
};

class PvpMatchListCellReport : public CCBIPanel {
    ZOV_PANEL(PvpMatchListCellReport, CCBIPanel)

  public:
    static constexpr int kHeads = 4;

    PvpMatchListCellReport();
    ~PvpMatchListCellReport() override;
    void onEnter() override;
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    // A finger on the row goes to the list's table, which finds the head under it.
    bool ccTouchBegan(engine::Touch* /*touch*/) override { return false; }

    // Shows report i of the store (nothing when there is none).
    void initLayer(int index);
    // A touch at a point of the row's space: the details of the hero under it.
    void headerTouched(const engine::Vec2& point);
    int getIndex() const { return _index; }
    HeroHeader* getHead(int slot) const;
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    // Makes the heads missing so far at their places.
    void placeHeads();

    int _index = 0;
    std::array<HeroHeader*, kHeads> _heads{};  // retained
    std::array<engine::Sprite*, kHeads> _places{};
    engine::LabelTTF* _playerName = nullptr;
    engine::LabelTTF* _fightPoint = nullptr;
    engine::LabelTTF* _fightTime = nullptr;
    engine::LabelTTF* _rankNum = nullptr;
    engine::Sprite* _reportTypeSp = nullptr;
    engine::Sprite* _reportUpOrDown = nullptr;
    ui::PanelBinding _members;  // the bound nodes above, by name
};
