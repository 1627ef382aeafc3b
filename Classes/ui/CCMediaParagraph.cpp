/*
 * Turns markup into rows of labels, sprites and buttons, placed from the top left downward. A pen
 * (_x, _y) moves right as pieces are appended and drops when a row is closed, while _currentRow
 * holds the pieces of the open row until format aligns them. Width, font, colours and spacing come
 * from the parent CCMediaText, so the paragraph has to be its child before it parses. Button
 * clicks are looked up by tag in _events and passed to the parent's listener.
 */
#include "CCMediaParagraph.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "CCLabelTTFExtend.h"
#include "CCMediaText.h"
#include "StringUtil.h"
#include "XMLParser.h"
#include "engine/core/TextMetric.h"
#include "engine/sprites/Scale9Sprite.h"
#include "engine/sprites/Sprite.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/ui/ControlButton.h"

namespace {

// The tag of the next button any rich text makes (main thread).
int gsCurrentTag = 1;

// Layout sums stay within ±1e9: sizes, scales and offsets come from owners'
// markup and may be huge or not finite, and an int must not overflow.
constexpr double kLimit = 1e9;

int clampInt(double v) {
    // NaN is the one value unequal to itself. It becomes 0 here because converting it to int is
    // undefined; an infinity is caught by the clamp below.
    if (!(v == v)) {
        return 0;
    }
    return static_cast<int>(std::max(-kLimit, std::min(kLimit, v)));
}

// Truncated toward zero, as the layout counts in whole points.
int truncated(double v) {
    return clampInt(std::trunc(v));
}

float scaledWidth(const engine::Node* node) {
    return node->getContentSize().width * node->getScaleX();
}

float scaledHeight(const engine::Node* node) {
    return node->getContentSize().height * node->getScaleY();
}

// Takes the low three bytes, each cast keeping 8 bits: 0xFF336699 gives 0x33, 0x66, 0x99. The top
// byte is dropped here; addText uses it as opacity.
engine::Color3B rgbOf(uint32_t color) {
    return engine::Color3B(static_cast<uint8_t>(color >> 16), static_cast<uint8_t>(color >> 8),
                           static_cast<uint8_t>(color));
}

std::string attribute(const Zov::XMLParser& parser, xmlNodePtr element, const char* name) {
    return parser.node_attribute(element, name).str();
}

}  // namespace

CCMediaParagraph* CCMediaParagraph::create(int rowLimit) {
    auto* paragraph = new CCMediaParagraph();
    paragraph->init();
    paragraph->_rowLimit = rowLimit;
    paragraph->autorelease();
    return paragraph;
}

CCMediaText* CCMediaParagraph::getParentMedia() const {
    return dynamic_cast<CCMediaText*>(getParent());
}

float CCMediaParagraph::mediaWidth() const {
    const CCMediaText* media = getParentMedia();
    return media != nullptr ? media->getContentSize().width : 0.0f;
}

// Read when a label is made, so it affects only pieces parsed afterwards.
void CCMediaParagraph::enableStrokeColor(const engine::Color3B& color, int width) {
    _strokeEnabled = true;
    _strokeColor = color;
    _strokeWidth = width;
}

void CCMediaParagraph::disableStorkeColor() {
    _strokeEnabled = false;
}

void CCMediaParagraph::pareseScript(const std::string& markup, bool noWrap) {
    // Read within its length: a NUL in the markup makes it malformed, not short.
    const std::string document = "<root>" + markup + "</root>";
    Zov::XMLParser parser;
    parser.load_from_memory(document.data(), document.size());
    if (xmlNodePtr root = parser.root()) {
        pareseScript(parser, root, noWrap);
    }
    // The pen runs downward, so the height is the closed rows plus the open one: _y at -50 with an
    // open row 20 high gives 20 + 50 = 70.
    setContentSize(engine::Size(static_cast<float>(_maxRowWidth),
                                static_cast<float>(clampInt(static_cast<double>(_rowHeight) - _y))));
}

