/*
 * Splits markup into paragraphs, hands each one to a CCMediaParagraph child for row layout, then
 * stacks those children inside the node. The current paragraph is found by tag through
 * _curParagraphTag, which addParagraph raises and removeAllParagraph resets. Outline and focus
 * settings are read while markup is parsed, so they have to be set before it. Only layOut moves
 * paragraphs, and pareseScript calls it last. Drawing is clipped in visit unless scroll support is
 * on, and a click on a whole-paragraph button passes through onClickBtn to the listener.
 */
#include "CCMediaText.h"

#include <algorithm>
#include <cmath>

#include "CCMediaParagraph.h"
#include "engine/core/TextMetric.h"
#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/sprites/Scale9Sprite.h"
#include "engine/ui/ControlButton.h"

namespace {

// pareseScript steps over this tag and the closing one by the literal lengths 3 and 4, so a
// changed string needs those numbers changed too.
constexpr const char* kParagraphOpen = "<p>";
constexpr const char* kParagraphClose = "</p>";
constexpr const char* kClickLayerImage = "JH_empty.png";
constexpr int kClickLayerType = 5;

}  // namespace

CCMediaText::CCMediaText() {
    // Measures the font as well, so _lineHeight is filled before a paragraph can ask for it; its
    // member initializer is 0.
    setDefaultFont("Helvetica", 20, 0xFFFFFFFFu);
    _maxParagraphs = kDefaultMaxParagraphs;
}

CCMediaText* CCMediaText::create(const engine::Size& size, int alignment) {
    return create(size, alignment, true);
}

// The node comes back autoreleased: a caller that neither retains it nor adds it to a parent loses
// it when the pool drains.
CCMediaText* CCMediaText::create(const engine::Size& size, int alignment, bool ordinaryClickButton) {
    auto* text = new CCMediaText();
    if (!text->initWithSize(size, alignment, ordinaryClickButton)) {
        delete text;
        return nullptr;
    }
    text->autorelease();
    return text;
}

bool CCMediaText::initWithSize(const engine::Size& size, int alignment, bool ordinaryClickButton) {
    if (!init()) {
        return false;
    }
    setContentSize(size);
    _alignment = alignment;
    _ordinaryClickButton = ordinaryClickButton;
    return true;
}

// One pass over the source bytes, so an ampersand it writes is not escaped again: "R&B" becomes
// "R&amp;B". Calling it twice on a text would escape the first call's ampersands. UTF-8 multi-byte
// characters hold none of the five bytes and pass unchanged.
std::string CCMediaText::escapeText(const std::string& text) {
    std::string escaped;
    escaped.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '&':
                escaped += "&amp;";
                break;
            case '<':
                escaped += "&lt;";
                break;
            case '>':
                escaped += "&gt;";
                break;
            case '"':
                escaped += "&quot;";
                break;
            case '\'':
                escaped += "&apos;";
                break;
            default:
                escaped += c;
        }
    }
    return escaped;
}

void CCMediaText::setDefaultFont(const std::string& name, unsigned int size, uint32_t color) {
    _defaultFontName = name;
    _defaultFontSize = static_cast<float>(size);
    _defaultColor = color;
    const float height = engine::TextMetric::measure("新", _defaultFontSize).height;
    // Converting a float beyond int's range is undefined, so a huge height, or a NaN, which fails
    // the comparison, becomes 1000000000. Ordinary heights lose their fraction: 23.8 gives 23.
    _lineHeight = height < 1e9f ? static_cast<int>(height) : 1000000000;
}

void CCMediaText::pareseScript(const std::string& markup) {
    if (markup.empty()) {
        return;
    }
    // Paragraphs only where "<p>" opens the markup, each up to its "</p>";
    // whatever follows the last one is not read.
    std::vector<std::string> paragraphs;
    size_t at = 0;
    // The tag must stand exactly at the position reached, so even a space or newline between two
    // paragraphs ends the loop.
    while (at < markup.size() && markup.compare(at, 3, kParagraphOpen) == 0) {
        at += 3;
        const size_t close = markup.find(kParagraphClose, at);
        if (close == std::string::npos) {
            break;  // an unclosed "<p>": the rest continues the current paragraph
        }
        paragraphs.push_back(markup.substr(at, close - at));
        at = close + 4;
    }
    if (paragraphs.empty()) {
        // Here at is 0 for markup without the tag and 3 after an unclosed one, so the tag itself
        // is left out of the text.
        parseParagraph(getCurParagraph(), markup.substr(at));
    } else {
        for (const std::string& paragraph : paragraphs) {
            parseParagraph(addParagraph(0), paragraph);
        }
    }
    layOut();
}

