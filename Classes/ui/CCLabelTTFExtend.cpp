/*
 * Builds pooled labels and keeps a drawn line in step with their text. The line's node is made at
 * the first enable and afterwards only shown or hidden, so its visibility is the underlined state,
 * and both enabling and changing the text go through one drawing routine.
 */
#include "CCLabelTTFExtend.h"

#include "engine/render/DrawNode.h"

namespace {

// Hands a new label to the pool, or frees it when init failed.
CCLabelTTFExtend* made(CCLabelTTFExtend* label, bool ok) {
    if (!ok) {
        delete label;
        return nullptr;
    }
    label->autorelease();
    return label;
}

}  // namespace

CCLabelTTFExtend* CCLabelTTFExtend::create() {
    return create("", "Helvetica", 12.0f);
}

CCLabelTTFExtend* CCLabelTTFExtend::create(const std::string& text, const std::string& fontName,
                                           float fontSize) {
    return create(text, fontName, fontSize, engine::Size(), engine::TextAlignment::CENTER,
                  engine::VerticalTextAlignment::TOP);
}

CCLabelTTFExtend* CCLabelTTFExtend::create(const std::string& text, const std::string& fontName,
                                           float fontSize, const engine::Size& dimensions,
                                           engine::TextAlignment alignment,
                                           engine::VerticalTextAlignment verticalAlignment) {
    auto* label = new CCLabelTTFExtend();
    return made(label,
                label->initWithString(text, fontName, fontSize, dimensions, alignment, verticalAlignment));
}

CCLabelTTFExtend* CCLabelTTFExtend::createWithFontDefinition(const std::string& text,
                                                             const engine::FontDefinition& definition) {
    auto* label = new CCLabelTTFExtend();
    return made(label, label->initWithStringAndTextDefinition(text, definition));
}

void CCLabelTTFExtend::enableUnderline(const engine::Color4F& color) {
    if (_underline == nullptr) {
        _underline = engine::DrawNode::create();
        addChild(_underline);
    }
    _underline->setVisible(true);
    // Set before drawing, because drawUnderline takes the colour from this field.
    _underlineColor = color;
    drawUnderline();
}

void CCLabelTTFExtend::disableUnderline() {
    if (_underline != nullptr) {
        _underline->setVisible(false);
    }
}

bool CCLabelTTFExtend::isUnderlined() const {
    return _underline != nullptr && _underline->isVisible();
}

void CCLabelTTFExtend::setString(const std::string& text) {
    // The base goes first: the line's length is the content size, which has to belong to the new
    // text. A hidden line is left alone, since enableUnderline draws it afresh.
    engine::LabelTTF::setString(text);
    if (isUnderlined()) {
        drawUnderline();
    }
}

// Needs the draw node to exist, which both callers ensure. On an empty label the line has no
// length until setString brings text.
void CCLabelTTFExtend::drawUnderline() {
    _underline->clear();
    _underline->drawSegment(engine::Vec2(0.0f, 0.0f), engine::Vec2(getContentSize().width, 0.0f), 1.0f,
                            _underlineColor);
}
