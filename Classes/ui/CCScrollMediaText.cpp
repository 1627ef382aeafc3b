/*
 * Passes most calls straight to the inner text; only setContentSize and pareseScript also act on
 * the scroll view. init makes both parts at a first size of 200 x 200, and create then sets the
 * alignment and the requested size, so the forwarding methods need a completed init.
 */
#include "CCScrollMediaText.h"

#include "PanelBinding.h"
#include "engine/ui/ScrollView.h"

CCScrollMediaText* CCScrollMediaText::create(const engine::Size& size, int alignment) {
    auto* wrapper = new CCScrollMediaText();
    if (!wrapper->init()) {
        delete wrapper;
        return nullptr;
    }
    wrapper->_text->setAlignment(alignment);
    wrapper->setContentSize(size);
    wrapper->autorelease();
    return wrapper;
}

CCScrollMediaText::~CCScrollMediaText() {
    ui::releaseRetained(_scrollView);
    ui::releaseRetained(_text);
}

bool CCScrollMediaText::init() {
    if (!engine::Layer::init()) {
        return false;
    }
    ui::setRetained(_text, CCMediaText::create(engine::Size(200.0f, 200.0f), 0));
    _text->setSupportScroll(true);
    // The text has to exist first, as it is handed to the view as its container.
    ui::setRetained(_scrollView, engine::ScrollView::create(engine::Size(200.0f, 200.0f), _text));
    _scrollView->setDirection(engine::ScrollView::VERTICAL);
    addChild(_scrollView);
    return true;
}

void CCScrollMediaText::setContentSize(const engine::Size& size) {
    engine::Layer::setContentSize(size);
    // Called by the layer's own init before the parts exist.
    if (_text != nullptr) {
        _text->setContentSize(size);
        _scrollView->setViewSize(size);
    }
}

void CCScrollMediaText::pareseScript(const std::string& markup) {
    _text->pareseScript(markup);
    // A text no taller than the view leaves the offset alone: in a view 200 high, a height of 200
    // changes nothing and 201 sets the offset to (0, 0).
    if (_text->getContentSize().height > _scrollView->getViewSize().height) {
        // The limits follow the container (the text), which has grown.
        _scrollView->setContentOffset(engine::Vec2(0.0f, 0.0f), false);
    }
}

void CCScrollMediaText::setDefaultFont(const std::string& name, unsigned int size, uint32_t color) {
    _text->setDefaultFont(name, size, color);
}

void CCScrollMediaText::setMaxParagraphs(int n) {
    _text->setMaxParagraphs(n);
}

// Unlike pareseScript, this does not set the scroll offset, and neither do removeAllParagraph and
// layOut.
CCMediaParagraph* CCScrollMediaText::addParagraph() {
    return _text->addParagraph(0);
}

void CCScrollMediaText::removeAllParagraph() {
    _text->removeAllParagraph();
}

void CCScrollMediaText::layOut() {
    _text->layOut();
}

void CCScrollMediaText::setStyle(MediaStyle style) {
    _text->setStyle(style);
}

void CCScrollMediaText::fitMinSize() {
    _text->fitMinSize();
}

void CCScrollMediaText::clampParagraphs() {
    _text->clampParagraphs();
}

void CCScrollMediaText::setOpacity(uint8_t opacity) {
    _text->setOpacity(opacity);
}
