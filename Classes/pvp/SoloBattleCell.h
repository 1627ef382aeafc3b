#pragma once
// One stage row of the solo ride's stage list (layout "QianLiPassCell"): its
// art, name and stars, the lock overlay with the stars it needs, and the
// three-star reward's animation while the reward waits. The star-gain
// timeline plays once after a single-stage result.
#include <cstdint>
#include <string>

#include "CCBIPanel.h"
#include "PanelBinding.h"

class AnimateNode;

namespace engine {
class LabelTTF;
class Sprite;
}  // namespace engine

class SoloBattleCell : public CCBIPanel {
    ZOV_PANEL(SoloBattleCell, CCBIPanel)

  public:
    SoloBattleCell();
    void onEnter() override;

    // Shows the stage at that row.
    void updateLayer(unsigned index);
    void updateLayer();

    uint32_t getIndex() const { return _index; }
    uint32_t getMapId() const { return _mapId; }
    AnimateNode* getStarAni() const { return _starAni; }
    AnimateNode* getRewardAni() const { return _rewardAni; }
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    // A row leaves its touches to the list's table, which taps, drags and
    // highlights it (the buttons on it still take their own).
    bool ccTouchBegan(engine::Touch* /*touch*/) override { return false; }

  private:
    void createAnimations();

    engine::LabelTTF* _unLockTipLabel = nullptr;
    engine::LabelTTF* _unLockDscpLabel = nullptr;
    engine::LabelTTF* _unLockStarNum = nullptr;
    engine::LabelTTF* _nameLabel = nullptr;
    engine::Sprite* _unLockStar = nullptr;
    engine::Node* _starNode = nullptr;
    AnimateNode* _starAni = nullptr;
    AnimateNode* _rewardAni = nullptr;
    engine::Node* _starRewardAniNode = nullptr;
    uint32_t _index = 0;
    uint32_t _mapId = 0;
    engine::Sprite* _bgSprite = nullptr;
    engine::Sprite* _lockBkg = nullptr;
    engine::Node* _lockNode = nullptr;
    bool _drawn = false;
    ui::PanelBinding _members;
};
