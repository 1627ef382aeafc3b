#pragma once
// The combine view of a gear item (layout "EquipTipsCombine"), inside the
// gear tips: a breadcrumb of the recipe chain (the gear item first, the item
// shown last, five places), and for the item shown either its synthesis
// (EquipTipsMix) or, for a plain material, its held and needed counts and the
// grid of campaign stages that give it. A material touch goes one level down;
// the breadcrumb, the back button and a successful combine go back up. While
// on screen it follows the bag's "gear combined" (the success effect) and the
// stage entry's close (a re-check after gathering).
#include <array>
#include <string>
#include <vector>

#include "CCBIPanel.h"
#include "CCGridView.h"
#include "HeroHeader.h"
#include "PanelBinding.h"
#include "Signal.h"

class EquipTipsMix;
class MixAnimateNode;

namespace engine {
class Sprite;
class Layer;
}  // namespace engine

class EquipTipsCombine : public CCBIPanel,
                         public HeroHeaderDelegate,
                         public CCGridViewDataSource,
                         public CCGridViewDelegate {
    ZOV_PANEL(EquipTipsCombine, CCBIPanel)

  public:
    static constexpr int kPlaces = 5;  // breadcrumb places (topSp0 to topSp4)
    static constexpr int kBackTag = 100;
    static constexpr int kSourceTag = 100;  // the stage cell inside a grid cell

    EquipTipsCombine();
    ~EquipTipsCombine() override;

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
    void onEnter() override;
    void onExit() override;

    virtual void setDataWithId(int itemId, const std::string& needText);
    void setTopSpWithId(int itemId);
    int getVecIdxWithId(int itemId) const;
    // Forgets the chain, for the tips of another gear item.
    void clearChain() { _chainIds.clear(); }
    void layoutTableWithSize(engine::Node* layer);
    void reloaComData();
    virtual void cachePanelCanCom();
    virtual void comSucc();
    virtual void succAniPlayOK();
    void mixBackAction();
    void heroHeaderWithIdx(int id, const std::string& text) override;
    void buttonCallback(engine::Ref* sender, unsigned event);
    // The button of that tag pressed (100 back).
    void press(int tag);

    // --- the stage grid ---
    engine::Size cellSizeForGrid(CCGridView* grid) override;
    void cellsInGirdColumnRow(unsigned& inColumn, unsigned& inRow) override;
    unsigned numberOfCellsInGird(CCGridView* grid) override;
    void gridCellAtIndex(CCGridView* grid, CCGridViewCell* cell, unsigned idx) override;
    void gridCellTouched(CCGridView* grid, CCGridViewCell* cell) override;

    const std::vector<int>& getChainIds() const { return _chainIds; }
    int getCurrentId() const { return _currentId; }
    int getNeedCount() const { return _needCount; }
    EquipTipsMix* getMixPanel() const { return _mixPanel; }
    MixAnimateNode* getMixNode() const { return _mixNode; }
    CCGridView* getGridView() const { return _gridView; }
    HeroHeader* getTopHeader(int place) const {
        return place >= 0 && place < kPlaces ? _topHeaders[place] : nullptr;
    }
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    std::array<engine::Sprite*, kPlaces> _topSp{};
    engine::Node* _getLayer = nullptr;
    engine::Node* _tLayer = nullptr;
    engine::Node* _curLabel = nullptr;
    engine::Node* _nedLabel = nullptr;
    ui::PanelBinding _members;  // the layout members above (retained), by name

    std::vector<int> _chainIds;
    int _currentId = 0;
    int _needCount = 0;
    EquipTipsMix* _mixPanel = nullptr;               // retained once made
    MixAnimateNode* _mixNode = nullptr;              // retained once made
    CCGridView* _gridView = nullptr;                 // retained once made
    std::array<HeroHeader*, kPlaces> _topHeaders{};  // retained once made
    Zov::Connection _combined;
    Zov::Connection _stageEntryClosed;
};
