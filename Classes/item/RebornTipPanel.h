#pragma once
// The rebirth confirmation over the rebirth screen (layout
// "HuishouChongshengTips"): the hero's name in its quality's colours, the
// share each kind of rebirth gives back (settings rows 1015 and 1016), and
// the high rebirth's cost (row 1017, "item,count"): that many of the item, or
// when too few are held, count × the item's `buyPrice` in diamonds. Tag 1
// sends `newmassive::ReqHighRebirth` when the cost is covered, else opens the
// not-enough-diamonds popup and stays; tag 2 sends
// `newmassive::ReqNormalRebirth`; others close. A cost row of fewer than two
// parts shows no cost and its button sends nothing; a card gone from the card
// store is never sent. Takes every touch while shown. Main thread.
#include <cstdint>
#include <optional>
#include <string>

#include "CCBIPanel.h"
#include "PanelBinding.h"

class RebornTipPanel : public CCBIPanel {
    ZOV_PANEL(RebornTipPanel, CCBIPanel)

  public:
    static constexpr uint32_t kNormalShareRow = 1016;  // shown in giveback1
    static constexpr uint32_t kHighShareRow = 1015;    // shown in giveback2
    static constexpr uint32_t kCostRow = 1017;
    static constexpr uint32_t kDiamondPicture = 1;  // the item whose picture stands for diamonds
    static constexpr int kGemsHintZ = 2000;

    struct Cost {
        uint32_t itemId = 0;
        int count = 0;
    };

    RebornTipPanel();
    ~RebornTipPanel() override;

    // The high rebirth's cost from row 1017; none with fewer than two parts.
    static std::optional<Cost> highCost();

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
    void onEnter() override;
    void refreshView() override {}

    virtual uint64_t getCardId() const { return _cardId; }
    virtual void setCardId(uint64_t cardId) { _cardId = cardId; }
    void updateBaseInfo();
    void buttonCallback(int tag);

    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    void buttonCallback(engine::Ref* sender, unsigned event);
    using Panel::close;
    void close();
    bool cardHeld() const;

    engine::Node* _heroName = nullptr;
    engine::Node* _giveback1 = nullptr;
    engine::Node* _giveback2 = nullptr;
    engine::Node* _costNum = nullptr;
    uint64_t _cardId = 0;
    engine::Node* _costIcon = nullptr;
    ui::PanelBinding _members;
};
