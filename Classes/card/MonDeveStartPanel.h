#pragma once
// The development start list (layout "cardLevelupMain"): the player's cards
// in the list of bag function 13 with its sort header; a tap opens the hero
// details on that card's level-up page. Back returns to the hero home, or to
// the task panel on its tab when the list was entered from there (enterType,
// the task panel type, reset whenever the list leaves the stage). The list's
// offset and sort survive leaving and coming back. Main thread.
#include <cstdint>
#include <string>

#include "CCBIPanel.h"
#include "MonsterBagLayer.h"
#include "PanelBinding.h"

namespace engine {
class ControlButton;
class Layer;
class Sprite;
}  // namespace engine

class MonDeveStartPanel : public CCBIPanel, public MonsterBagLayerDelegate {
    ZOV_PANEL(MonDeveStartPanel, CCBIPanel)

  public:
    static constexpr int kBagFunction = 13;  // the development targets
    static constexpr int kBackZ = 1000;

    MonDeveStartPanel();
    ~MonDeveStartPanel() override;
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
    bool ccTouchBegan(engine::Touch*) override { return false; }
    void onCreate() override;
    void onEnter() override;
    void onExit() override;

    void refreshView() override;
    void addMonsterPanel();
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
    engine::Vec2 _keptOffset{-100.0f, -100.0f};

    engine::Layer* adjustLayer = nullptr;
    engine::Sprite* sortImage = nullptr;
    engine::ControlButton* sortButton = nullptr;
    engine::ControlButton* backBtn = nullptr;
    ui::PanelBinding _members;
};