void CCMediaParagraph::pareseScript(const Zov::XMLParser& parser, xmlNodePtr element, bool noWrap) {
    if (getParentMedia() == nullptr) {
        return;  // dropped from its text (a clamp to no paragraph): nothing to measure by
    }
    // Only the element's own child elements, in order; text between them is not shown.
    for (xmlNodePtr child = parser.child(element); child != nullptr; child = parser.next(child)) {
        if (child->type != XML_ELEMENT_NODE || child->name == nullptr) {
            continue;
        }
        const std::string name = reinterpret_cast<const char*>(child->name);
        if (name == "text" || name == "n") {
            addText(parser, child, noWrap);
        } else if (name == "br") {
            newRow();
        } else if (name == "image") {
            addImage(parser, child);
        } else if (name == "button") {
            // The type is what the listener receives to tell buttons apart: 2 for button, 1 for
            // linkLabel, and for shell whatever its own attribute says.
            addButton(parser, child, 2);
        } else if (name == "linkLabel") {
            addButton(parser, child, 1);
        } else if (name == "shell") {
            addButton(parser, child, static_cast<int>(parser.node_attribute(child, "type")));
        }
    }
}

uint32_t CCMediaParagraph::colorOf(const Zov::XMLParser& parser, xmlNodePtr element) const {
    if (parser.has_attribute(element, "color")) {
        return StringUtil::parseColor(attribute(parser, element, "color"));
    }
    // Uses the parent unchecked; the element walk has already returned when there is none.
    return getParentMedia()->getDefaultColor();
}

// Splits the text at newlines, then cuts each line into labels that fit the room left in the row.
// With 100 points of room and characters 30 wide, three fit (90) and the fourth would reach 120,
// so it starts the next row. With noWrap the width does not cut a line.
void CCMediaParagraph::addText(const Zov::XMLParser& parser, xmlNodePtr element, bool noWrap) {
    const CCMediaText* media = getParentMedia();
    const std::string text = parser.node_value(element).str();
    const uint32_t color = colorOf(parser, element);
    const float fontSize = media->getDefaultFontSize();
    // Local to the call, so the row limit counts the labels made for this one element.
    int pieces = 0;
    auto limitReached = [&] { return _rowLimit > 0 && pieces >= _rowLimit; };
    size_t at = 0;
    while (at < text.size()) {
        const size_t newline = text.find('\n', at);
        const size_t lineEnd = newline == std::string::npos ? text.size() : newline;
        while (at < lineEnd) {
            ++pieces;
            const double room = truncated(static_cast<double>(mediaWidth()) - _x);
            // The longest run of whole characters that fits the room; a UTF-8
            // sequence never crosses the line's end ("\n" continues none).
            size_t end = at;
            double width = 0.0;
            while (end < lineEnd) {
                const double w = engine::TextMetric::characterWidth(text, end, fontSize);
                if (!noWrap && width + w > room) {
                    break;
                }
                width += w;
                end += engine::TextMetric::characterLength(text, end);
            }
            // Guarantees progress. If nothing fits beside earlier pieces, this pass adds an empty
            // label and newRow empties the row; the next pass then takes at least one character,
            // even one wider than the whole text, so the loop ends.
            if (end == at && _currentRow.empty()) {
                end += engine::TextMetric::characterLength(text, end);  // a row takes one at least
            }
            CCLabelTTFExtend* label =
                CCLabelTTFExtend::create(text.substr(at, end - at), media->getDefaultFontName(), fontSize);
            if (_strokeEnabled) {
                label->enableStroke(_strokeColor, static_cast<float>(_strokeWidth), false);
            } else {
                label->disableStroke(false);
            }
            label->setColor(rgbOf(color));
            // The top byte of the colour is the opacity: 0x80 there gives 128 of 255.
            label->setOpacity(static_cast<uint8_t>(color >> 24));
            label->setAnchorPoint(engine::Vec2(0.0f, 1.0f));
            addNode(label);
            at = end;
            // Text left over means the room ran out before the line did.
            if (at < lineEnd) {
                newRow();
            }
            if (limitReached()) {
                return;
            }
        }
        // The last line leaves its row open, so the next element carries on beside it.
        if (newline == std::string::npos) {
            return;
        }
        // An explicit newline closes the row even when it is empty, so two in a row leave a blank
        // line of the parent's line height.
        newRow();
        at = newline + 1;
        if (limitReached()) {
            return;
        }
    }
}

