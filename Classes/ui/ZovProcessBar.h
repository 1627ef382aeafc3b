#pragma once
// The value bar of layout files (class name "ZovProcessBar"): a back picture,
// a fore picture revealed from the left in proportion to value / maximum
// through a progress timer, and an optional "value/maximum" text. Value
// changes are animated; a maximum below 1 makes them do nothing, so no
// percentage is ever divided by zero. Main thread only.
#include <functional>
#include <string>

#include "engine/layout/NodeLoader.h"
#include "engine/nodes/Node.h"

namespace engine {
class LabelBMFont;
class LabelTTF;
class ProgressTimer;
class SpriteFrame;
}  // namespace engine

enum ProgressType : int {
    PROGRESS_TYPE_RADIAL = 0,
    PROGRESS_TYPE_BAR = 1,
};

enum ProgressDirection : int {
    PROGRESS_DIRECTION_FROM_LEFT = 1,   // midpoint (0, 1)
    PROGRESS_DIRECTION_FROM_RIGHT = 2,  // midpoint (1, 0)
};

// What a derived bar writes into its own label; the base class only keeps it.
enum ProgressLabelType : int {
    PROGRESS_LABEL_NONE = 0,
    PROGRESS_LABEL_PERCENT = 1,
};

class ZovProcessBar : public engine::Node {
  public:
    static constexpr int kBackTag = 100;
    static constexpr int kLabelTag = 150;
    static constexpr int kBackZ = 2;
    static constexpr int kForeZ = 3;
    static constexpr int kLabelZ = 4;

    // A new, initialised, autoreleased bar with its value label; null when init fails.
    static ZovProcessBar* create();
    ~ZovProcessBar() override;

    bool init() override;
    // Lays the pictures and the label out over the back picture's size.
    void onEnter() override;
    // Called when an animated value change ends; derived bars react here.
    virtual void runActionTimerDone();

    // The back picture (the child with tag 100, made on first use).
    void setBackSp(engine::SpriteFrame* frame);
    // The fore picture; the first one makes the fore timer, which then moves
    // to the current value.
    void setForeSp(engine::SpriteFrame* frame);
    // Animates from the current value to `value` over `duration` seconds.
    void setValue(int value, float duration);
    // Sets value and maximum and moves there quickly (0.1 s), at most to 100 %.
    void reset(int value, int maximum);
    void setShowLabel(bool show);
    // Stops every running animation of the fore timer.
    void stopProcessBarNow();
    // Type 1 makes the fore timer a bar, any other type radial; direction 1
    // sets its midpoint to (0, 1), any other direction to (1, 0).
    void setProcessBarType(ProgressType type, ProgressDirection direction);
    void setLabelTextType(ProgressLabelType type) { _labelTextType = type; }

    // Used only by ProgressBar: the pictures from image files, each stretched
    // five times along x; false (nothing made) for a maximum below 1.
    bool initWithImage(int value, int maximum, int unused, const std::string& foreFile,
                       const std::string& backFile);

    int getValue() const { return _value; }
    int getMaximum() const { return _maximum; }
    ProgressLabelType getLabelTextType() const { return _labelTextType; }
    engine::LabelTTF* getValueLabel() const { return _valueLabel; }
    engine::ProgressTimer* getForeTimer() const { return _foreTimer; }

  protected:
    ZovProcessBar() = default;
    void showValueText();

    int _value = 0;
    int _maximum = 100;
    ProgressLabelType _labelTextType = PROGRESS_LABEL_NONE;
    engine::LabelTTF* _valueLabel = nullptr;      // retained
    engine::ProgressTimer* _foreTimer = nullptr;  // retained; absent until a fore picture is given
};

// Builds ZovProcessBar nodes for the layout reader: the back and fore
// pictures and the label switch are its own properties; every other property
// goes to the engine's node loader.
class ZovProcessBarLoader : public engine::NodeLoader {
  public:
    // A new loader in the autorelease pool.
    static ZovProcessBarLoader* loader();

    bool propertyType(const std::string& name, engine::PropValue::Type* type) const override;
    bool onHandleProp(engine::Node* node, engine::Node* parent, const std::string& name,
                      const engine::PropValue& value, engine::LayoutReader* reader) override;

  protected:
    engine::Node* createNodeInstance(engine::Node* parent, engine::LayoutReader* reader) override;
};

// A bar made from two image files with a percentage text of its own; no
// layout or registry makes it.
class ProgressBar : public ZovProcessBar {
  public:
    static constexpr int kPercentTag = 151;

    // Null when the pictures cannot be made or the maximum is below 1.
    static ProgressBar* createProgressBar(int value, int maximum, const std::string& foreFile,
                                          const std::string& backFile);

    // Called after the base's reaction to the end of an animated change.
    void setCallBackFunc(std::function<void()> callback) { _callback = std::move(callback); }
    void stopProgress();
    void runActionTimerDone() override;
    // Writes the fore timer's percentage as "%d%%" while the label text type is 1.
    void update(float dt) override;

    engine::LabelBMFont* getPercentLabel() const { return _percentLabel; }

  private:
    ProgressBar() = default;

    std::function<void()> _callback;
    engine::LabelBMFont* _percentLabel = nullptr;  // a child
};
