#pragma once
// Resolving hero souls (layout "HuishouWuhun"): the bag's hero-fragment
// stacks in a two-column grid; a touch selects or deselects a stack still in
// the bag, one-key blue every stack of blue quality or below; resolve opens
// the confirmation (the purple warning when a purple or better stack is
// selected, else the total). A sale reply redraws it while on screen. Back
// empties the selection and, when opened from the hero details, returns to
// the hero's star-up page. Main thread.
#include <cstdint>
#include <string>

#include "CCBIPanel.h"
#include "CCGridView.h"
#include "PanelBinding.h"
#include "Signal.h"

class RecoverHunPoResolve : public CCBIPanel, public CCGridViewDataSource, public CCGridViewDelegate {
    ZOV_PANEL(RecoverHunPoResolve, CCBIPanel)

  public:
    static constexpr int kCellTag = 998;
    static constexpr unsigned kColumns = 2;
    static constexpr float kCellWidth = 291.0f;
    static constexpr float kCellHeight = 104.0f;
    static constexpr uint32_t kNothingChosenCode = 10904;

    RecoverHunPoResolve();
    ~RecoverHunPoResolve() override;

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
    void onCreate() override;
    void onEnter() override;
    void onExit() override;
    void refreshView() override;
    void buttonCallback(int tag);

    // --- the grid ---
    engine::Size cellSizeForGrid(CCGridView* grid) override;
    void gridCellAtIndex(CCGridView* grid, CCGridViewCell* cell, unsigned idx) override;
    unsigned numberOfCellsInGird(CCGridView* grid) override;
    void cellsInGirdColumnRow(unsigned& inColumn, unsigned& inRow) override;
    void gridCellTouched(CCGridView* grid, CCGridViewCell* cell) override;

    virtual uint64_t getOriCardId() const { return _oriCardId; }
    virtual void setOriCardId(uint64_t cardId) { _oriCardId = cardId; }
    virtual bool getIsFormHeroInfo() const { return _isFormHeroInfo; }
    virtual void setIsFormHeroInfo(bool value) { _isFormHeroInfo = value; }

    CCGridView* getGridView() const { return _gridView; }
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    void buttonCallback(engine::Ref* sender, unsigned event);

    engine::Node* _selectedSp = nullptr;
    engine::Node* _tableLayer = nullptr;
    CCGridView* _gridView = nullptr;  // retained once made
    uint64_t _oriCardId = 0;
    bool _isFormHeroInfo = false;
    Zov::Connection _resolved;
    ui::PanelBinding _members;
};
