#pragma once
// The result of a won rob ("AnDuEnd"), over the battle scene: the robbed
// fragment, four face-down cards (`OpenCardAnimate`) of which the player
// flips one, once per opening, after the timeline unlocks them; the other
// three then show what they held. Below, the items the robbed player still
// holds with the pursue button, or the tip that no pursuit is possible.
// Closing leaves the battle.
#include <cstdint>
#include <string>

#include "CCBIPanel.h"
#include "PanelBinding.h"

class OpenCardAnimate;
class stRobReward;

class RobFightEnd : public CCBIPanel {
    ZOV_PANEL(RobFightEnd, CCBIPanel)

  public:
    static constexpr int kCards = 4;
    static constexpr int kAgainSlots = 5;
    static constexpr int kHeadTag = 1;
    static constexpr int kOtherCards = 3;
    static constexpr uint32_t kLocked = 32;
    static constexpr uint32_t kUnlocked = 2;

    RobFightEnd();
    ~RobFightEnd() override;
    // The cards and the heads.
    void onCreate() override;
    void onEnter() override;
    void onExit() override;
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
    engine::CallFuncHandler onResolveCCBCCCallFuncSelector(engine::Ref* target,
                                                           const std::string& selectorName) override;
    // Flips the first card hit, once the cards are unlocked and none is flipped.
    bool ccTouchBegan(engine::Touch* touch) override;

    void updateLayer(const stRobReward& reward);
    // "showCard": the cards come in 0.3 s apart; "firstArrow": they unlock.
    void showCard();
    void unLockEvent();
    void runOpenCardAni();
    void showUnOpenCard();
    void showLayer();
    void relayoutRob();
    void fightAgain(engine::Ref* sender, unsigned event);
    void clickClose(engine::Ref* sender, unsigned event);

    OpenCardAnimate* getCard(int index) const;
    int getSelectIndex() const { return _selectIndex; }
    bool isEventLocked() const { return _eventLocked; }
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    OpenCardAnimate* _cardNodes[kCards] = {};  // retained
    uint32_t _cardItemId = 0;
    uint32_t _cardItemNum = 0;
    uint32_t _otherItemIds[kOtherCards] = {};
    uint32_t _otherItemNums[kOtherCards] = {};
    uint64_t _tarCharId = 0;
    size_t _againItemCount = 0;
    bool _canRobAgain = false;
    bool _eventLocked = true;
    int _selectIndex = -1;
    engine::Node* _cardBkgLayer = nullptr;     // retained
    engine::Node* _robAgainLayer = nullptr;    // retained
    engine::Node* _noRobTipLayer = nullptr;    // retained
    engine::Node* _robOtherCardTip = nullptr;  // retained
    engine::Node* _robCardTip = nullptr;       // retained
    engine::Node* _robCardNode = nullptr;      // retained
    ui::PanelBinding _members;
};
