#pragma once
// The lock tip ("lockedtips"): a small popup naming what opens a closed
// feature, the player level or the dungeon stage to clear. It leaves its
// parent 1.0 s after entering the scene.
#include <string>

#include "CCBIPanel.h"

namespace engine {
class LabelTTF;
}

class LockedTips : public CCBIPanel {
    ZOV_PANEL(LockedTips, CCBIPanel)

  public:
    static constexpr float kShowSeconds = 1.0f;

    ~LockedTips() override;

    // A level above 0 names the level; else a stage id of at least 1 names the
    // stage (its `mapdata` name); else the text stays as it was.
    void setLevel(int level, unsigned int stageId);
    const std::string& getText() const { return _text; }

    void onEnter() override;
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;

  private:
    std::string _text;
    engine::LabelTTF* _label = nullptr;  // retained
};
