#pragma once
// Raising a hero's gear rank directly with the rank's upgrade item (layout
// "UpgradeDirectly"): the hero, the rank, the item's icon, the one needed and
// the count held, and the VIP level of paid completion; tag 1 closes, tag 2
// sends `massive::autoobj_levelxzb`. Main thread.
#include <cstdint>
#include <string>
#include <vector>

#include "CCBIPanel.h"
#include "PanelBinding.h"

class HeroHeader;

class UpgradeDirectly : public CCBIPanel {
    ZOV_PANEL(UpgradeDirectly, CCBIPanel)

  public:
    static constexpr unsigned kCompletionVipRow = 5;

    UpgradeDirectly();
    ~UpgradeDirectly() override;

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
    void onCreate() override;
    void onEnter() override;
    void onExit() override;
    void refreshView() override;

    virtual uint64_t getCardThisId() const { return _cardThisId; }
    virtual void setCardThisId(uint64_t id) { _cardThisId = id; }
    void buttonCallback(int tag);

    HeroHeader* itemIcon() const { return _icon; }
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    void buttonCallback(engine::Ref* sender, unsigned event);

    uint64_t _cardThisId = 0;
    HeroHeader* _icon = nullptr;  // retained
    engine::Node* _nameLabel = nullptr;
    engine::Node* _levelLabel = nullptr;
    engine::Node* _needNumLabel = nullptr;
    engine::Node* _ownNumLabel = nullptr;
    engine::Node* _vipBuQuan = nullptr;
    engine::Node* _itemLayer = nullptr;
    ui::PanelBinding _members;
};

// The upgrade item of each gear rank of a hero (`unitzb` `upgradeItem`).
std::vector<unsigned> gearRankItems(unsigned heroId);
