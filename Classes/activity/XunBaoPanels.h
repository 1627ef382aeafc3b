#pragma once
// The treasure hunt's panels, each bound to its layout of the same name. They
// read the treasure-hunt store and send the player's requests; every change
// of state comes back through the server's replies, which the store applies
// and signals to the panels on screen. The main panel offers four places, the
// in-progress panel shows the clock and the log, the reward popup the
// rewards; the cells, the log rows, the notice board and the give-up and
// refresh popups are their parts.
#include <array>
#include <string>

#include "CCBIPanel.h"
#include "PanelBinding.h"
#include "Signal.h"
#include "engine/ui/TableView.h"

class HeroHeader;
class XunBaoNotice;
namespace engine {
class ControlButton;
class Layer;
class LayerColor;
class LabelTTF;
class Scale9Sprite;
class Sprite;
}  // namespace engine

// One offered place: its name in its level's colour, its time, its picture
// and its two rewards.
class XunBaoCell : public CCBIPanel {
    ZOV_PANEL(XunBaoCell, CCBIPanel)

  public:
    XunBaoCell();
    ~XunBaoCell() override;
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    void onCreate() override;
    void refreshView() override;
    void setBtnChoosed(bool chosen);
    int getCellIndex() const { return _cellIndex; }
    void setCellIndex(int index) { _cellIndex = index; }
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }
    HeroHeader* getRewardIcon(int i) const { return _icons[static_cast<size_t>(i & 1)]; }

  private:
    engine::LabelTTF* _titleLabel = nullptr;      // retained
    engine::LabelTTF* _timeLabel = nullptr;       // retained
    engine::LayerColor* _rewardLayer1 = nullptr;  // retained
    engine::LayerColor* _rewardLayer2 = nullptr;  // retained
    engine::Sprite* _xunBaoSp = nullptr;          // retained
    engine::Layer* _chooseLayer = nullptr;        // retained
    engine::Scale9Sprite* _cellFrame = nullptr;   // retained
    ui::PanelBinding _members;
    int _cellIndex = -1;
    std::array<HeroHeader*, 2> _icons{};  // retained
};

// The main panel: four places, the notice board, start and refresh.
class XunBaoMain : public CCBIPanel {
    ZOV_PANEL(XunBaoMain, CCBIPanel)

  public:
    static constexpr int kPlaces = 4;
    XunBaoMain();
    ~XunBaoMain() override;
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
    // Builds the cells and the notice board, asks for the state, chooses place 1.
    void onCreate() override;
    void onEnter() override;
    void onExit() override;
    void refreshView() override;
    // The place of that tag (1 to 4) becomes the chosen one.
    void choose(int tag);
    // 1 closes, 2 opens the refresh popup, 3 starts the chosen place.
    void press(int tag);
    int getChosen() const { return _chosen; }
    XunBaoCell* getCell(int i) const { return _cells[static_cast<size_t>(i) % kPlaces]; }
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    void buttonCallback(engine::Ref* sender, unsigned event);
    void chooseCallback(engine::Ref* sender, unsigned event);

    std::array<engine::LayerColor*, kPlaces> _adjustLayers{};   // retained
    engine::LayerColor* _adjustLayer = nullptr;                 // retained
    std::array<engine::ControlButton*, kPlaces> _chooseBtns{};  // retained
    engine::Layer* _xunBaoLayer = nullptr;                      // retained
    ui::PanelBinding _members;
    std::array<XunBaoCell*, kPlaces> _cells{};  // retained
    XunBaoNotice* _notice = nullptr;            // retained
    int _chosen = 0;
    Zov::Connection _data;
};

// One line of the running search's log.
class XunBaoDoingCell : public CCBIPanel {
    ZOV_PANEL(XunBaoDoingCell, CCBIPanel)

  public:
    XunBaoDoingCell();
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    void refreshView() override;
    int getIndex() const { return _index; }
    void setIndex(int index) { _index = index; }
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    engine::LabelTTF* _xunBaoStr = nullptr;  // retained
    ui::PanelBinding _members;
    int _index = -1;
};

// The running search: its clock, its log, give up.
class XunBaoDoing : public CCBIPanel, public engine::TableViewDataSource, public engine::TableViewDelegate {
    ZOV_PANEL(XunBaoDoing, CCBIPanel)

