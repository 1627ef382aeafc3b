#pragma once
// The chat window (layout "ChatMain"): three channel tabs (world, guild,
// private) on tab buttons built once, the current channel's lines in a table
// on "adjustLayer" (rows `ChatCell`), an input box rebuilt on every redraw and
// the send button with its checks. While on screen it tells the chat store
// so (a private line is then read at once) and follows its signals: a stored
// line rebuilds the box and the list, the unread flag the tab's red point.
#include <string>
#include <vector>

#include "CCBIPanel.h"
#include "CoverBtn.h"
#include "PanelBinding.h"
#include "Signal.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/TableView.h"

class MyEditBox;

namespace engine {
class LabelTTF;
class Layer;
class LayerColor;
class Sprite;
}  // namespace engine

class ChatMainPanel : public CCBIPanel,
                      public engine::TableViewDataSource,
                      public engine::TableViewDelegate,
                      public engine::EditBoxDelegate,
                      public CoverBtnDelegate {
    ZOV_PANEL(ChatMainPanel, CCBIPanel)

  public:
    static constexpr int kTabCount = 3;
    static constexpr int kPrivateTab = 2;  // the tab of ChatManager::Private
    static constexpr int kRowTag = 900;
    static constexpr int kRedPointZOrder = 1000;
    static constexpr int kMaxCharacters = 50;
    // The box's placeholder, held as real text.
    static constexpr const char* kPlaceholder = "输入文字";

    ChatMainPanel();
    ~ChatMainPanel() override;

    void onEnter() override;
    void onExit() override;
    // Tabs built once (a new window starts on world), then the tab of the
    // current channel.
    void refreshView() override;
    // The box rebuilt on its channel's input layer; the partner's labels.
    virtual void updateBaseInfo();
    // Makes the table on first use, reloads it and shows the newest lines.
    virtual void refreshTableView();
    // The private tab's red point visible exactly while a line is unread.
    virtual void updateRedPoint();
    // A tab: 0 world, 1 guild, 2 private (which reads the unread lines).
    void click(int index) override;

    void changeChannel(engine::Ref* sender, unsigned event);
    void clickClose(engine::Ref* sender, unsigned event);
    void clickSend(engine::Ref* sender, unsigned event);
    // The send checks in order: the guild, an empty or filtered text, the
    // rate, the private partner; then the 2030 goes up.
    void sendMsg();

    CoverBtn* getTabButton(int index) const;
    engine::TableView* getTableView() const { return _tableView; }
    MyEditBox* getEditBox() const { return _editBox; }

    engine::Size tableCellSizeForIndex(engine::TableView* table, unsigned idx) override;
    engine::Size cellSizeForTable(engine::TableView* table) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned idx) override;
    unsigned numberOfCellsInTableView(engine::TableView* table) override;
    void tableCellTouched(engine::TableView*, engine::TableViewCell*) override {}

    void editBoxEditingDidBegin(engine::EditBox* box) override;
    void editBoxReturn(engine::EditBox*) override {}

    engine::Node* getMember(const std::string& name) const { return _members.find(name); }
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;

  private:
    void initCoverBtns();
    void selectChannel(int channel);

    engine::Layer* _adjustLayer = nullptr;        // retained
    engine::Sprite* _redPoint = nullptr;          // retained
    engine::LabelTTF* _noTalker = nullptr;        // retained
    engine::LabelTTF* _talker = nullptr;          // retained
    engine::Layer* _inputLayer1 = nullptr;        // retained
    engine::Layer* _inputLayer2 = nullptr;        // retained
    engine::LayerColor* _adjust[kTabCount] = {};  // retained
    ui::PanelBinding _members;
    CoverBtn* _tabs[kTabCount] = {};          // retained, built once
    engine::TableView* _tableView = nullptr;  // retained, made on the earliest refresh
    MyEditBox* _editBox = nullptr;            // retained, rebuilt by updateBaseInfo
    std::vector<Zov::Connection> _connections;
};
