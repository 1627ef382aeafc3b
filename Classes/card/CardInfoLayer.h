#pragma once
// The hero information pop-up (layout "CardInfo"): a hero described by its
// base id (a `unitdata` row, not a card the player owns): portrait, name in
// its quality colour, element, country, aptitude, attacks, growth per level,
// and a vertically scrolling body (`CardInfoGunDong`) with the attribute,
// skill and star pages. The info mode (1 new hero, 2 catalogue) decides the
// new-hero marker, whether the exchange button may show, and that closing in
// mode 1 removes the head of the new-card queue. Main thread.
#include <string>

#include "CCBIPanel.h"
#include "PanelBinding.h"
#include "Signal.h"
#include "engine/ui/ScrollView.h"

class CardInfoGunDong;

namespace engine {
class ControlButton;
class Sprite;
}  // namespace engine

class CardInfoLayer : public CCBIPanel, public engine::ScrollViewDelegate {
    ZOV_PANEL(CardInfoLayer, CCBIPanel)

  public:
    static constexpr int kNewHeroMode = 1;
    static constexpr int kCatalogueMode = 2;
    static constexpr int kStars = 5;
    // Lua game event 15, the scripts' "getCardOK".
    static constexpr int kCardClosedEvent = 15;

    CardInfoLayer();
    ~CardInfoLayer() override;

    struct Signals {
        // A hero's details closed: a revealed hero hands the recruit panel
        // beneath back its screen.
        Zov::Signal<> closed;
    };
    static Signals& signals();

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
    // Builds the scrolling body once, then hides the share group.
    void onCreate() override;
    void refreshView() override {}

    // Stores the hero and the mode and redraws.
    void updateBaseInfo(unsigned int baseId, int infoMode);
    // The close button and its caption hidden, the share group shown.
    void setShareMode();
    bool isShareMode() const { return _shareMode; }
    // "GAME_SHARE_OK": the share button is disabled.
    void shareSuccCallBack();
    // Opened from the recruit panel's shard cell; the layer itself does not read it.
    void setIsFromExchange(bool value) { _fromExchange = value; }
    bool getIsFromExchange() const { return _fromExchange; }
    unsigned int getBaseId() const { return _baseId; }
    int getKind() const { return _infoMode; }
    int getVoiceIndex() const { return _voiceIndex; }
    static float getBaseValue(int base, float growth, int star, int level);

    // By tag: 1 and 4 close, 2 exchange, 3 share, 5 voice.
    void buttonCallback(engine::Ref* sender, unsigned event);

    engine::Node* getMember(const std::string& name) const { return _members.find(name); }
    CardInfoGunDong* getBody() const { return _body; }
    engine::ScrollView* getScrollView() const { return _scroll; }

  private:
    using Panel::close;
    void close();
    void playVoice();

    engine::Node* _starLevelBkg = nullptr;
    engine::Sprite* _heroImg = nullptr;
    engine::Node* _newHeroIcon = nullptr;
    engine::Node* _heroName = nullptr;
    engine::Node* _exchangeBtn = nullptr;
    engine::Node* _confirmBtn = nullptr;
    engine::Node* _infoBkgNode = nullptr;
    engine::Node* _pageIconBkg = nullptr;
    engine::Sprite* _wuxingIcon = nullptr;
    engine::Node* _atkGrow = nullptr;
    engine::Node* _defGrow = nullptr;
    engine::Node* _lifeGrow = nullptr;
    engine::Node* _atkSegment = nullptr;
    engine::Node* _ziZhi = nullptr;
    engine::Sprite* _countryImg = nullptr;
    engine::Node* _okBtnLabel = nullptr;
    engine::Node* _shareNode = nullptr;
    engine::ControlButton* _shareBtn = nullptr;
    ui::PanelBinding _members;

    unsigned int _baseId = 0;
    int _infoMode = kCatalogueMode;
    int _voiceIndex = 0;
    bool _shareMode = false;
    bool _fromExchange = false;
    CardInfoGunDong* _body = nullptr;       // retained
    engine::ScrollView* _scroll = nullptr;  // retained
};
