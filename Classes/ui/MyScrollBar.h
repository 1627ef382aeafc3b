#pragma once
// A passive scroll bar on a layer: a track ("jiugong_gundongcao.png") and a
// bar ("jiugong_gundongtiao.png"), both hanging from the layer's origin by
// their top centre. The owner sizes them from the view and content lengths
// and moves the bar by scroll offsets. Main thread only.
#include "TypeLoader.h"
#include "engine/nodes/Layer.h"

namespace engine {
class Sprite;
}

class MyScrollBar : public engine::Layer {
  public:
    ZOV_CREATE(MyScrollBar)
    ~MyScrollBar() override;
    bool init() override;
    // Makes the two sprites from their frames (a missing frame, no sprite).
    void initScrollBar();

    // Track y scale view / 17, bar y scale (view / content x view) / 29,
    // both shown only while the view is shorter than the content. A content
    // length of 0 or less hides both sprites and changes nothing else.
    void updateScrollBarLength(int viewLength, int contentLength);
    // Moves the bar by offset / maximum offset of its free travel over 0.1 s;
    // nothing while the maximum offset is 0.
    void scroll(float offset);

    float getMaxOffset() const { return _maxOffset; }
    void setMaxOffset(float offset) { _maxOffset = offset; }
    float getCurrentOffset() const { return _currentOffset; }
    void setCurrentOffset(float offset) { _currentOffset = offset; }

  protected:
    MyScrollBar() = default;

  private:
    engine::Sprite* _track = nullptr;  // retained, a child
    engine::Sprite* _bar = nullptr;    // retained, a child
    float _maxOffset = 0.0f;
    float _currentOffset = 0.0f;
    float _trackLength = 0.0f;
    float _barLength = 0.0f;
};
