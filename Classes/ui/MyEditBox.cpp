/*
 * Creates the box in two steps: it joins the autorelease pool only once the engine's init
 * succeeds, and a failed init yields null.
 */
#include "MyEditBox.h"

MyEditBox* MyEditBox::create(const engine::Size& size, engine::Scale9Sprite* background) {
    auto* box = new MyEditBox();
    if (!box->initWithSizeAndBackgroundSprite(size, background)) {
        delete box;
        return nullptr;
    }
    box->autorelease();
    return box;
}

void MyEditBox::editBoxTextChanged(engine::EditBox*, const std::string&) {}

void MyEditBox::editBoxReturn(engine::EditBox*) {}
