#pragma once
// The star-up start list (layout "cardPromoteMain"): the cards that can
// still gain a star in the list of bag function 6 with its sort header; a
// tap opens the hero details on that card's star-up page, or shows error
// 10903 for a hero without a star-up plan. Back goes back in the main
// frame's history and brings an open task panel back on its tab. Main thread.
#include <cstdint>
#include <string>

#include "CCBIPanel.h"
#include "MonsterBagLayer.h"
#include "PanelBinding.h"

namespace engine {
class ControlButton;
class Layer;
}  // namespace engine

class MonEvoStartPanel : public CCBIPanel, public MonsterBagLayerDelegate {
    ZOV_PANEL(MonEvoStartPanel, CCBIPanel)

  public:
    static constexpr int kBagFunction = 6;  // the cards that can still gain a star
    static constexpr int kBackZ = 1000;
    static constexpr int kNoPlanError = 10903;

    MonEvoStartPanel();
    ~MonEvoStartPanel() override;
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
    bool ccTouchBegan(engine::Touch*) override { return false; }
    void onCreate() override;
    void onEnter() override;
    void onExit() override;

    void refreshView() override;
    void updateSortInfo();
    void clickClose(engine::Ref* sender, unsigned event);
    void clickSort(engine::Ref* sender, unsigned event);

    void bagTouchedIndex(uint64_t cardId, int index) override;
    void updateBtnView(const std::string& normalImage, const std::string& lightImage, bool flag) override;

    int getEnterType() const { return enterType; }
    void setEnterType(int value) { enterType = value; }
    MonsterBagLayer* getBagLayer() const { return bagLayer; }
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    MonsterBagLayer* bagLayer = nullptr;  // retained
    int enterType = 0;

    engine::Layer* adjustLayer = nullptr;
    engine::ControlButton* sortButton = nullptr;
    engine::ControlButton* backBtn = nullptr;
    ui::PanelBinding _members;
};
