// Rich-text markup carries texts from the servers (notices, chat lines,
// records): any bytes must parse, lay out, draw and click without harm. The
// first byte picks the width, the alignment, the style and the focus; a
// picture "icon.png" is in the frame cache so that "image" elements place
// one, at any scale.
#include <cstddef>
#include <cstdint>
#include <string>

#include "CCMediaParagraph.h"
#include "CCMediaText.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/EngineLog.h"
#include "engine/textures/Image.h"
#include "engine/textures/SpriteFrame.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/Texture2D.h"
#include "engine/ui/ControlButton.h"

namespace {

class Listener : public MediaEventListener {
  public:
    void onNodeClick(int type, const std::string& tag, uint64_t data, const engine::Vec2&) override {
        sum += static_cast<uint64_t>(type) + tag.size() + data;
    }
    uint64_t sum = 0;
};

void addIcon() {
    static bool done = [] {
        auto* image = new engine::Image();
        image->initWithColor(8, 8, engine::Color4B(255, 255, 255, 255));
        engine::Texture2D* texture = engine::Texture2D::createWithImage(image, "icon");
        image->release();
        engine::SpriteFrameCache::getInstance()->addSpriteFrame(
            engine::SpriteFrame::create(texture, engine::Rect(0, 0, 8, 8), false, engine::Vec2(),
                                        engine::Size(8, 8)),
            "icon.png");
        return true;
    }();
    (void)done;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::EngineLog::setEnabled(false);
    addIcon();
    const uint8_t pick = size > 0 ? data[0] : 0;
    const std::string markup = size > 0 ? std::string(reinterpret_cast<const char*>(data) + 1, size - 1) : "";
    Listener listener;
    CCMediaText* text =
        CCMediaText::create(engine::Size(static_cast<float>(pick % 64) * 10.0f, 200.0f), pick % 3);
    text->retain();
    text->setListener(&listener);
    text->setStyle(pick & 0x40 ? MEDIA_STYLE_BOTTOM_UP : MEDIA_STYLE_TOP_DOWN);
    text->setParagraphFocus((pick & 0x80) != 0);
    text->setSupportScroll((pick & 0x20) != 0);
    text->pareseScript(markup);
    text->pareseScript(markup);  // appended to what is there
    text->setOpacity(128);
    text->visit();
    for (engine::Node* child : text->getChildren()) {
        for (engine::Node* piece : child->getChildren()) {
            if (auto* button = dynamic_cast<engine::ControlButton*>(piece)) {
                button->sendActionsForControlEvents(engine::Control::TOUCH_UP_INSIDE);
            }
        }
    }
    text->fitMinSize();
    text->removeAllParagraph();
    text->release();
    engine::AutoreleasePool::getCurrent()->clear();
    return 0;
}
