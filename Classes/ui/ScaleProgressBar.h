#pragma once
// A bar panel built from its own layout whose fore bar is stretched (not
// clipped) to the value and fills itself step by step, every 0.01 s by a
// hundredth of the maximum, wrapping back to zero with a new maximum the way
// an experience bar passes a level. A maximum below 1 (after a wrap whose
// next maximum is 0) makes no step, so nothing is divided by zero. Main
// thread only.
#include "CCBIPanel.h"

namespace engine {
class Scale9Sprite;
}

class ScaleProgressBar : public CCBIPanel {
    ZOV_PANEL(ScaleProgressBar, CCBIPanel)

  public:
    static constexpr int DIRECTION_HORIZONTAL = 1;  // the bar grows in width
    static constexpr int DIRECTION_VERTICAL = 2;    // in height
    static constexpr float kStepSeconds = 0.01f;

    ~ScaleProgressBar() override;

    void onEnter() override;
    void onExit() override;
    // Stretches the panel over the visible width and starts the fore bar empty.
    void onCreate() override;
    // "_bgBar" and "_fgBar", nine-slice sprites; another kind binds nothing.
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;

    // Raises the target; a value not above the shown value is ignored.
    void setValue(int value, float unused);
    // Fills the bar now and queues a wrap to `nextMaximum`, after which the
    // bar fills to `nextTarget`.
    void resetValue(int nextTarget, int nextMaximum);
    // Back bar and panel take the back size, the fore bar the fore size.
    void initWithSize(const engine::Size& foreSize, const engine::Size& backSize);
    void setDirection(int direction) { _direction = direction; }
    // One step towards the target, then the wrap when the bar is full.
    void updateBar(float dt);

    int getDirection() const { return _direction; }
    float getFullLength() const { return _fullLength; }
    int getShown() const { return _shown; }
    int getMaximum() const { return _maximum; }
    int getTarget() const { return _target; }
    int getNextMaximum() const { return _nextMaximum; }
    int getNextTarget() const { return _nextTarget; }
    engine::Scale9Sprite* getBgBar() const { return _bgBar; }
    engine::Scale9Sprite* getFgBar() const { return _fgBar; }

  private:
    // The fore bar's length along the direction; the other side unchanged.
    void setForeLength(float length);

    int _direction = DIRECTION_HORIZONTAL;
    float _fullLength = 0.0f;
    int _shown = 0;
    int _maximum = 100;
    int _target = 0;
    int _nextMaximum = 100;
    int _nextTarget = 0;
    engine::Scale9Sprite* _bgBar = nullptr;  // retained
    engine::Scale9Sprite* _fgBar = nullptr;  // retained
};
