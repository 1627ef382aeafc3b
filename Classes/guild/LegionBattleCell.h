#pragma once
// One row of the guild-dungeon screen (layout "GuildFB_FBCell"): an instance's
// name, clearance or sign-ups, the time left counting down each second while
// the row is on stage, and, once over, its end mark or its loot count. It
// takes no touches: the table takes them.
#include <cstdint>
#include <string>

#include "CCBIPanel.h"
#include "PanelBinding.h"

namespace engine {
class LabelTTF;
class LayerColor;
class Sprite;
}  // namespace engine

class LegionBattleCell : public CCBIPanel {
    ZOV_PANEL(LegionBattleCell, CCBIPanel)

  public:
    // The seconds left of an instance made at `createTime` that runs
    // `minutes`, at server second `now`: worked out in 64 bits and held to
    // the int range, so a far-off or a long-gone time cannot wrap around.
    static int32_t secondsLeft(uint32_t createTime, uint32_t minutes, uint64_t now);
    // "HH:MM:SS" of a non-negative count of seconds.
    static std::string clockText(int32_t seconds);

    LegionBattleCell();
    void onEnter() override;
    void onExit() override;
    bool ccTouchBegan(engine::Touch* touch) override;
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;

    // Fills the row for the instance at that list position.
    void updateLayer(int index);
    // The selection frame is shown exactly when `index` is the row's.
    void updateSelectedState(int index);
    // One tick of the countdown.
    void tick();

    int getCellIndex() const { return _cellIndex; }
    int32_t getRemainSeconds() const { return _remainSeconds; }
    bool isFinished() const { return _finished; }
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    engine::LabelTTF* _name = nullptr;
    engine::Sprite* _joinFightTip = nullptr;
    engine::LabelTTF* _lastTimeTip = nullptr;
    engine::LabelTTF* _lastTimeLabel = nullptr;
    engine::LabelTTF* _joinNumTip = nullptr;
    engine::LabelTTF* _joinNumLabel = nullptr;
    engine::LabelTTF* _joinNumTarTip = nullptr;
    engine::LabelTTF* _joinNumTarLabel = nullptr;
    engine::LabelTTF* _completeProcent = nullptr;
    engine::LabelTTF* _completeProcentTip = nullptr;
    engine::Sprite* _selectedTip = nullptr;
    engine::Sprite* _cellBkgSprite = nullptr;
    engine::LayerColor* _awardTipNode = nullptr;
    engine::LabelTTF* _awardLabel = nullptr;
    engine::Sprite* _passNodeFailTip = nullptr;
    engine::Sprite* _passNodeSucTip = nullptr;
    ui::PanelBinding _members;
    int _cellIndex = 0;
    int32_t _remainSeconds = 0;
    uint64_t _lastServerSecond = 0;
    bool _finished = false;
};