// An image whose frame is not in the cache adds nothing and leaves the pen where it was.
void CCMediaParagraph::addImage(const Zov::XMLParser& parser, xmlNodePtr element) {
    engine::SpriteFrame* frame =
        engine::SpriteFrameCache::getInstance()->spriteFrameByName(attribute(parser, element, "src"));
    if (frame == nullptr) {
        return;
    }
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrame(frame);
    if (sprite == nullptr) {
        return;
    }
    const float scale = parser.has_attribute(element, "scale")
                            ? static_cast<float>(parser.node_attribute(element, "scale"))
                            : 1.0f;
    sprite->setAnchorPoint(engine::Vec2(0.0f, 1.0f));
    sprite->setScale(scale);
    addNode(sprite);
}

// Looks for a cached sprite frame first and otherwise passes the name to the sprite itself. May
// return null: addButton then uses an empty background for the normal state and sets none for the
// pressed one.
engine::Scale9Sprite* CCMediaParagraph::makeBackground(const std::string& name) {
    if (name.empty()) {
        return nullptr;
    }
    if (engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->spriteFrameByName(name)) {
        return engine::Scale9Sprite::createWithSpriteFrame(frame);
    }
    return engine::Scale9Sprite::create(name);
}

// Builds a button from a label and a background, then records what a click on it should report.
// The click data is stored in _events under the button's tag, so the handler needs nothing but the
// sender.
void CCMediaParagraph::addButton(const Zov::XMLParser& parser, xmlNodePtr element, int type) {
    const CCMediaText* media = getParentMedia();
    const uint32_t color = colorOf(parser, element);
    const engine::Color3B rgb = rgbOf(color);
    CCLabelTTFExtend* label = CCLabelTTFExtend::create();
    if (static_cast<int>(parser.node_attribute(element, "underline")) == 1) {
        label->enableUnderline(engine::Color4F(rgb.r / 255.0f, rgb.g / 255.0f, rgb.b / 255.0f, 1.0f));
    }
    if (_strokeEnabled) {
        label->enableStroke(_strokeColor, static_cast<float>(_strokeWidth), true);
    } else {
        label->disableStroke(true);
    }
    const std::string normalImage = parser.has_attribute(element, "normalImage")
                                        ? attribute(parser, element, "normalImage")
                                        : "empty.png";
    engine::Scale9Sprite* normal = makeBackground(normalImage);
    if (normal == nullptr) {
        normal = engine::Scale9Sprite::create();  // no picture: the title alone shows
    }
    engine::ControlButton* button = engine::ControlButton::create(label, normal);
    button->setAnchorPoint(engine::Vec2(0.0f, 1.0f));
    if (parser.has_attribute(element, "clickImage")) {
        if (engine::Scale9Sprite* pressed = makeBackground(attribute(parser, element, "clickImage"))) {
            button->setBackgroundSpriteForState(pressed, engine::Control::STATE_HIGHLIGHTED);
        }
    }
    const std::string title = attribute(parser, element, "text");
    if (!title.empty()) {
        for (engine::Control::State state :
             {engine::Control::STATE_NORMAL, engine::Control::STATE_HIGHLIGHTED}) {
            button->setTitleForState(title, state);
            button->setTitleTTFSizeForState(media->getDefaultFontSize(), state);
        }
        button->setTitleColorForState(rgb, engine::Control::STATE_NORMAL);
        button->setTitleColorForState(engine::Color3B(0, 255, 0), engine::Control::STATE_HIGHLIGHTED);
        // Read only after the title and its size are set, because the label was created empty.
        // Without a title the picture's own size decides instead.
        button->setPreferredSize(label->getContentSize());
    } else {
        button->setPreferredSize(normal->getOriginalSize());
    }
    EventNodeData entry;
    entry.type = type;
    entry.tag = attribute(parser, element, "tag");
    // The whole 64-bit range: ids above 2^31 - 1 come back as sent.
    entry.data = static_cast<unsigned long long>(parser.node_attribute(element, "data"));
    // The counter is shared by all paragraphs, so no two buttons get the same tag, even across
    // texts.
    const int tag = gsCurrentTag++;
    _events[tag] = entry;
    button->setTag(tag);
    button->setZoomOnTouchDown(false);
    button->addTargetWithActionForControlEvents(
        this, engine::controlHandler(this, &CCMediaParagraph::onButtonClick),
        engine::Control::TOUCH_UP_INSIDE);
    addNode(button);
}

// An unknown tag gives a default entry, and looking it up adds nothing to the map.
CCMediaParagraph::EventNodeData CCMediaParagraph::eventFor(int buttonTag) const {
    const auto found = _events.find(buttonTag);
    return found != _events.end() ? found->second : EventNodeData();
}

