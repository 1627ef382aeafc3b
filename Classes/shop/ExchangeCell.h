#pragma once
// The hero-soul exchange: one fragment of the bag as a grid cell
// ("DuihuanCell": its icon, name in its quality's colours, progress toward
// the exchange or the exchange button, the owned and selected marks) and the
// confirmation ("DuihuanConfirm") that sends card::ExchangeCard. The hosts
// (the recruit panel's exchange tab, the soul resolve panel) lay the cells
// out and decide what touching one does.
#include <cstdint>
#include <string>

#include "CCBIPanel.h"
#include "PanelBinding.h"

class HeroHeader;

class ExchangeCell : public CCBIPanel {
    ZOV_PANEL(ExchangeCell, CCBIPanel)

  public:
    static constexpr int kTipsTag = 100;
    ExchangeCell();
    ~ExchangeCell() override;
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
    void onEnter() override;
    // The grid takes the touches.
    bool ccTouchBegan(engine::Touch* /*touch*/) override { return false; }

    virtual uint64_t getThisId() const { return _thisId; }
    virtual void setThisId(uint64_t id) { _thisId = id; }
    // Redraws from the bag and the tables; a fragment gone from the bag
    // keeps the last look.
    void updateBaseInfo();
    // The exchange button: the confirmation, or the bag-full hint.
    void clickExchange(engine::Ref* sender, unsigned event);

    HeroHeader* getHead() const { return _head; }
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    uint64_t _thisId = 0;
    HeroHeader* _head = nullptr;  // retained, made on the first draw
    engine::Node* _itemName = nullptr;
    engine::Node* _ownNum = nullptr;
    engine::Node* _needNum = nullptr;
    engine::Node* _extraNum = nullptr;
    engine::Node* _exchangeWriting = nullptr;
    engine::Node* _icon = nullptr;
    engine::Node* _selected = nullptr;
    engine::Node* _haveGained = nullptr;
    engine::Node* _progressBg = nullptr;
    engine::Node* _progressBar = nullptr;
    engine::Node* _exchangeBtn = nullptr;
    ui::PanelBinding _members;  // the layout members above (retained), by name
};

// Holds input while shown; sure sends the exchange and waits for the reply,
// which takes the popup away.
class ExchangeTips : public CCBIPanel {
    ZOV_PANEL(ExchangeTips, CCBIPanel)

  public:
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
    void onEnter() override;
    virtual uint64_t getThisId() const { return _thisId; }
    virtual void setThisId(uint64_t id) { _thisId = id; }
    void clickSure(engine::Ref* sender, unsigned event);
    void clickClose(engine::Ref* sender, unsigned event);

  private:
    uint64_t _thisId = 0;
};