void CCMediaText::parseParagraph(CCMediaParagraph* paragraph, const std::string& markup) {
    if (_strokeEnabled) {
        paragraph->enableStrokeColor(_strokeColor, _strokeWidth);
    } else {
        // A paragraph that continues from an earlier parse may still hold that parse's outline, so
        // it is switched off explicitly.
        paragraph->disableStorkeColor();
    }
    paragraph->pareseScript(markup, false);
    paragraph->format();
    // One entry per parse, taken after the layout: markup that continues a paragraph adds another
    // entry, and clampParagraphs removes none, so an index here is not a child index.
    _paragraphSizes.push_back(paragraph->getContentSize());
    if (_paragraphFocus) {
        addClickLayer(paragraph);
    }
}

void CCMediaText::removeAllParagraph() {
    _curParagraphTag = 1;
    _paragraphSizes.clear();
    removeAllChildren();
}

CCMediaParagraph* CCMediaText::addParagraph(int rowLimit) {
    if (auto* current = dynamic_cast<CCMediaParagraph*>(getChildByTag(_curParagraphTag))) {
        current->done();
    }
    // Raised before use, so the first paragraph gets tag 2 and no paragraph carries the starting
    // value 1. That gap is how getCurParagraph sees that there is none yet.
    ++_curParagraphTag;
    CCMediaParagraph* paragraph = CCMediaParagraph::create(rowLimit);
    addChild(paragraph, 0, _curParagraphTag);
    // The pool holds the new paragraph through this frame even when the
    // clamp takes it straight out again (no paragraph kept).
    clampParagraphs();
    return paragraph;
}

CCMediaParagraph* CCMediaText::getCurParagraph() {
    if (auto* current = dynamic_cast<CCMediaParagraph*>(getChildByTag(_curParagraphTag))) {
        return current;
    }
    return addParagraph(0);
}

// The remaining paragraphs keep their positions until the next layOut.
void CCMediaText::setMaxParagraphs(int n) {
    _maxParagraphs = n;
    clampParagraphs();
}

// Removes from the front, so with a maximum of 20 the 21st paragraph pushes out the first.
// Children of every kind count, not just paragraphs. A maximum of -1 compares as 4294967295.
void CCMediaText::clampParagraphs() {
    // Compared as unsigned: a negative maximum keeps everything.
    while (getChildrenCount() > static_cast<unsigned int>(_maxParagraphs)) {
        removeChild(getChildren().front());
    }
}

void CCMediaText::enableStrokeColor(const engine::Color3B& color, int width) {
    _strokeEnabled = true;
    _strokeColor = color;
    _strokeWidth = width;
}

void CCMediaText::disableStorkeColor() {
    _strokeEnabled = false;
}

// A paragraph hangs down from its origin, so each y set here is the paragraph's top edge.
void CCMediaText::layOut() {
    std::vector<CCMediaParagraph*> paragraphs;
    for (engine::Node* child : getChildren()) {
        if (auto* paragraph = dynamic_cast<CCMediaParagraph*>(child)) {
            paragraphs.push_back(paragraph);
        }
    }
    const float offset = static_cast<float>(_lineOffset);
    if (_style == MEDIA_STYLE_BOTTOM_UP) {
        float sum = 0.0f;
        // Newest first, from y 0 upward: with an older height of 20, a newest of 30 and an offset
        // of 5, the newest gets y 30 and the older 35 + 20 = 55.
        for (auto it = paragraphs.rbegin(); it != paragraphs.rend(); ++it) {
            const float height = (*it)->getContentSize().height;
            (*it)->setPosition(0.0f, sum + height);
            sum += offset + height;
        }
        return;
    }
    if (_supportScroll) {
        float stacked = 0.0f;
        for (const CCMediaParagraph* paragraph : paragraphs) {
            stacked += paragraph->getContentSize().height + offset;
        }
        if (paragraphs.size() >= 2) {
            stacked -= offset;
        }
        // Grows the height but does not shrink it: heights 20 and 30 with offset 5 need 55, so a
        // node 40 high becomes 55 and one 100 high stays. This comes before the positions because
        // they are counted down from the height.
        if (stacked > getContentSize().height) {
            setContentSize(engine::Size(getContentSize().width, stacked));
        }
    }
    // In a node 100 high, heights 20 and 30 with offset 5 are placed at y 100 and 100 - (5 + 20) =
    // 75.
    float y = getContentSize().height;
    for (size_t i = 0; i < paragraphs.size(); ++i) {
        if (i > 0) {
            y -= offset + paragraphs[i - 1]->getContentSize().height;
        }
        paragraphs[i]->setPosition(0.0f, y);
    }
}

