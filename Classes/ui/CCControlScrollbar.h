#pragma once
// A passive vertical scroll bar on a control: a background picture centred
// in the control and a thumb standing on the control's bottom centre, whose
// height and place its owner sets from the visible length, the total length
// and the offset of what it scrolls. Once everything fits (visible not below
// total) it hides for good. Main thread only.
#include <string>

#include "engine/ui/Control.h"

namespace engine {
class Sprite;
}

class CCControlScrollbar : public engine::Control {
  public:
    ~CCControlScrollbar() override;
    // Null when a picture is missing.
    static CCControlScrollbar* create(engine::Sprite* background, engine::Sprite* thumb);
    static CCControlScrollbar* createWithFile(const std::string& backgroundFile,
                                              const std::string& thumbFile);
    bool initWithSprites(engine::Sprite* background, engine::Sprite* thumb);

    // Sizes and places the thumb: y scale (visible / total x height) / thumb
    // height, y -offset / total x height, in floats. Hides the bar when
    // visible is not below total (or total is not above 0); a hidden bar
    // stays as it is.
    void update(int visible, int total, int offset);
    using engine::Control::update;  // the per-frame update

    engine::Sprite* getBackgroundSprite() const { return _background; }
    engine::Sprite* getThumbSprite() const { return _thumb; }
    // Retain the new sprite and release the old one.
    void setBackgroundSprite(engine::Sprite* sprite);
    void setThumbSprite(engine::Sprite* sprite);

  protected:
    CCControlScrollbar() = default;

  private:
    engine::Sprite* _background = nullptr;  // retained, a child
    engine::Sprite* _thumb = nullptr;       // retained, a child
};
