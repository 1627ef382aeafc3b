#pragma once
// The arena's confirmation popup (layout "PvpHint"), also opened by the
// shops' refresh buttons and by a buy refused for want of currency. Eight
// kinds, each a node of its own in the layout: the popup shows the node of
// its kind, writes the numbers that kind needs, and its buttons send the
// kind's request. The kinds that cost diamonds check the balance first and
// open the not-enough-diamonds popup instead of sending.
#include <cstdint>
#include <string>

#include "CCBIPanel.h"
#include "PanelBinding.h"

namespace engine {
class LabelTTF;
class ControlButton;
}  // namespace engine

class PvpHintLayer : public CCBIPanel {
    ZOV_PANEL(PvpHintLayer, CCBIPanel)

  public:
    // The kinds.
    static constexpr int kRefreshShop = 0;
    static constexpr int kMoneyShort = 1;
    static constexpr int kFreeRefresh = 2;
    static constexpr int kPaidRefresh = 3;
    static constexpr int kClearCooldown = 4;
    static constexpr int kBuyChallenge = 5;
    static constexpr int kTargetInFight = 6;
    static constexpr int kTargetRankChanged = 7;
    static constexpr int kKinds = 8;
    // Button tags: 1 confirms, 2 cancels, 3 is kind 0's back button.
    static constexpr int kSureTag = 1;
    static constexpr int kCancelTag = 2;
    static constexpr int kBackTag = 3;

    PvpHintLayer();
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;

    // A new popup centred on the top UI layer, set to the kind and target;
    // null when it cannot be shown.
    static PvpHintLayer* showPvpHintLayer(int kind, uint64_t charId);
    // Shows the node of the kind and writes its numbers.
    virtual void updateLayer(int kind);
    int getKind() const { return _kind; }
    uint64_t getCharId() const { return _charId; }
    void setCharId(uint64_t charId) { _charId = charId; }
    // Diamonds to clear the challenge cooldown: 4 for each started minute.
    static int getCleanFightCDCast();
    // Diamonds for one more challenge today (row 4 of pksettings).
    static int64_t getBuyFightCast();
    void closeLayer();

    // One callback per kind; the pressed button's tag tells which.
    void refreshShopList(int tag);
    void moneyUnEnough(int tag);
    void refreshFightTarget(int tag);
    void castRefreshTarget(int tag);
    void cleanFightCDCallBack(int tag);
    void noFightNumCallBack(int tag);
    void targetInFightCallBack(int tag);
    void targetRankChange(int tag);

    // The node bound under that layout name, or null.
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    // Puts up the not-enough-diamonds popup in this popup's place.
    void notEnough();
    // An empty popup (a kind outside 0-7): any button only closes it.
    bool closedOutsideTheKinds();

    int _kind = -1;
    uint64_t _charId = 0;
    engine::Node* _kindNodes[kKinds] = {};
    engine::LabelTTF* _refreshShopCast = nullptr;
    engine::LabelTTF* _refreshFightNum = nullptr;
    engine::LabelTTF* _refreshFightCast = nullptr;
    engine::LabelTTF* _cleanCDCast = nullptr;
    engine::LabelTTF* _fightCast = nullptr;
    engine::ControlButton* _shopSureBtn = nullptr;
    engine::ControlButton* _shopCancelBtn = nullptr;
    engine::ControlButton* _shopBackBtn = nullptr;
    engine::LabelTTF* _sureWriting = nullptr;
    engine::LabelTTF* _cancelWriting = nullptr;
    engine::LabelTTF* _refreshTimeWriting = nullptr;
    engine::LabelTTF* _backWriting = nullptr;
    ui::PanelBinding _members;  // the bound nodes above, by name
};
