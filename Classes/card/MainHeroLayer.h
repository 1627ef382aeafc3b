#pragma once
// The hero home (layout "Home"): line-up 0's heroes in a one-cell grid (the
// `MainHeroList`), the line-up's fighting capacity counted up from 0, and
// the function buttons to the card bag, the line-up screen, development,
// equipment, evolution, gear wearing and the new-equipment list, each with
// its locked pictures and, for some, a red point. While on screen the
// line-up store's changes refill the row and the capacity. Main thread.
#include <array>
#include <string>

#include "CCBIPanel.h"
#include "CCGridView.h"
#include "FrameNeeds.h"
#include "PanelBinding.h"
#include "Signal.h"

class AnimateNode;
class MainHeroList;
namespace engine {
class ControlButton;
class Layer;
class Sprite;
}  // namespace engine

class MainHeroLayer : public CCBIPanel,
                      public ui::FrameNeedsOwner,
                      public CCGridViewDataSource,
                      public CCGridViewDelegate {
    ZOV_PANEL(MainHeroLayer, CCBIPanel)

  public:
    // What it needs of the main frame while it is open.
    ui::FrameNeeds frameNeeds() const override { return ui::FrameNeeds().withBars(); }

  public:
    static constexpr int kButtons = 5;
    static constexpr int kTips = 4;
    static constexpr int kListTag = 1;
    static constexpr float kFirstPart = 0.66f;
    static constexpr float kFirstSeconds = 0.33f;
    static constexpr float kSecondSeconds = 0.67f;
    static constexpr float kCapacityWidth = 90.0f;

    MainHeroLayer();
    ~MainHeroLayer() override;

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
    engine::CallFuncHandler onResolveCCBCCCallFuncSelector(engine::Ref* target,
                                                           const std::string& selectorName) override;
    // The hero grid takes the taps on the heroes; the page claims none, so
    // the bottom bar below it keeps its touches.
    bool ccTouchBegan(engine::Touch*) override { return false; }
    void onCreate() override;
    void onEnter() override;
    void onExit() override;

    void updateLayer();
    void updatePage() {}
    void updateChatRedPoint() {}
    void playChatRedPointAni() {}
    void updateFightingCapacity();
    void runFightNumAni();
    void resetbuttonState();
    void buttonCallback(engine::Ref* sender, unsigned event);
    void clickChat(engine::Ref* sender, unsigned event);
    void clickEquip(engine::Ref* sender, unsigned event);
    void clickWear(engine::Ref* sender, unsigned event);

    // --- the grid's data source and delegate ---
    engine::Size cellSizeForGrid(CCGridView* grid) override;
    void gridCellAtIndex(CCGridView* grid, CCGridViewCell* cell, unsigned idx) override;
    unsigned numberOfCellsInGird(CCGridView*) override { return 1; }
    void cellsInGirdColumnRow(unsigned& inColumn, unsigned& inRow) override {
        inColumn = 1;
        inRow = 1;
    }
    bool gridCellTouched(CCGridView* grid, CCGridViewCell* cell, engine::Touch* touch) override;
    void gridToPage(int page) override;

    MainHeroList* heroList() const;
    CCGridView* getGrid() const { return _grid; }
    AnimateNode* redPoint(int index) const {
        return index >= 0 && index <= kTips ? _redPoints[static_cast<size_t>(index)] : nullptr;
    }
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    void initMaitHeroLayer();

    CCGridView* _grid = nullptr;  // a child of the list's layer
    int _page = 0;
    std::array<AnimateNode*, kTips + 1> _redPoints{};  // retained; the last one the wear button's
    std::array<engine::ControlButton*, kButtons> _funs{};
    std::array<engine::Sprite*, kTips> _tips{};
    engine::Node* _fight_Capacity_label = nullptr;
    engine::Layer* _HeroListBkg_layer_ = nullptr;
    engine::Sprite* teamIcon = nullptr;
    engine::Node* FightNumBkg = nullptr;
    engine::Sprite* chatRedPoint = nullptr;
    engine::ControlButton* wearBtn = nullptr;
    engine::ControlButton* newEquipBtn = nullptr;
    engine::Sprite* wearRedSprite = nullptr;
    ui::PanelBinding _members;
    Zov::Connection _lineUps;
};
