#pragma once
// One row of the solo ride's ranking (layout "QianLiRankCell"): the rank,
// name, stars and farthest stage of the ranked player at its 1-based rank;
// its button (tag 1) asks for that player's profile.
#include <cstdint>
#include <string>

#include "CCBIPanel.h"
#include "PanelBinding.h"

namespace engine {
class LabelTTF;
class Sprite;
}  // namespace engine

class SoloRankCell : public CCBIPanel {
    ZOV_PANEL(SoloRankCell, CCBIPanel)

  public:
    static constexpr int kViewTag = 1;

    SoloRankCell();
    void onEnter() override;

    void updateCell(int rank);
    void updateCell();
    void buttonCallBack(engine::Ref* sender, unsigned event);

    int32_t getIndex() const { return _index; }
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;

  private:
    engine::LabelTTF* _userName = nullptr;
    engine::LabelTTF* _rankNum = nullptr;
    engine::LabelTTF* _starNum = nullptr;
    engine::LabelTTF* _taskName = nullptr;
    engine::Sprite* _randNumSprite = nullptr;
    int32_t _index = 0;
    ui::PanelBinding _members;
};
