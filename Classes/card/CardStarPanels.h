#pragma once
// The general stars: the page of the handbook's second tab (layout
// "TujianJX") with its row of bonus categories (`CardStarBtn`) over one of
// two lists, the hero overview (`CardStarAdjust` of `CardStarCell`) or one
// category's stars (`CardStarAdjustSmall` of `CardStarSamllCell`); the
// lighting panel (`CardStarTips`, "TujianTips") for a hero's next star and
// the bonus summary (`CardStarPropAdd`, "Tujianjiacheng"). All read
// `HandBookManager`; the page and the lighting panel redraw on its star
// pushes while on screen. While the lighting panel is open the lists keep
// their order; they re-sort when it closes. Main thread.
#include <string>

#include "CCBIPanel.h"
#include "PanelBinding.h"
#include "Signal.h"
#include "engine/core/Color.h"
#include "engine/ui/TableView.h"

namespace engine {
class Sprite;
}
class AnimateNode;
class HeroHeader;

// The star texts' colours.
namespace cardstar {
extern const engine::Color3B kLit;
extern const engine::Color3B kUnlit;
constexpr int kNotOwnedCode = 10905;
constexpr int kCellTag = 998;
}  // namespace cardstar

// One bonus category of the page's row; the row takes the touches.
class CardStarBtn : public CCBIPanel {
    ZOV_PANEL(CardStarBtn, CCBIPanel)

  public:
    CardStarBtn();
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    bool ccTouchBegan(engine::Touch* /*touch*/) override { return false; }
    int getIndex() const { return _index; }
    void setIndex(int index) { _index = index; }
    void updateBaseInfo();
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    engine::Sprite* _icon = nullptr;
    engine::Node* _bg = nullptr;
    ui::PanelBinding _members;
    int _index = 0;
};

// One hero of the overview with its three stars.
class CardStarCell : public CCBIPanel {
    ZOV_PANEL(CardStarCell, CCBIPanel)

  public:
    CardStarCell();
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    bool ccTouchBegan(engine::Touch* /*touch*/) override { return false; }
    int getIndex() const { return _index; }
    void setIndex(int index) { _index = index; }
    void updateBaseInfo();
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    engine::Sprite* _icon = nullptr;
    engine::Sprite* _cardQuality = nullptr;
    engine::Node* _star[3] = {};
    engine::Node* _blackStar[3] = {};
    engine::Node* _buff[3] = {};
    engine::Node* _addImg = nullptr;
    engine::Node* _isNewCard = nullptr;
    engine::Node* _blackFrame = nullptr;
    ui::PanelBinding _members;
    int _index = 0;
};

// One star of a category's list.
class CardStarSamllCell : public CCBIPanel {
    ZOV_PANEL(CardStarSamllCell, CCBIPanel)

  public:
    CardStarSamllCell();
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    bool ccTouchBegan(engine::Touch* /*touch*/) override { return false; }
    int getIndex() const { return _index; }
    void setIndex(int index) { _index = index; }
    void updateBaseInfo();
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    engine::Sprite* _icon = nullptr;
    engine::Node* _star[3] = {};
    engine::Node* _buff = nullptr;
    engine::Node* _addImg = nullptr;
    engine::Sprite* _cardQuality = nullptr;
    engine::Node* _blackFrame = nullptr;
    engine::Node* _arrow[3] = {};
    ui::PanelBinding _members;
    int _index = 0;
};

// The base of the two lists: a vertical table over "adjustLayer".
class CardStarList : public CCBIPanel, public engine::TableViewDataSource, public engine::TableViewDelegate {
  public:
    CardStarList();
    ~CardStarList() override;
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    // Re-sorted (unless the lighting panel is open) and reloaded.
    virtual void updateBaseInfo();
    // A touch of the row at that index.
    virtual void rowTouched(unsigned idx) = 0;
    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;
    engine::TableView* getTableView() const { return _table; }
    int getReloads() const { return _reloads; }
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  protected:
    virtual void sort() = 0;

  private:
    engine::Node* _adjustLayer = nullptr;
    ui::PanelBinding _members;
    engine::TableView* _table = nullptr;  // retained
    int _reloads = 0;
};

// The hero overview.
class CardStarAdjust : public CardStarList {
    ZOV_PANEL(CardStarAdjust, CardStarList)

  public:
    static constexpr float kRowWidth = 589.0f;
    static constexpr float kRowHeight = 137.0f;

    void rowTouched(unsigned idx) override;
    engine::Size cellSizeForTable(engine::TableView* table) override;
    unsigned numberOfCellsInTableView(engine::TableView* table) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned idx) override;

  protected:
    void sort() override;
};

// The stars of the selected category.
class CardStarAdjustSmall : public CardStarList {
    ZOV_PANEL(CardStarAdjustSmall, CardStarList)

  public:
    static constexpr float kRowWidth = 589.0f;
    static constexpr float kRowHeight = 100.0f;

