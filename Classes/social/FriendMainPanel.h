#pragma once
// The friends screen (layout "Friends"): three tabs (the friend list, the
// stamina gifts received, the collection bonuses) on tab buttons built once,
// above them the collection count against its limit with the collect-all
// button and its red point, and the invitation of platform friends (not in
// review). Each entry sends the gift-list request and returns to tab 0; while
// on screen it redraws on new friend records, gifts and bonuses, and answers
// a stored platform friend list by asking for those friends' in-game records
// and pictures (at most once in 10 s).
#include <string>
#include <vector>

#include "CCBIPanel.h"
#include "CoverBtn.h"
#include "PanelBinding.h"
#include "Signal.h"

namespace engine {
class ControlButton;
class LabelTTF;
class Layer;
class LayerColor;
class Sprite;
}  // namespace engine
class FriendBuffer;
class FriendGet;
class FriendList;

class FriendMainPanel : public CCBIPanel, public CoverBtnDelegate {
    ZOV_PANEL(FriendMainPanel, CCBIPanel)

  public:
    static constexpr int kTabCount = 3;
    static constexpr int kRedPointZOrder = 1000;
    // The friend records are asked for again only after this many seconds.
    static constexpr uint32_t kFriendInfoInterval = 10;
    // The game's share type while an invitation is out.
    static constexpr int kInviteShare = 4;

    // Lists the layout members (where their types are whole).
    FriendMainPanel();
    ~FriendMainPanel() override;

    void onCreate() override;
    void onEnter() override;
    void onExit() override;
    // On entering: the gift list asked for, the tabs built, tab 0.
    void refreshView() override;
    // Selects the tab (no sound).
    void click(int index) override;

    // Redraws the header and the current tab from the friend store.
    virtual void updateBaseInfo();
    void updateFriendList();
    void updateFriendGet();
    void updateFriendBuffer();
    void initCoverBtns();
    // Runs startDownLoad once, 0.01 s later.
    virtual void scheduleStartDownLoad();
    // Asks for the platform friends' in-game records and downloads their pictures.
    void startDownLoad();
    // An invitation was shared: the success toast and the server's notice.
    void showMsg();

    void clickClose(engine::Ref* sender, unsigned event);
    void clickInvite(engine::Ref* sender, unsigned event);
    void clickGetAllBtn(engine::Ref* sender, unsigned event);

    CoverBtn* getTabButton(int index) const;
    FriendList* getFriendList() const { return _friendList; }
    FriendGet* getFriendGet() const { return _friendGet; }
    FriendBuffer* getFriendBuffer() const { return _friendBuffer; }

    // The node bound under that layout name, or null.
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;

  private:
    engine::Sprite* _redPoint = nullptr;          // retained
    engine::Layer* _layer[kTabCount] = {};        // retained: "layer1" .. "layer3"
    engine::LayerColor* _adjust[kTabCount] = {};  // retained: "adjust1" .. "adjust3"
    engine::ControlButton* _inviteBtn = nullptr;  // retained
    engine::LabelTTF* _getnum = nullptr;          // retained
    engine::ControlButton* _getallBtn = nullptr;  // retained
    engine::LabelTTF* _inviteLabel = nullptr;     // retained
    ui::PanelBinding _members;                    // the layout members above, by name
    CoverBtn* _tabs[kTabCount] = {};              // retained, built once
    FriendList* _friendList = nullptr;            // retained, made on first use
    FriendGet* _friendGet = nullptr;              // retained, made on first use
    FriendBuffer* _friendBuffer = nullptr;        // retained, made on first use
    std::vector<Zov::Connection> _connections;
};
