#pragma once
// The guild main screen (layout "Guild_Main"): the guild's record, three tabs
// (functions, members, events), the entries to welfare, shop, dungeon and
// mercenaries, the badges, the rules popup and the guild chat bubble.
//
// While on screen it redraws from the guild store (the guild record, the
// player's member record, the dispatched mercenaries) and rebuilds one event
// text per `union_log` entry. Each entry asks the server again for the record,
// the members and the applications; the tab comes from the panel history
// ("click" of the newest "ArmyMainUi" entry), else tab 1. The emblem is drawn
// once, after the first record; the notice edit controls, once shown to a
// leader or vice leader, stay.
#include <string>
#include <vector>

#include "CCBIPanel.h"
#include "CoverBtn.h"
#include "PanelBinding.h"
#include "Signal.h"
#include "engine/ui/TableView.h"
#include "union.pb.h"

class GuildMemberList;

namespace engine {
class ControlButton;
class LabelTTF;
class Layer;
class Node;
class Sprite;
}  // namespace engine

class ArmyMainUi : public CCBIPanel,
                   public engine::TableViewDataSource,
                   public engine::TableViewDelegate,
                   public CoverBtnDelegate {
    ZOV_PANEL(ArmyMainUi, CCBIPanel)

  public:
    // The events' rich-text node in its table cell.
    static constexpr int kEventTag = 900;
    // "buttonCallback" tags.
    static constexpr int kBackTag = -1;
    static constexpr int kNoticeTag = 1;
    // "buttonClick" tags.
    static constexpr int kWelfareTag = 1;
    static constexpr int kShopTag = 2;
    static constexpr int kDungeonTag = 3;
    static constexpr int kMercenaryTag = 4;

    ArmyMainUi();
    ~ArmyMainUi() override;
    void onCreate() override;
    void onEnter() override;
    void onExit() override;
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;

    // Redraws from the guild store.
    void refreshView() override;
    // Tab 1, 2 or 3 (after the base click's sound); another value only sounds.
    void click(int clickType) override;
    // Makes the chat bubble once; it follows the chat store itself while on
    // screen (its red point, its new-line wobble).
    void updateChatRedPoint();

    void buttonCallback(engine::Ref* sender, unsigned event);
    void buttonClick(engine::Ref* sender, unsigned event);
    void clickRule(engine::Ref* sender, unsigned event);

    // --- the events table ----------------------------------------------------
    engine::Size cellSizeForTable(engine::TableView* table) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned idx) override;
    unsigned numberOfCellsInTableView(engine::TableView* table) override;
    void tableCellTouched(engine::TableView* /*table*/, engine::TableViewCell* /*cell*/) override {}

    // One rich-text markup per guild event, in `union_log` order.
    const std::vector<std::string>& eventTexts() const { return _eventTexts; }
    int getShownTab() const { return _shownTab; }
    CoverBtn* getTabButton(int tab) const { return tab >= 1 && tab <= 3 ? _tabButtons[tab - 1] : nullptr; }
    GuildMemberList* getMemberList() const { return _memberList; }
    engine::TableView* getEventsTable() const { return _eventsTable; }
    Panel* getChatBubble() const { return _chatBubble; }
    engine::Sprite* getFlagSprite() const { return _flagSprite; }
    engine::Sprite* getShadeSprite() const { return _shadeSprite; }
    engine::ControlButton* getNoticeEditButton() const { return _bianjibutton; }

  private:
    void initBtn();
    void clickFunctionBtn();
    void clickMemberBtn();
    void clickThingsBtn();
    void createThingsTable();
    // Tab `tab` pressed, the two others normal.
    void pressTab(int tab);
    void drawEmblem();
    void spliteThingsTip();

    engine::Node* _flagnode = nullptr;
    engine::Layer* _layers[3] = {nullptr, nullptr, nullptr};
    engine::Layer* _adjusttable = nullptr;
    engine::Layer* _adjustbianjilayer = nullptr;
    engine::Sprite* _btns[3] = {nullptr, nullptr, nullptr};
    engine::LabelTTF* _tips = nullptr;
    engine::LabelTTF* _addtips = nullptr;
    engine::LabelTTF* _name = nullptr;
    engine::LabelTTF* _id = nullptr;
    engine::LabelTTF* _level = nullptr;
    engine::LabelTTF* _membernum = nullptr;
    engine::LabelTTF* _exp = nullptr;
    engine::LabelTTF* _rank = nullptr;
    engine::LabelTTF* _fbnum = nullptr;
    engine::LabelTTF* _jxnum = nullptr;
    engine::Sprite* _fbsp = nullptr;
    engine::Sprite* _jxsp = nullptr;
    engine::Sprite* _bianji = nullptr;
    engine::ControlButton* _bianjibutton = nullptr;
    engine::Sprite* _ybsp = nullptr;
    engine::LabelTTF* _ybnum = nullptr;
    engine::ControlButton* _backBtn = nullptr;
    engine::Layer* _chatLayer = nullptr;
    engine::ControlButton* _ruleTip = nullptr;
    ui::PanelBinding _members;  // the bound nodes above, by name

    engine::Sprite* _flagSprite = nullptr;                   // a child of _flagnode
    engine::Sprite* _shadeSprite = nullptr;                  // a child of _flagnode
    CoverBtn* _tabButtons[3] = {nullptr, nullptr, nullptr};  // retained
    Union::union_info _guildInfo;
    engine::TableView* _eventsTable = nullptr;  // a child of _adjusttable, retained
    std::vector<std::string> _eventTexts;
    GuildMemberList* _memberList = nullptr;  // a child of layer2, retained
    Panel* _chatBubble = nullptr;            // a child of _chatLayer, retained
    int _shownTab = 0;
    std::vector<Zov::Connection> _connections;
};
