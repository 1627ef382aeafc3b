#pragma once
// One row of the publish list (layout "GuildFB_PubLishCell"): a base dungeon's
// name, difficulty, stages, duration and activity cost, its level limit while
// the guild is below it and a mark while an instance of it runs. Its touches
// go to the list.
#include <cstdint>
#include <string>

#include "CCBIPanel.h"
#include "PanelBinding.h"

namespace engine {
class LabelTTF;
class LayerColor;
class Sprite;
}  // namespace engine

class LegionPublishCell : public CCBIPanel {
    ZOV_PANEL(LegionPublishCell, CCBIPanel)

  public:
    // A duration in minutes as "%02d:%02d:00" (hours, minutes).
    static std::string durationText(uint32_t minutes);

    LegionPublishCell();
    bool ccTouchBegan(engine::Touch* touch) override;
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;

    // Fills the row for the base dungeon at that position; a position
    // without one leaves the row as it was.
    void updateLayer(int position);
    int getCellIndex() const { return _cellIndex; }
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    int _cellIndex = 0;
    engine::LabelTTF* _legionBattleName = nullptr;
    engine::LabelTTF* _battleHardLabel = nullptr;
    engine::LabelTTF* _battleNodeNum = nullptr;
    engine::LabelTTF* _battleLastTime = nullptr;
    engine::LabelTTF* _openBattleCast = nullptr;
    engine::LayerColor* _levelLimitLayer = nullptr;
    engine::LabelTTF* _levelLimitLabel = nullptr;
    engine::Sprite* _cellBkgSprite = nullptr;
    engine::LayerColor* _publishTipLayer = nullptr;
    ui::PanelBinding _members;
};
