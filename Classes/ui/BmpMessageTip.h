#pragma once
// Short texts in a bitmap font that swell, rise 200 points and fade out, one
// label each; a label whose motion has ended waits in the free list for the
// next text. The kind picks the font; a kind without one (any other value)
// shows nothing.
#include <string>
#include <vector>

#include "engine/nodes/Node.h"

namespace engine {
class FiniteTimeAction;
class LabelBMFont;
}  // namespace engine

enum BmpMessageTipType : int {
    BMP_MESSAGE_TIP_FONT_1 = 0,  // "images/font_1.fnt"
    BMP_MESSAGE_TIP_FONT_2 = 1,  // "images/font_2.fnt"
    BMP_MESSAGE_TIP_EXP = 2,     // "images/fontExp.fnt", twice as slow
    BMP_MESSAGE_TIP_FONT_3 = 3,  // "images/font_3.fnt"
};

class BmpMessageTip : public engine::Node {
  public:
    static constexpr float kRise = 200.0f;

    // Kind 0. The text is not shown: runActionWithStr shows texts.
    static BmpMessageTip* create();
    static BmpMessageTip* create(const std::string& text, BmpMessageTipType kind);
    using engine::Node::init;
    bool init(const std::string& text, BmpMessageTipType kind);

    // Floats one text (a free label when there is one); nothing without a font.
    void runActionWithStr(const std::string& text);
    // A new label of the kind's font, or null.
    engine::LabelBMFont* getLabelBMFone(const std::string& text);
    // One text's motion: 0.4 d to swell by 1.1, then in d (2 s for the
    // experience kind, else 1 s) rise and fade while shrinking by 0.8 in half
    // of it; then the label is free again.
    engine::FiniteTimeAction* getAction(engine::LabelBMFont* label);
    // The end of a label's motion: off this node, into the free list.
    void actionCallBack(engine::Node* node, void* data);

    BmpMessageTipType getKind() const { return _kind; }
    bool isBusy() const { return _busy; }
    const std::vector<engine::LabelBMFont*>& getFreeLabels() const { return _free; }
    const std::vector<engine::LabelBMFont*>& getLabelsInFlight() const { return _inFlight; }
    // The font of a kind, or null.
    static const char* fontOf(BmpMessageTipType kind);

  protected:
    BmpMessageTip() = default;
    ~BmpMessageTip() override;

  private:
    BmpMessageTipType _kind = BMP_MESSAGE_TIP_FONT_1;
    std::vector<engine::LabelBMFont*> _free;      // retained
    std::vector<engine::LabelBMFont*> _inFlight;  // retained
    bool _busy = false;
};
