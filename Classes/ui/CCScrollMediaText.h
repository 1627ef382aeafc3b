#pragma once
// A rich text in the engine's vertical scroll view: the text (scroll support
// on, so it grows to its paragraphs and leaves clipping to the view) is the
// view's container, and the wrapper's size is both the view's and the
// text's width. A text taller than the view shows at offset (0, 0).
#include <cstdint>
#include <string>

#include "CCMediaText.h"
#include "engine/nodes/Layer.h"

namespace engine {
class ScrollView;
}

class CCScrollMediaText : public engine::Layer {
  public:
    static CCScrollMediaText* create(const engine::Size& size, int alignment);

    bool init() override;
    void setContentSize(const engine::Size& size) override;

    void pareseScript(const std::string& markup);
    void setDefaultFont(const std::string& name, unsigned int size, uint32_t color);
    void setMaxParagraphs(int n);
    CCMediaParagraph* addParagraph();
    void removeAllParagraph();
    void layOut();
    void setStyle(MediaStyle style);
    void fitMinSize();
    void clampParagraphs();
    void setOpacity(uint8_t opacity) override;

    CCMediaText* getMediaText() const { return _text; }
    engine::ScrollView* getScrollView() const { return _scrollView; }

  protected:
    CCScrollMediaText() = default;
    ~CCScrollMediaText() override;

  private:
    CCMediaText* _text = nullptr;               // retained; the view's container
    engine::ScrollView* _scrollView = nullptr;  // retained; a child
};
