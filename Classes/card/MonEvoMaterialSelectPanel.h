#pragma once
// The star-up card-material chooser (layout "cardPromoteSelect2"): the cards
// of the evolving card's material star in the list of bag function 7, where
// the player marks the ones to consume, and "selected/needed" for the first
// card material of the current star. The marks live on the cards in the
// store, so leaving and coming back keeps them. Confirm returns to the
// star-up page. Main thread.
#include <cstdint>
#include <string>

#include "CCBIPanel.h"
#include "MonsterBagLayer.h"
#include "PanelBinding.h"

namespace engine {
class Layer;
}

class MonEvoMaterialSelectPanel : public CCBIPanel, public MonsterBagLayerDelegate {
    ZOV_PANEL(MonEvoMaterialSelectPanel, CCBIPanel)

  public:
    static constexpr int kBagFunction = 7;  // the evolving card's card materials

    MonEvoMaterialSelectPanel();
    ~MonEvoMaterialSelectPanel() override;
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
    bool ccTouchBegan(engine::Touch*) override { return false; }
    void onEnter() override;

    void refreshView() override;
    void updateSelectNum();
    void clickSure(engine::Ref* sender, unsigned event);

    void bagTouchedIndex(uint64_t cardId, int index) override;
    void updateBtnView(const std::string&, const std::string&, bool) override {}

    MonsterBagLayer* getBagLayer() const { return bagLayer; }
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    // The count of the evolving card's first card material (0 without one).
    static int neededCards();

    MonsterBagLayer* bagLayer = nullptr;  // retained
    engine::Layer* adjustLayer = nullptr;
    engine::Node* selectedNum = nullptr;
    ui::PanelBinding _members;
};
