#pragma once
// The hero sale chooser (layout "jiegu"): the sale candidates in the list of
// bag function 10, where the player marks cards; two quick switches mark
// every free card of quality 1 or 2; the sell button goes through the
// recycling warning (a marked card of quality 3 or more) and the returns
// preview, whose confirmation sends the sale. While on screen a resolve
// reply reloads the candidates. The marks live on the cards in the store.
#include <cstdint>
#include <string>

#include "CCBIPanel.h"
#include "MonsterBagLayer.h"
#include "PanelBinding.h"
#include "Signal.h"

namespace engine {
class Sprite;
class Layer;
class ControlButton;
}  // namespace engine

class HeroSellPanel : public CCBIPanel, public MonsterBagLayerDelegate {
    ZOV_PANEL(HeroSellPanel, CCBIPanel)

  public:
    enum Button { kQualityOne = 5, kQualityTwo = 6, kSell = 7, kBack = 8 };
    static constexpr int kStarUpPage = 51;
    static constexpr int kWarnQuality = 3;

    HeroSellPanel();
    ~HeroSellPanel() override;
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
    bool ccTouchBegan(engine::Touch*) override { return false; }
    void onCreate() override;
    void onEnter() override;
    void onExit() override;

    void refreshView() override;
    // Reads the sale candidates again and reloads the list without its entry animation.
    virtual void reloadData();
    void updateSortInfo();
    // Opens the returns preview and asks the server for the returns.
    void cardSellAction();
    void buttonCallback(engine::Ref* sender, unsigned event);
    void clickSort(engine::Ref* sender, unsigned event);

    void bagTouchedIndex(uint64_t, int) override {}
    void updateBtnView(const std::string& normalImage, const std::string& lightImage, bool flag) override;

    void setOriCardId(uint64_t id) { OriCardId = id; }
    uint64_t getOriCardId() const { return OriCardId; }
    void setIsFormHeroInfo(bool value) { IsFormHeroInfo = value; }
    bool getIsFormHeroInfo() const { return IsFormHeroInfo; }
    MonsterBagLayer* getBagLayer() const { return bagLayer; }
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    // Flips a quick switch's check mark and marks that quality accordingly.
    void toggleQuality(engine::Sprite* mark, int quality);

    MonsterBagLayer* bagLayer = nullptr;  // retained
    uint64_t OriCardId = 0;
    bool IsFormHeroInfo = false;
    engine::Vec2 _keptOffset{-100.0f, -100.0f};

    engine::Sprite* oneWhite = nullptr;
    engine::Sprite* oneBlack = nullptr;
    engine::Layer* adjustLayer = nullptr;
    engine::ControlButton* sortButton = nullptr;
    engine::Layer* btnLayer = nullptr;
    ui::PanelBinding _members;

    Zov::Connection _resolved;
};
