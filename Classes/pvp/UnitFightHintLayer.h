#pragma once
// The season's purchase popup on the top UI layer: buy fights (kind 1), a
// free opponent refresh (2) or a paid one (3), each its own block with what
// it costs and what the player has. Its accept button checks the diamonds
// and, for fights, the VIP limit before it sends RefreshEnemy or
// BuyBattleTime (too few diamonds: the not-enough-diamonds popup; no fight
// left to buy: the VIP tip; nothing sent then); the free refresh is sent
// unchecked. It closes after every button; the new counts come with the
// server's next season state. Every touch stays with it while shown.
#include <array>
#include <string>

#include "CCBIPanel.h"
#include "PanelBinding.h"

class UnitFightHintLayer : public CCBIPanel {
    ZOV_PANEL(UnitFightHintLayer, CCBIPanel)

  public:
    // Kinds: 1 buy fights, 2 free refresh, 3 paid refresh.
    static constexpr int kBuyFights = 1;
    static constexpr int kFreeRefresh = 2;
    static constexpr int kPaidRefresh = 3;
    // The accept buttons' tags.
    static constexpr int kFreeRefreshTag = 1;
    static constexpr int kPaidRefreshTag = 2;
    static constexpr int kBuyFightsTag = 3;
    // RefreshEnemy's types.
    static constexpr unsigned kFreeRefreshType = 1;
    static constexpr unsigned kPaidRefreshType = 2;
    static constexpr int kGemsHintZOrder = 999;

    // The open popup or a new one, centred on the top UI layer, filled in
    // that kind; null when it cannot be built.
    static UnitFightHintLayer* showUnitFightHintLayer(int kind);

    UnitFightHintLayer();
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
    void onEnter() override;
    void onExit() override;

    // Fills the kind's block and shows it alone.
    void updateLayer(int kind);
    void buttonCallBack(engine::Ref* sender, unsigned event);
    void clickClose(engine::Ref* sender, unsigned event);

    int getKind() const { return _kind; }
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  protected:
    int _kind = 0;

  private:
    using Panel::close;
    void close();
    std::array<engine::Node*, 3> _blocks{};  // kinds 1 to 3
    engine::Node* _freeRefreshNum = nullptr;
    engine::Node* _refreshCast = nullptr;
    engine::Node* _totalMoney = nullptr;
    engine::Node* _fightCastNum = nullptr;
    engine::Node* _fightTotalMoney = nullptr;
    engine::Node* _canBuyNum = nullptr;
    ui::PanelBinding _members;
};
