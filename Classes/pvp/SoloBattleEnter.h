#pragma once
// The solo ride's stage entry (layout "QianLiPassChoose"), on the top UI
// layer: the stage's name and drops, the fight button, and for a stage with
// three stars the fight and sweep buttons and, until collected, the
// three-star reward's animation. A sweep locks its button for 3 seconds;
// out of fights it shows the refusal and, while purchases remain, the
// purchase popup. While on screen it redraws on the stage results.
#include <cstdint>
#include <string>

#include "CCBIPanel.h"
#include "PanelBinding.h"
#include "Signal.h"

class AnimateNode;

namespace engine {
class ControlButton;
class LabelTTF;
class LayerColor;
}  // namespace engine

class SoloBattleEnter : public CCBIPanel {
    ZOV_PANEL(SoloBattleEnter, CCBIPanel)

  public:
    static constexpr float kSweepLock = 3.0f;

    SoloBattleEnter();
    void onEnter() override;
    void onExit() override;

    // Opens the popup (or refills the shown one) for that stage.
    static SoloBattleEnter* showSoloBattleEnter(unsigned mapId);
    void updateLayer(int mapId);
    virtual void updateLayer();
    void updateReward();
    void delayUnLock(float seconds);
    void cleanClickLock() { _clickLock = false; }

    void clickClose(engine::Ref* sender, unsigned event);
    void starRewardBtnCall(engine::Ref* sender, unsigned event);
    void sweepBtnCall(engine::Ref* sender, unsigned event);
    void startFightBtnCall(engine::Ref* sender, unsigned event);

    uint32_t getMapId() const { return _mapId; }
    bool isClickLocked() const { return _clickLock; }
    AnimateNode* getRewardAni() const { return _rewardAni; }
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;

  protected:
    void outOfFights();

    uint32_t _mapId = 0;
    bool _clickLock = false;
    engine::ControlButton* _startFightBtn = nullptr;
    engine::ControlButton* _startFightBtnSingle = nullptr;
    engine::ControlButton* _sweepBtn = nullptr;
    engine::LabelTTF* _startFightLabel = nullptr;
    engine::LabelTTF* _startFightLabelSingle = nullptr;
    engine::LabelTTF* _sweepLabel = nullptr;
    engine::LabelTTF* _battleName = nullptr;
    engine::Node* _rewardBkgLayer = nullptr;
    engine::LayerColor* _starRewardLayer = nullptr;
    engine::Node* _starRewardAniNode = nullptr;
    AnimateNode* _rewardAni = nullptr;
    ui::PanelBinding _members;

  private:
    Zov::Connection _passInfo;
};
