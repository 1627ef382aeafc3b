#pragma once
// The scrolling notice banner the top UI layer keeps above every panel
// ("NoticeTips"): texts pushed to it are shown one at a time as rich text
// (CCMediaText) inside the banner's own rectangle. A text narrower than the
// banner stands centred; a wider one slides in at 44 points a second until
// its centre meets the banner's. Either stays six seconds, leaves with the
// layout's "turn out" timeline, and the next queued text comes. With nothing
// left to show the banner draws nothing until the next push. It never takes
// a touch.
#include <deque>
#include <string>

#include "CCBIPanel.h"
#include "PanelBinding.h"

class CCMediaText;
namespace engine {
class LabelTTF;
}

class NoticeTips : public CCBIPanel {
    ZOV_PANEL(NoticeTips, CCBIPanel)

  public:
    // One queued text and whether it was pushed to the front.
    struct LabelInfo {
        std::string text;
        bool front = false;
    };
    static constexpr float kShowSeconds = 6.0f;
    static constexpr float kSlidePointsPerSecond = 44.0f;
    static constexpr float kRichTextWidth = 20000.0f;

    NoticeTips();
    ~NoticeTips() override;

    // Shows the banner and queues the text (markup), first when `front`.
    void pushString(const std::string& text, bool front);

    void onCreate() override;
    void onEnter() override;
    // "noticeLabel" stays hidden: the rich text draws the texts.
    void refreshView() override;
    bool ccTouchBegan(engine::Touch* /*touch*/) override { return false; }
    // Takes the next text when none is shown, then draws clipped to the
    // banner; a clip in force before is restored afterwards.
    void visit() override;
    // Removed from the scene with cleanup its timers are gone: the text it
    // was showing is dropped, so a banner attached again shows the next one.
    void cleanup() override;
    // The layout's selectors: nothing to switch or press yet.
    void switchData() {}
    void buttonCallback(engine::Ref* /*sender*/, unsigned /*event*/) {}

    // The queue step: with no text shown, the next queued one is laid out
    // and placed (the banner goes quiet when the queue is empty).
    void checkCurrentMoveList();
    // The text has stopped: it leaves after kShowSeconds.
    void onActionEnd();
    void hiddenLayer();

    bool isActive() const { return _active; }
    const std::string& getCurrentText() const { return _current; }
    const std::deque<LabelInfo>& getQueue() const { return _queue; }
    CCMediaText* getMediaText() const { return _text; }
    engine::LabelTTF* getNoticeLabel() const { return _noticeLabel; }

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;

  private:
    engine::LabelTTF* _noticeLabel = nullptr;  // retained
    std::deque<LabelInfo> _queue;
    std::string _current;
    CCMediaText* _text = nullptr;  // retained; a child once made
    bool _active = false;
    ui::PanelBinding _members;
};
