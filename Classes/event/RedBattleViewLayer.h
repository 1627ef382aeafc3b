#pragma once
// The Dav Ozedi stage view ("RedCliffBattleView"), opened on the map panel
// by a stage's detail: the enemy player and up to four of its heroes, the
// stage's name and buff, the pass count, the reward multiplier it gives and
// up to four rewards scaled by it. Close (tag 1) removes the view; fight
// (tag 2) removes it and opens the line-up on the map panel. Touching an
// enemy head asks for that hero's details. It keeps no stage data: every
// redraw reads the event store.
#include <cstdint>
#include <string>

#include "CCBIPanel.h"
#include "HeroHeader.h"
#include "PanelBinding.h"

namespace engine {
class Sprite;
}

class RedBattleViewLayer : public CCBIPanel, public HeroHeaderDelegate {
    ZOV_PANEL(RedBattleViewLayer, CCBIPanel)

  public:
    static constexpr int kPlaces = 4;
    static constexpr int kHeadTag = 1;
    static constexpr unsigned kExtraItem = 9999;
    static constexpr int kDetailType = 2;

    RedBattleViewLayer();
    ~RedBattleViewLayer() override;

    // The stage to show, then the redraw.
    virtual void updateLayer(uint32_t stageId);
    uint32_t getStageId() const { return _stageId; }
    // The pass count and the reward multiplier it gives.
    void refreshView() override;
    int getPassNum() const { return _passNum; }
    float getRewardFactor() const { return _rewardFactor; }

    // The difficulty row's factor for a pass count: row min(passes + 1, rows);
    // 0 without rows. "%d.%d" of the factor rounded to one decimal (a
    // negative one with its sign in front of the rounded magnitude).
    static float factorForPasses(int passes);
    static std::string factorText(float factor);
    // int(value x factor + 0.5), in double, through the checked cast to the
    // unsigned range (NaN gives 0).
    static uint32_t scaled(double value, float factor);

    // An enemy head: the first unit of that base id is asked for.
    void heroHeaderWithIdx(int id, const std::string& text) override;

    // Tag 1 close, 2 fight.
    void buttonCallback(engine::Ref* sender, unsigned event);
    void pressButton(int tag);

    void onCreate() override;
    void onEnter() override;
    void onExit() override;
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;

    engine::Node* getMember(const std::string& name) const { return _members.find(name); }
    // The place node of head or reward place 1-4, and its head.
    engine::Node* getHeadPlace(int place) const;
    engine::Node* getRewardPlace(int place) const;
    static HeroHeader* headOf(engine::Node* place);

  private:
    uint32_t _stageId = 0;
    int _passNum = 0;
    float _rewardFactor = 0.0f;
    engine::Node* _headBkgNode = nullptr;
    engine::Node* _rewardBkgNode = nullptr;
    engine::Node* _nameLabel = nullptr;
    engine::Node* _levelLabel = nullptr;
    engine::Node* _nodeName = nullptr;
    engine::Node* _buffDscp = nullptr;
    engine::Sprite* _buffIcon = nullptr;
    engine::Node* _passNumLabel = nullptr;
    engine::Node* _powerLabel = nullptr;
    ui::PanelBinding _members;
};
