#pragma once
// The town panel of the castle siege ("Castle_War_town"): the hit points of
// the town the player stands in and two tabs, the armaments (tab 0, the
// castle-war shop, only in the player's own town) and the enemy troops (tab
// 1: the counts at the town, the player's rank and score and a row per enemy
// with its attack button). It keeps no war data: each redraw reads the war
// store. The user-data handler redraws it through `click`, nothing else does.
// Its rows are `CastleWarPlayerCell` ("Castle_War_Player_Cell").
#include <cstdint>
#include <string>

#include "CCBIPanel.h"
#include "CoverBtn.h"
#include "PanelBinding.h"
#include "engine/ui/TableView.h"

namespace engine {
class ProgressTimer;
class Sprite;
class Touch;
}  // namespace engine

class CastleHeadLayer;
class CastleWarTownShop;

class CastleWarTown : public CCBIPanel,
                      public CoverBtnDelegate,
                      public engine::TableViewDataSource,
                      public engine::TableViewDelegate {
    ZOV_PANEL(CastleWarTown, CCBIPanel)

  public:
    static constexpr int kCellTag = 998;
    static constexpr int kShopZOrder = 2000;
    static constexpr int kHpZOrder = 10;
    static constexpr uint32_t kRefreshPlace = 98;

    CastleWarTown();
    ~CastleWarTown() override;

    // Selects a tab (0 armaments, 1 enemy troops) and redraws; the armaments
    // outside the own town only grey their tab.
    void click(int page) override;
    // The engine's scroll and table callbacks; touching a row does nothing.
    void scrollViewDidScroll(engine::ScrollView*) override {}
    void scrollViewDidZoom(engine::ScrollView*) override {}
    void tableCellTouched(engine::TableView*, engine::TableViewCell*) override {}
    engine::Size cellSizeForTable(engine::TableView* table) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned idx) override;
    unsigned numberOfCellsInTableView(engine::TableView* table) override;
    virtual int getCurrentPage() const { return _currentPage; }
    virtual void setCurrentPage(int page) { _currentPage = page; }

    // Redraws the panel from the war store.
    void updateBaseInfo();
    void refreshTableView();
    void refreshShop();
    void updateProgressBar(bool ownTown, int now, int max);
    void initCoverBtns();
    // Whether the stored user data puts the player in the own town.
    static bool isInOwnTown();

    void onEnter() override;
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
    void clickClose(engine::Ref* sender, unsigned event);
    void clickRefresh(engine::Ref* sender, unsigned event);

    CoverBtn* getTab(int i) const { return i == 0 || i == 1 ? _tabs[i] : nullptr; }
    CastleWarTownShop* getShop() const { return _shop; }
    engine::TableView* getTable() const { return _table; }
    engine::ProgressTimer* getBar(bool own) const { return own ? _myBar : _enemyBar; }
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    int _currentPage = 0;
    CoverBtn* _tabs[2] = {};                     // retained
    engine::TableView* _table = nullptr;         // retained
    CastleWarTownShop* _shop = nullptr;          // retained
    engine::ProgressTimer* _myBar = nullptr;     // retained
    engine::ProgressTimer* _enemyBar = nullptr;  // retained
    engine::Node* _shopLayer = nullptr;
    engine::Node* _enemyLayer = nullptr;
    engine::Node* _enemyInfoLayer = nullptr;
    engine::Node* _vehicleNum = nullptr;
    engine::Node* _attackNum = nullptr;
    engine::Node* _defendNum = nullptr;
    engine::Node* _myRank = nullptr;
    engine::Node* _myGrade = nullptr;
    engine::Node* _myHp = nullptr;
    engine::Node* _enemyHp = nullptr;
    engine::Node* _nowHp = nullptr;
    engine::Node* _totalHp = nullptr;
    engine::Node* _btn1 = nullptr;
    engine::Node* _btn2 = nullptr;
    engine::Sprite* _enemyProgressImg = nullptr;
    engine::Sprite* _myProgressImg = nullptr;
    engine::Node* _slash = nullptr;
    ui::PanelBinding _members;
};

// One enemy row of the town: a siege vehicle (refresh type 0) with its name,
// damage and countdown, or a player with name, level, fight capacity and
// score, both with a head and hit-point bar and an attack button that sends
// at most one request in 2 s.
class CastleWarPlayerCell : public CCBIPanel {
    ZOV_PANEL(CastleWarPlayerCell, CCBIPanel)

  public:
    static constexpr float kClickLockSeconds = 2.0f;

    CastleWarPlayerCell();
    ~CastleWarPlayerCell() override;

    virtual uint64_t getEnemyId() const { return _enemyId; }
    virtual void setEnemyId(uint64_t id) { _enemyId = id; }
    virtual int getType() const { return _type; }
    virtual void setType(int type) { _type = type; }

    // Fills the row from the store's entry of its id and type; without one
    // the row stays as it was.
    void updateBaseInfo();
    // The 1-second tick: the countdown down to 0.
    void timeUpdate(float dt);
    void delayUnLock(float seconds);
    void cleanClickLock();
    // Looks the entry up again and sends the attack, unless locked.
    void clickAttack(engine::Ref* sender, unsigned event);

    // Only the attack button takes touches, so the table scrolls.
    bool ccTouchBegan(engine::Touch* /*touch*/) override { return false; }
    void onEnter() override;
    void onExit() override;
    void refreshView() override;
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;

    int getCountdown() const { return _countdown; }
    bool isClickLocked() const { return _clickLock; }
    CastleHeadLayer* getHead() const { return _head; }
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    uint64_t _enemyId = 0;
    int _type = 0;
    int _countdown = 0;
    bool _clickLock = false;
    CastleHeadLayer* _head = nullptr;  // retained
    engine::Sprite* _rewardIcon = nullptr;
    engine::Node* _carName = nullptr;
    engine::Node* _heroName = nullptr;
    engine::Node* _level = nullptr;
    engine::Node* _fight = nullptr;
    engine::Node* _timeNum = nullptr;
    engine::Node* _hurtNum = nullptr;
    engine::Node* _hurtWriting = nullptr;
    engine::Node* _rewardNum = nullptr;
    engine::Node* _fightImg = nullptr;
    engine::Node* _icon1 = nullptr;
    engine::Node* _attakWriting = nullptr;
    engine::Node* _attackBtn = nullptr;
    ui::PanelBinding _members;
};
