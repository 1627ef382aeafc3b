#pragma once
// One cell of a treasure strip ("AnDuChenCangIcon"): the treasure's head,
// how many can be combined now or how many fragment kinds are missing, and
// the selection frame. A touch from the robbing strip opens the combine
// panel, which then shows the cell's treasure.
#include <cstdint>
#include <string>

#include "CCBIPanel.h"
#include "PanelBinding.h"
#include "TreasureListLayer.h"

class HeroHeader;
struct TreasureInfo;

class RobTreasureCell : public CCBIPanel, public TreasureStripCell {
    ZOV_PANEL(RobTreasureCell, CCBIPanel)

  public:
    static constexpr int kHeadTag = 1;

    RobTreasureCell();
    ~RobTreasureCell() override;
    // The treasure head in "itemNode", untouchable.
    void onCreate() override;
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;

    void setIsInRob(bool inRob) override { _inRob = inRob; }
    // With a treasure: its head, counts and the selection; without one only
    // the selection is redrawn.
    void updateCell(const TreasureInfo* info);
    void updateCell(uint32_t treasureId);
    void updateCellByIndex(int index, int type) override;
    void setSelect(bool selected) override;
    void executeTouchEvent() override;

    bool getIsInRob() const { return _inRob; }
    bool isSelected() const { return _selected; }
    uint32_t getTreasureId() const { return _treasureId; }
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }
    HeroHeader* getHead() const;

  private:
    bool _inRob = false;
    bool _selected = false;
    uint32_t _treasureId = 0;
    engine::Node* _numLabel = nullptr;      // retained
    engine::Node* _countLabel = nullptr;    // retained
    engine::Node* _numBkg = nullptr;        // retained
    engine::Node* _itemNode = nullptr;      // retained
    engine::Node* _selectSprite = nullptr;  // retained
    ui::PanelBinding _members;
};