    void rowTouched(unsigned idx) override;
    engine::Size cellSizeForTable(engine::TableView* table) override;
    unsigned numberOfCellsInTableView(engine::TableView* table) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned idx) override;

  protected:
    void sort() override;
};

// The page: the category row over the list of the selected category.
class CardStarPage : public CCBIPanel, public engine::TableViewDataSource, public engine::TableViewDelegate {
    ZOV_PANEL(CardStarPage, CCBIPanel)

  public:
    static constexpr float kButtonSide = 83.0f;
    static constexpr int kRowZOrder = 10;
    static constexpr int kBonusZOrder = 100000;

    CardStarPage();
    ~CardStarPage() override;
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
    void onEnter() override;
    // Clears the new marks when any own record carries one.
    void onExit() override;
    void refreshView() override;

    virtual void updateBaseInfo();
    void clickAll(engine::Ref* sender = nullptr, unsigned event = 0);
    void clickBack(engine::Ref* sender = nullptr, unsigned event = 0);
    void clickAccount(engine::Ref* sender = nullptr, unsigned event = 0);
    // A touch of category button i.
    void categoryTouched(int index);
    // The lighting panel for a hero, opened or reused.
    static void openTips(int heroId);

    engine::Size cellSizeForTable(engine::TableView* table) override;
    unsigned numberOfCellsInTableView(engine::TableView* table) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned idx) override;
    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;

    engine::TableView* getTableView() const { return _table; }
    CardStarAdjust* getOverview() const { return _overview; }
    CardStarAdjustSmall* getCategoryList() const { return _category; }
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    engine::Node* _btnLayer = nullptr;
    engine::Node* _adjustLayer = nullptr;
    engine::Node* _allBtn = nullptr;
    ui::PanelBinding _members;
    engine::TableView* _table = nullptr;       // retained
    CardStarAdjust* _overview = nullptr;       // retained
    CardStarAdjustSmall* _category = nullptr;  // retained
    Zov::Connection _stars;
};

// The lighting panel: one hero's stars, the next star's cost and the confirm.
class CardStarTips : public CCBIPanel {
    ZOV_PANEL(CardStarTips, CCBIPanel)

  public:
    static constexpr const char* kStarAnimation = "UI_star_general";
    static constexpr int kNoRecordCode = 10905;

    CardStarTips();
    ~CardStarTips() override;
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
    void onEnter() override;
    // The open page re-sorts its list once the panel is gone.
    void onExit() override;
    void refreshView() override;

    int getCardId() const { return _cardId; }
    void setCardId(int heroId) { _cardId = heroId; }
    virtual void updateBaseInfo();
    void clickClose(engine::Ref* sender = nullptr, unsigned event = 0);
    void clickSure(engine::Ref* sender = nullptr, unsigned event = 0);

    AnimateNode* getStarAnimation() const { return _animation; }
    HeroHeader* getItemHead(int slot) const { return slot == 1 || slot == 2 ? _heads[slot - 1] : nullptr; }
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    void drawCost(uint32_t nextStar);

    engine::Node* _star[3] = {};
    engine::Node* _buff[3] = {};
    engine::Sprite* _icon[2] = {};
    engine::Sprite* _qualityIcon[2] = {};
    engine::Node* _own[2] = {};
    engine::Node* _need[2] = {};
    int _cardId = 0;
    AnimateNode* _animation = nullptr;  // retained
    engine::Node* _sureBtn = nullptr;
    engine::Node* _cancelBtn = nullptr;
    engine::Vec2 _cancelBtnHome;
    engine::Vec2 _cancelWritingHome;
    engine::Node* _cancelWriting = nullptr;
    engine::Node* _sureWriting = nullptr;
    HeroHeader* _heads[2] = {};  // retained
    ui::PanelBinding _members;
    Zov::Connection _stars;
};

// The bonus summary of the own stars.
class CardStarPropAdd : public CCBIPanel,
                        public engine::TableViewDataSource,
                        public engine::TableViewDelegate {
    ZOV_PANEL(CardStarPropAdd, CCBIPanel)

  public:
    static constexpr float kRowWidth = 589.0f;
    static constexpr float kRowHeight = 100.0f;

    CardStarPropAdd();
    ~CardStarPropAdd() override;
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
    // Drawn from the own stars on entering.
    void onEnter() override;
    void updateBaseInfo();
    void clickBack(engine::Ref* sender = nullptr, unsigned event = 0);

    engine::Size cellSizeForTable(engine::TableView* table) override;
    unsigned numberOfCellsInTableView(engine::TableView* table) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned idx) override;
    void tableCellTouched(engine::TableView* /*table*/, engine::TableViewCell* /*cell*/) override {}

    engine::TableView* getTableView() const { return _table; }
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    engine::Node* _adjustLayer = nullptr;
    engine::Node* _num = nullptr;
    ui::PanelBinding _members;
    engine::TableView* _table = nullptr;  // retained
};
