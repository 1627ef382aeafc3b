#pragma once
// The reward grid popup ("BagGet"): the items given to it, four to a row and
// never fewer than three rows, each an item header whose touch opens the item
// information. Its confirm acts by how it was opened: with the task panel
// open it claims the task it shows (and waits for the reply, which closes
// it), as the timed gift's popup (type 100) it collects the gift step, and
// otherwise it only closes.
#include <cstdint>
#include <string>
#include <vector>

#include "CCBIPanel.h"
#include "CCGridView.h"
#include "PanelBinding.h"

namespace engine {
class Layer;
class LabelTTF;
}  // namespace engine

class GetItemPanel : public CCBIPanel, public CCGridViewDataSource, public CCGridViewDelegate {
    ZOV_PANEL(GetItemPanel, CCBIPanel)

  public:
    static constexpr int kColumns = 4;
    static constexpr int kLeastRows = 3;
    static constexpr int kHeaderTag = 998;
    static constexpr int kGridZOrder = 10;
    static constexpr uint64_t kTimedGiftType = 100;

    GetItemPanel();
    ~GetItemPanel() override;

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    // "buttonCallback" (nothing), "clickClose" and "clickSure".
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
    void onCreate() override;
    void onEnter() override;
    void onExit() override;
    // Entering: every touch kept, the login label hidden.
    void refreshView() override;

    // The items to show, one count per id, in order; the grid redraws.
    void updatePanleView(const std::vector<uint32_t>& ids, const std::vector<uint32_t>& counts);

    void gridCellTouched(CCGridView* grid, CCGridViewCell* cell) override;
    engine::Size cellSizeForGrid(CCGridView* grid) override;
    void gridCellAtIndex(CCGridView* grid, CCGridViewCell* cell, unsigned idx) override;
    unsigned numberOfCellsInGird(CCGridView* grid) override;
    void cellsInGirdColumnRow(unsigned& inColumn, unsigned& inRow) override;
    void gridCellTouchHighlight(CCGridView*, CCGridViewCell*, engine::Touch*) override {}
    void gridCellTouchUnHighlight(CCGridView*, CCGridViewCell*, engine::Touch*) override {}
    void gridOffset(const engine::Vec2&) override {}

    uint64_t getTaskThisId() const { return _taskThisId; }
    void setTaskThisId(uint64_t id) { _taskThisId = id; }
    uint64_t getType() const { return _type; }
    void setType(uint64_t type) { _type = type; }
    uint64_t getStep() const { return _step; }
    void setStep(uint64_t step) { _step = step; }

    void clickSure();
    void clickClose() { removeFromParent(); }
    void clickSure(engine::Ref* /*sender*/, unsigned /*event*/) { clickSure(); }
    void clickClose(engine::Ref* /*sender*/, unsigned /*event*/) { clickClose(); }
    void buttonCallback(engine::Ref* /*sender*/, unsigned /*event*/) {}

    // max(12, n rounded up to a whole row).
    static unsigned cellCountFor(size_t items);
    CCGridView* getGrid() const { return _grid; }
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  protected:
    std::vector<uint32_t> _ids;
    std::vector<uint32_t> _counts;

  private:
    void reloadGrid();

    engine::LabelTTF* _qzLoginLabel = nullptr;
    engine::Layer* _adjustLayer = nullptr;
    ui::PanelBinding _members;
    CCGridView* _grid = nullptr;  // retained
    uint64_t _taskThisId = 0;
    uint64_t _type = 0;
    uint64_t _step = 0;
};