  public:
    static constexpr int kRowTag = 123;
    static constexpr float kRowWidth = 450.0f;
    static constexpr float kRowHeight = 50.0f;
    // From this many log lines on, the table shows the end of the list.
    static constexpr size_t kScrollFrom = 6;
    XunBaoDoing();
    ~XunBaoDoing() override;
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
    void onCreate() override;
    void onEnter() override;
    void onExit() override;
    void refreshView() override;
    // 1 closes, 2 opens the give-up popup.
    void press(int tag);
    void showTime(float dt = 0.0f);
    // "%02d:%02d:%02d" of the seconds, hours not capped.
    static std::string clockText(int seconds);
    engine::TableView* getTableView() const { return _table; }
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

    engine::Size cellSizeForTable(engine::TableView* table) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned idx) override;
    unsigned numberOfCellsInTableView(engine::TableView* table) override;
    void tableCellTouched(engine::TableView* /*table*/, engine::TableViewCell* /*cell*/) override {}
    void scrollViewDidScroll(engine::ScrollView* /*view*/) override {}
    void scrollViewDidZoom(engine::ScrollView* /*view*/) override {}

  private:
    void buttonCallback(engine::Ref* sender, unsigned event);

    engine::LayerColor* _adjustLayer = nullptr;  // retained
    engine::Layer* _tableLayer = nullptr;        // retained
    engine::LabelTTF* _timeLabel = nullptr;      // retained
    ui::PanelBinding _members;
    XunBaoNotice* _notice = nullptr;      // retained
    engine::TableView* _table = nullptr;  // retained
    Zov::Connection _text;
    Zov::Connection _ended;
};

// Asks before the running search is given up.
class XunBaoGiveUp : public CCBIPanel {
    ZOV_PANEL(XunBaoGiveUp, CCBIPanel)

  public:
    ~XunBaoGiveUp() override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
    // 1 closes, 2 gives the search up and closes.
    void press(int tag);
    Panel* getClosePanel() const { return _closePanel; }
    void setClosePanel(Panel* panel);

  private:
    void buttonCallback(engine::Ref* sender, unsigned event);
    Panel* _closePanel = nullptr;  // retained
};

// Two invented lines of who found what where.
class XunBaoNotice : public CCBIPanel {
    ZOV_PANEL(XunBaoNotice, CCBIPanel)

  public:
    XunBaoNotice();
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    void onEnter() override;
    void refreshView() override;
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    std::array<engine::LabelTTF*, 2> _names{};   // retained
    std::array<engine::LabelTTF*, 2> _places{};  // retained
    std::array<engine::LabelTTF*, 2> _items{};   // retained
    ui::PanelBinding _members;
};

// New places for a treasure map.
class XunBaoReflash : public CCBIPanel {
    ZOV_PANEL(XunBaoReflash, CCBIPanel)

  public:
    static constexpr unsigned int kMapSettingRow = 1;
    XunBaoReflash();
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
    void onEnter() override;
    void onExit() override;
    void refreshView() override;
    // 1 closes; 2 refreshes with a map (once until the answer) or toasts.
    void press(int tag);
    void delayUnLock(float /*dt*/) {}
    void cleanClickLock() {}
    // The treasure maps in the bag.
    static uint32_t mapCount();
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    void buttonCallback(engine::Ref* sender, unsigned event);
    engine::LabelTTF* _ownCardLabel = nullptr;  // retained
    ui::PanelBinding _members;
};

// A finished search's rewards: at most fifteen icons, and collect.
class XunBaoRewardGet : public CCBIPanel {
    ZOV_PANEL(XunBaoRewardGet, CCBIPanel)

  public:
    static constexpr int kIcons = 15;
    XunBaoRewardGet();
    ~XunBaoRewardGet() override;
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
    void onCreate() override;
    void onEnter() override;
    void onExit() override;
    void refreshView() override;
    // 1 collects.
    void press(int tag);
    HeroHeader* getIcon(int i) const { return _icons[static_cast<size_t>(i) % kIcons]; }
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    void buttonCallback(engine::Ref* sender, unsigned event);
    std::array<engine::Sprite*, kIcons> _places{};  // retained
    ui::PanelBinding _members;
    std::array<HeroHeader*, kIcons> _icons{};  // retained
    Zov::Connection _reward;
};
