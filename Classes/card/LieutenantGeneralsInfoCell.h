#pragma once
// One bond of the bond details (layout "LieutenantGeneralsInfoCell"): its
// name with the bonus now and at most, the active mark and up to five heads
// (`LieHeroHeader`) in ascending base-id order; pressing a head shows its
// hero's name in "nameLabel", pressing between heads clears it. Main thread.
#include <array>
#include <string>

#include "CCBIPanel.h"
#include "PanelBinding.h"
#include "RelationData.h"
#include "engine/core/Geometry.h"

class LieHeroHeader;

class LieutenantGeneralsInfoCell : public CCBIPanel {
    ZOV_PANEL(LieutenantGeneralsInfoCell, CCBIPanel)

  public:
    static constexpr size_t kHeads = 5;

    LieutenantGeneralsInfoCell();
    ~LieutenantGeneralsInfoCell() override;

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    // Makes the five heads once, one centred in each place sprite.
    void onCreate() override;
    void refreshView() override {}
    // Shows the pressed head's name; never claims the touch.
    bool ccTouchBegan(engine::Touch* touch) override;

    void updateCell(const RelationDetailInfo& detail);
    void setNameLabelShow(bool shown);
    void setGenerName(const std::string& name) { _name = name; }
    const std::string& getGenerName() const { return _name; }
    // The lowest head whose place (2 wider and higher, centred on the place's
    // position) holds the point of the cell's space, or -1.
    int rectsContainsPoint(const engine::Vec2& point) const;
    // The press at a point of the cell's space.
    void pressAt(const engine::Vec2& point);

    LieHeroHeader* getHead(size_t i) const { return i < kHeads ? _heads[i] : nullptr; }
    size_t getShownHeads() const { return _shownHeads; }
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    engine::Node* _unselected = nullptr;
    std::array<engine::Node*, kHeads> _places{};
    engine::Node* _selected = nullptr;
    engine::Node* _nameLabel = nullptr;
    engine::Node* _bondLabel = nullptr;
    engine::Node* _activeMark = nullptr;
    ui::PanelBinding _members;

    std::array<LieHeroHeader*, kHeads> _heads{};  // retained, children of the places
    std::array<engine::Rect, kHeads> _rects{};
    size_t _shownHeads = 0;
    std::string _name;
};