void CCMediaParagraph::onButtonClick(engine::Ref* sender, unsigned) {
    auto* button = dynamic_cast<engine::Node*>(sender);
    CCMediaText* media = getParentMedia();
    if (button == nullptr || media == nullptr || media->getListener() == nullptr) {
        return;
    }
    // The owner may clear the text from its listener: this paragraph stays
    // alive until the click is told.
    retain();
    autorelease();
    // A copy, so the type, tag and data stay valid for the listener even if it clears the text and
    // _events with it.
    const EventNodeData entry = eventFor(button->getTag());
    media->getListener()->onNodeClick(entry.type, entry.tag, entry.data,
                                      button->convertToWorldSpace(engine::Vec2(0.0f, 0.0f)));
}

bool CCMediaParagraph::isNeedNewRow(engine::Node* node) const {
    return _x + static_cast<double>(node->getContentSize().width) > mediaWidth();
}

// Closes the row with addRow, not newRow, so a row with no height yet is not given the parent's
// line height.
void CCMediaParagraph::addNode(engine::Node* node) {
    if (isNeedNewRow(node)) {
        addRow();
    }
    append(node);
}

// Places the piece with its top left corner at the pen, which relies on the callers having set the
// anchor to (0, 1). The position is provisional: format later shifts the piece within its row.
void CCMediaParagraph::append(engine::Node* node) {
    addChild(node);
    node->setPosition(static_cast<float>(_x), static_cast<float>(_y));
    _rowHeight = std::max(_rowHeight, truncated(scaledHeight(node)));
    // Truncated after each piece, so two pieces 30.6 wide end at 60, not 61. format adds up widths
    // the same way and so arrives at the same row width.
    _x = truncated(static_cast<double>(_x) + scaledWidth(node));
    _maxRowWidth = std::max(_maxRowWidth, _x);
    _currentRow.push_back(node);
}

// Aligns the open row and empties it, so a later call leaves those pieces alone. It reads _y and
// _rowHeight, and so has to run before addRow changes them.
void CCMediaParagraph::format() {
    const CCMediaText* media = getParentMedia();
    const int alignment = media != nullptr ? media->getAlignment() : 0;
    if (alignment == 1 || alignment == 2) {
        int rowWidth = 0;
        for (const engine::Node* piece : _currentRow) {
            rowWidth = truncated(static_cast<double>(rowWidth) + scaledWidth(piece));
        }
        double offset = static_cast<double>(mediaWidth()) - rowWidth;
        // In a text 300 wide, a row of 200 leaves 100: alignment 1 starts it at 50 (centred),
        // alignment 2 at 100 (right). A row wider than the text starts left of 0.
        const int start = truncated(alignment == 1 ? offset / 2.0 : offset);
        int before = 0;
        for (engine::Node* piece : _currentRow) {
            piece->setPosition(static_cast<float>(clampInt(static_cast<double>(start) + before)),
                               piece->getPosition().y);
            before = truncated(static_cast<double>(before) + scaledWidth(piece));
        }
    }
    for (engine::Node* piece : _currentRow) {
        // Centres each piece in the row's height: in a row 40 high, a piece 20 high moves down by
        // 10.
        piece->setPosition(piece->getPosition().x,
                           static_cast<float>(_y - (_rowHeight - scaledHeight(piece)) / 2.0f));
    }
    _currentRow.clear();
}

void CCMediaParagraph::addRow() {
    format();
    const CCMediaText* media = getParentMedia();
    const int lineOffset = media != nullptr ? media->getLineOffset() : 0;
    // From _y 0, a row 40 high with a line offset of 5 puts the next row at -45.
    _y = clampInt(static_cast<double>(_y) - _rowHeight - lineOffset);
    _x = 0;
    _rowHeight = 0;
}

// Closes the row on request. A row without height takes the parent's line height, so a second br
// in succession still moves the pen down.
void CCMediaParagraph::newRow() {
    if (_rowHeight == 0) {
        const CCMediaText* media = getParentMedia();
        _rowHeight = media != nullptr ? media->getLineHeight() : 0;
    }
    addRow();
}

// Passes the value on to the children present now, replacing the opacity a label took from its
// colour.
void CCMediaParagraph::setOpacity(uint8_t opacity) {
    engine::Node::setOpacity(opacity);
    for (engine::Node* child : getChildren()) {
        child->setOpacity(opacity);
    }
}
