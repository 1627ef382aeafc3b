#pragma once
// A gift-bag row of one VIP level, by its index among the levels that have a
// bag (the levels right above those without one): "vip" and the level, up to
// five items of the level's one-time reward list, and whether the bag is
// locked, buyable or bought. Its "clickGain" asks for the bag at once, without
// the purchase popup. It has no node loader and no registry row, and no list
// creates it. Main thread only.
#include <cstdint>
#include <string>

#include "CCBIPanel.h"
#include "PanelBinding.h"

class HeroHeader;

class VipBagCell : public CCBIPanel {
  public:
    static constexpr const char* msClassTypeName = "VipBagCell";
    static constexpr int kIcons = 5;

    std::string getTypeName() const override { return msClassTypeName; }
    bool _isKindOf(const std::string& typeName) const override {
        return typeName == msClassTypeName || CCBIPanel::_isKindOf(typeName);
    }
    ZOV_CREATE(VipBagCell)

    VipBagCell();
    ~VipBagCell() override;

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;

    int getIndex() const { return _index; }
    // Stores the index and draws its level's bag.
    void setIndex(int index);
    // The VIP level the index stands for.
    int vipLevelOf() const;
    // Sends massive::GetVipGiftBag for the level.
    void clickGain(engine::Ref* sender, unsigned event);

    HeroHeader* getIcon(int k) const { return k >= 0 && k < kIcons ? _icons[k] : nullptr; }
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    int32_t _index = 0;
    engine::Node* _vipLevel = nullptr;
    engine::Node* _hasGainBtn = nullptr;
    engine::Node* _cannotGainBtn = nullptr;
    engine::Node* _gainBtn = nullptr;
    engine::Node* _rewards[kIcons] = {};
    HeroHeader* _icons[kIcons] = {};  // children of the reward places' parents
    ui::PanelBinding _members;
};
