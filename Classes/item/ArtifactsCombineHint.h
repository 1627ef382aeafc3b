#pragma once
// The result popup of a made treasure (layout "ArtifactsCombineHint"): its
// picture and name, view (1: the new treasure's details), share (2: when the
// treasure has a share text) and close (8). A share that went through
// ("GAME_SHARE_OK") disables the share button. Main thread.
#include <cstdint>

#include "CCBIPanel.h"
#include "PanelBinding.h"

namespace engine {
class ControlButton;
}

class ArtifactsCombineHint : public CCBIPanel {
    ZOV_PANEL(ArtifactsCombineHint, CCBIPanel)

  public:
    static constexpr int kViewTag = 1;
    static constexpr int kShareTag = 2;
    static constexpr int kCloseTag = 8;

    ArtifactsCombineHint();
    ~ArtifactsCombineHint() override;

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
    void onCreate() override;
    void setTreasureId(uint32_t id);
    void setTreasureThisId(uint64_t thisId) { _thisId = thisId; }
    void shareSuccCallBack();
    void buttonCallback(engine::Ref* sender, unsigned event);
    void press(int tag);

    uint32_t getTreasureId() const { return _treasureId; }
    uint64_t getTreasureThisId() const { return _thisId; }
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    engine::Node* _nameLabel = nullptr;
    engine::Node* _itemIcon = nullptr;
    engine::Node* _shareNode = nullptr;
    engine::ControlButton* _shareBtn = nullptr;
    ui::PanelBinding _members;
    uint32_t _treasureId = 0;
    uint64_t _thisId = 0;
};