// The new height moves the top edge that top-down positions start from, hence the layOut
// afterwards; with scroll support on, that call may grow the height again by the line offsets.
void CCMediaText::fitMinSize() {
    float height = 0.0f;
    for (engine::Node* child : getChildren()) {
        if (dynamic_cast<CCMediaParagraph*>(child) != nullptr) {
            height += child->getContentSize().height;
        }
    }
    setContentSize(engine::Size(getContentSize().width, height));
    layOut();
}

// Needs the paragraph's final size, so parseParagraph calls it after format. Without the image the
// button is still added, just with no background set.
void CCMediaText::addClickLayer(CCMediaParagraph* paragraph) {
    engine::Scale9Sprite* background = CCMediaParagraph::makeBackground(kClickLayerImage);
    engine::ControlButton* button =
        _ordinaryClickButton ? engine::ControlButton::create()
                             : static_cast<engine::ControlButton*>(engine::ControlButtonImmovable::create());
    if (background != nullptr) {
        button->setBackgroundSpriteForState(background, engine::Control::STATE_NORMAL);
    }
    const engine::Size& size = paragraph->getContentSize();
    button->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    // The button's origin is its bottom left corner, so it is lowered by the full height to cover
    // a paragraph hanging below y 0.
    button->setPosition(0.0f, -size.height);
    button->setPreferredSize(engine::Size(size.width * 0.9f, size.height));
    button->addTargetWithActionForControlEvents(this, engine::controlHandler(this, &CCMediaText::onClickBtn),
                                                engine::Control::TOUCH_UP_INSIDE);
    // The first paragraph after a start or reset has tag 2, so its button reports "1", the next
    // one "2".
    paragraph->addChild(button, 1, _curParagraphTag - 1);
}

void CCMediaText::onClickBtn(engine::Ref* sender, unsigned) {
    auto* button = dynamic_cast<engine::Node*>(sender);
    if (button == nullptr || _listener == nullptr) {
        return;
    }
    // The listener may drop the last reference to this text during the call; the extra reference
    // keeps it alive until the pool drains.
    retain();
    autorelease();
    _listener->onNodeClick(kClickLayerType, std::to_string(button->getTag()), 0, engine::Vec2(0.0f, 0.0f));
}

void CCMediaText::setOpacity(uint8_t opacity) {
    engine::Node::setOpacity(opacity);
    for (engine::Node* child : getChildren()) {
        child->setOpacity(opacity);
    }
}

// Built from two opposite corners. Taking the minimum and the absolute difference keeps the size
// positive under a negative scale: corners (100, 50) and (40, 80) give origin (40, 50) and size 60
// by 30.
engine::Rect CCMediaText::worldRect() const {
    const engine::AffineTransform t = nodeToWorldTransform();
    const engine::Size& size = getContentSize();
    const engine::Vec2 a = t.apply(engine::Vec2(0.0f, 0.0f));
    const engine::Vec2 b = t.apply(engine::Vec2(size.width, size.height));
    return engine::Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y));
}

void CCMediaText::visit() {
    engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
    if (!isVisible() || _supportScroll || view == nullptr) {
        engine::Node::visit();
        return;
    }
    // The scissor state is saved before it is changed, so that nested clips can be put back
    // exactly after the children are drawn. The early return below happens before any change and
    // has nothing to restore.
    const bool wasOn = view->isScissorEnabled();
    const engine::Rect before = view->getScissorRect();
    engine::Rect clip = worldRect();
    if (wasOn) {
        // Outside the clip in force nothing of the text can show.
        if (!clip.intersectsRect(before)) {
            return;
        }
        clip = clip.intersection(before);
    }
    view->enableScissorTest();
    view->setScissorInPoints(clip.origin.x, clip.origin.y, clip.size.width, clip.size.height);
    engine::Node::visit();
    if (wasOn) {
        view->setScissorInPoints(before.origin.x, before.origin.y, before.size.width, before.size.height);
    } else {
        view->disableScissorTest();
    }
}
