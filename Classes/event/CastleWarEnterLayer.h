#pragma once
// The castle-war entry panel ("Castle_War_Choose"), opened by the war
// information's answer: the player's side, the two commanders with their
// head widgets, and the four heroes of line-up 0 as figures with their
// direction arrows. Button 1 edits the line-up in the main frame, button 2
// asks to enter (`battle::EnterCityBattle`). Every touch is its own while it
// is on stage; entering raises script event 51.
#include <string>

#include "CCBIPanel.h"
#include "PanelBinding.h"
#include "battle.pb.h"

class CastleHeadLayer;
namespace engine {
class LabelTTF;
}

class CastleWarEnterLayer : public CCBIPanel {
    ZOV_PANEL(CastleWarEnterLayer, CCBIPanel)

  public:
    static constexpr int kHeroSlots = 4;
    static constexpr int kLineUpTag = 1;
    static constexpr int kEnterTag = 2;
    static constexpr int kScriptEvent = 51;  // "enterCityWarSelectHero"
    static constexpr float kFigureScale = 0.8f;
    static constexpr float kArrowOffset = -70.0f;

    CastleWarEnterLayer();
    ~CastleWarEnterLayer() override;

    // Takes the open panel or creates one, centred on the top UI layer, then
    // fills it; null when it cannot be built.
    static CastleWarEnterLayer* showCastleWarEnterLayer(const battle::GetCityBattleInfo& message);
    virtual void updateLayer(const battle::GetCityBattleInfo& message);
    void buttonCallback(engine::Ref* sender, unsigned event);

    // The two head widgets under their holders.
    void onCreate() override;
    void onEnter() override;
    void onExit() override;
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;

    // Hero slot 0..3's holder, or null.
    engine::Node* getHeroHolder(int slot) const;
    CastleHeadLayer* getHead(bool first) const { return first ? _firstHeadLayer : _secondHeadLayer; }
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  protected:
    battle::GetCityBattleInfo _info;  // the message shown

  private:
    void fillSlot(int slot, uint64_t cardId);

    engine::LabelTTF* _selfArmy = nullptr;   // retained
    engine::LabelTTF* _enemyName = nullptr;  // retained
    engine::LabelTTF* _selfName = nullptr;   // retained
    engine::Node* _heroIcons[kHeroSlots] = {};
    engine::Node* _firstHead = nullptr;           // retained
    engine::Node* _secondHead = nullptr;          // retained
    CastleHeadLayer* _firstHeadLayer = nullptr;   // retained
    CastleHeadLayer* _secondHeadLayer = nullptr;  // retained
    ui::PanelBinding _members;
};
