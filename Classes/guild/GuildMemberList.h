#pragma once
// The guild's member page (layout "Guild_MemberList"), on the main screen's
// tab 2: one GuildMemberCell row per member, ordered by title, contribution,
// level and the low 32 bits of the id, and the buttons above it. Leader, vice
// leader and elite see the applications button (its badge only above 0
// applications); the chat-group buttons are always hidden. A row touch opens
// the one member action popup for that member. While on screen it redraws on
// a new member list and a new application list.
#include <cstdint>
#include <string>
#include <vector>

#include "CCBIPanel.h"
#include "PanelBinding.h"
#include "Signal.h"
#include "engine/ui/TableView.h"

class GuildSmallControl;

namespace engine {
class ControlButton;
class LabelTTF;
class Layer;
class Sprite;
}  // namespace engine

class GuildMemberList : public CCBIPanel,
                        public engine::TableViewDataSource,
                        public engine::TableViewDelegate {
    ZOV_PANEL(GuildMemberList, CCBIPanel)

  public:
    // The tag of a row's GuildMemberCell in its table cell.
    static constexpr int kCellTag = 900;

    GuildMemberList();
    ~GuildMemberList() override;
    void onEnter() override;
    void onExit() override;
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;

    // Redraws the buttons and reloads the member table; an empty member list
    // changes nothing.
    virtual void updateBaseInfo();
    // Sorts the members and reloads the table, creating it on first use.
    void refreshTableView();
    // Nothing: the page redraws through updateBaseInfo.
    void refreshView() override {}

    void clickRank(engine::Ref* sender, unsigned event);
    void clickJoinGuild(engine::Ref* sender, unsigned event);
    void clickQuit(engine::Ref* sender, unsigned event);
    void clickLock(engine::Ref* sender, unsigned event);
    void clickJoinMirra(engine::Ref* /*sender*/, unsigned /*event*/) {}
    void clickUnLock(engine::Ref* /*sender*/, unsigned /*event*/) {}
    void buttonCallback(engine::Ref* /*sender*/, unsigned /*event*/) {}

    // --- the table -----------------------------------------------------------
    engine::Size cellSizeForTable(engine::TableView* table) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned idx) override;
    unsigned numberOfCellsInTableView(engine::TableView* table) override;
    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;

    engine::TableView* getTableView() const { return _tableView; }
    GuildSmallControl* getActionPopup() const { return _actionPopup; }

  private:
    engine::Layer* _adjustLayer = nullptr;
    engine::ControlButton* _rankBtn = nullptr;
    engine::LabelTTF* _rankWriting = nullptr;
    engine::ControlButton* _joinGuildBtn = nullptr;
    engine::LabelTTF* _joinWritingBtn = nullptr;
    engine::ControlButton* _lockBtn = nullptr;
    engine::LabelTTF* _lockWriting = nullptr;
    engine::ControlButton* _joinMirraBtn = nullptr;
    engine::LabelTTF* _joinMirraWriting = nullptr;
    engine::Layer* _adjustSmall = nullptr;
    engine::LabelTTF* _unlockWriting = nullptr;
    engine::ControlButton* _unlockBtn = nullptr;
    engine::Sprite* _applyRed = nullptr;
    engine::LabelTTF* _applyNum = nullptr;
    ui::PanelBinding _members;  // the bound nodes above, by name

    engine::TableView* _tableView = nullptr;    // retained
    GuildSmallControl* _actionPopup = nullptr;  // retained, a child of adjustSmall's parent
    std::vector<Zov::Connection> _connections;
};
