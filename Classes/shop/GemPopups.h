#pragma once
// The two small gem purchases: stamina (BuyStrength, layout "StrengthBuy"),
// whose daily purchases and rising prices follow the VIP level and the
// Strengthdata rows, and a VIP level's gift bag at its sale price
// (BuyVipBagTips, "ViplibaoTip"). A balance below the cost hands over to the
// gem-shortage popup; a balance equal to it buys.
#include <string>

#include "CCBIPanel.h"
#include "PanelBinding.h"

class BuyStrength : public CCBIPanel {
    ZOV_PANEL(BuyStrength, CCBIPanel)

  public:
    // The stamina purchase, the 10-byte header alone (the connection fills
    // the order number and the time stamp).
    static constexpr uint8_t kBuyCmd = 117;
    static constexpr uint8_t kBuyParam = 8;
    static constexpr const char* kFromPanel = "GameMainUi";

    BuyStrength();

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
    void onEnter() override;

    // The purchases a day at the player's VIP level.
    int getAllBuyTime() const;
    void updateBaseInfo();
    void clickClose(engine::Ref* sender, unsigned event);
    void clickCancel(engine::Ref* sender, unsigned event);
    void clickSure(engine::Ref* sender, unsigned event);
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    // The Strengthdata row of today's next purchase.
    unsigned nextPurchase() const;

    engine::Node* _restTime = nullptr;
    engine::Node* _costGem = nullptr;
    engine::Node* _gainStr = nullptr;
    ui::PanelBinding _members;
};

class BuyVipBagTips : public CCBIPanel {
    ZOV_PANEL(BuyVipBagTips, CCBIPanel)

  public:
    static constexpr int kShortageZOrder = 100;

    BuyVipBagTips();

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
    void onEnter() override;

    virtual int getVipLevel() const { return _vipLevel; }
    virtual void setVipLevel(int level) { _vipLevel = level; }
    void updateBaseInfo();
    // The bag's sale price: the whole number of PriceNow, 0 when empty or no number.
    static int priceOf(int vipLevel);
    void clickCancel(engine::Ref* sender, unsigned event);
    void clickSure(engine::Ref* sender, unsigned event);
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    engine::Node* _costNum = nullptr;
    engine::Node* _vipDesc = nullptr;
    int _vipLevel = 0;
    ui::PanelBinding _members;
};
