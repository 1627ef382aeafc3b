#pragma once
// The solo ride's three-star reward (layout "QianLiPass3starReward"), on the
// top UI layer: the stage's stars and the first four items of its reward;
// its button claims the reward and closes.
#include <cstdint>
#include <string>

#include "CCBIPanel.h"
#include "PanelBinding.h"

class AnimateNode;

class SoloStarRewardLayer : public CCBIPanel {
    ZOV_PANEL(SoloStarRewardLayer, CCBIPanel)

  public:
    static constexpr unsigned kSlots = 4;

    SoloStarRewardLayer();
    void onCreate() override;

    static SoloStarRewardLayer* showSoloStarRewardLayer(unsigned mapId);
    void updateLayer(unsigned mapId);
    void updateLayer();
    void rewardBtnCall(engine::Ref* sender, unsigned event);
    void clickClose(engine::Ref* sender, unsigned event);

    uint32_t getMapId() const { return _mapId; }
    AnimateNode* getStarAni() const { return _starAni; }
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;

  private:
    uint32_t _mapId = 0;
    engine::Node* _starBkgNode = nullptr;
    engine::Node* _rewardBkg = nullptr;
    AnimateNode* _starAni = nullptr;
    ui::PanelBinding _members;
};
