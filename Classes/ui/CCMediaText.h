#pragma once
// The rich text: a small markup of coloured text, line breaks, pictures and
// clickable buttons or links, wrapped to the node's width and cut into
// paragraphs (CCMediaParagraph) that stack from the top (style 0) or from the
// bottom (style 1). Clicks go to the owner's MediaEventListener.
//
// The markup is one paragraph, or paragraphs written "<p>...</p>" from its
// very first byte; inside a paragraph only these elements count, in order:
//   <text color="A,R,G,B">...</text> (also <n>): text; "\n" ends a row;
//   <br/>: ends the row;
//   <image src="frame.png" scale="1"/>: a picture of the sprite-frame cache;
//   <button|linkLabel|shell text="" color="" underline="1" type="" tag=""
//       data="" normalImage="empty.png" clickImage=""/>: a button that reports
//       its type (2, 1, or a shell's "type"), "tag" and 64-bit "data".
// Markup is trusted: the widget cannot tell an owner's elements from text a
// player wrote. Owners put other players' text through `escapeText` first,
// or a name like "<button ...>" becomes a button.
//
// Parsing never changes the node's size (but for the scroll support's growth
// and `fitMinSize`); unless scroll support is on the children are clipped to
// the node's rectangle, within any clip already in force.
#include <cstdint>
#include <string>
#include <vector>

#include "MediaEventListener.h"
#include "engine/core/Color.h"
#include "engine/nodes/Node.h"

class CCMediaParagraph;

namespace engine {
class Ref;
}

enum MediaStyle {
    MEDIA_STYLE_TOP_DOWN = 0,   // paragraphs stack downward from the top
    MEDIA_STYLE_BOTTOM_UP = 1,  // the last paragraph sits at the bottom
};

class CCMediaText : public engine::Node {
  public:
    static constexpr int kDefaultMaxParagraphs = 20;

    // A node of that size and row alignment (0 left, 1 centre, 2 right);
    // `ordinaryClickButton` false makes the click layers immovable buttons.
    static CCMediaText* create(const engine::Size& size, int alignment);
    static CCMediaText* create(const engine::Size& size, int alignment, bool ordinaryClickButton);

    // The five XML entities escaped: the text shows as it is written.
    static std::string escapeText(const std::string& text);

    // The font of every text piece and button title, and the colour (alpha,
    // red, green, blue from the top byte) of elements without one. The line
    // height becomes the height of "新" in that font.
    void setDefaultFont(const std::string& name, unsigned int size, uint32_t color);
    const std::string& getDefaultFontName() const { return _defaultFontName; }
    float getDefaultFontSize() const { return _defaultFontSize; }
    uint32_t getDefaultColor() const { return _defaultColor; }
    int getLineHeight() const { return _lineHeight; }

    // Appends the markup's paragraphs (what is there stays).
    void pareseScript(const std::string& markup);
    // Back to no paragraph; font, outline, style, alignment and listener stay.
    void removeAllParagraph();
    // Finishes the current paragraph and starts a new one.
    CCMediaParagraph* addParagraph(int rowLimit);
    // The paragraph that receives markup (a new one when there is none).
    CCMediaParagraph* getCurParagraph();
    // Older paragraphs go beyond n (a negative n keeps them all).
    void setMaxParagraphs(int n);
    int getMaxParagraphs() const { return _maxParagraphs; }
    void clampParagraphs();

    // The outline of paragraphs parsed from now on.
    void enableStrokeColor(const engine::Color3B& color, int width);
    void disableStorkeColor();
    bool isStrokeEnabled() const { return _strokeEnabled; }
    const engine::Color3B& getStrokeColor() const { return _strokeColor; }
    int getStrokeWidth() const { return _strokeWidth; }

    void setLineOffset(int offset) { _lineOffset = offset; }
    int getLineOffset() const { return _lineOffset; }
    void setStyle(MediaStyle style) { _style = style; }
    MediaStyle getStyle() const { return _style; }
    // Set by the scrolling wrapper: no own clipping, the height grows to fit.
    void setSupportScroll(bool on) { _supportScroll = on; }
    bool isSupportScroll() const { return _supportScroll; }
    // Each paragraph parsed from now on gets a click layer (type 5).
    void setParagraphFocus(bool on) { _paragraphFocus = on; }
    bool getParagraphFocus() const { return _paragraphFocus; }
    void setAlignment(int alignment) { _alignment = alignment; }
    int getAlignment() const { return _alignment; }
    bool isOrdinaryClickButton() const { return _ordinaryClickButton; }

    // Told of clicks; not owned.
    void setListener(MediaEventListener* listener) { _listener = listener; }
    MediaEventListener* getListener() const { return _listener; }

    // Places the paragraphs by the style.
    void layOut();
    // The height becomes the paragraphs' (no line offsets), then layOut.
    void fitMinSize();
    // The size of each paragraph parsed, in parse order.
    const std::vector<engine::Size>& getTextSizeOfParagraphs() const { return _paragraphSizes; }

    // Its own and every paragraph's.
    void setOpacity(uint8_t opacity) override;
    bool hasOpacity() const override { return true; }
    void visit() override;

  protected:
    CCMediaText();
    bool initWithSize(const engine::Size& size, int alignment, bool ordinaryClickButton);

  private:
    void parseParagraph(CCMediaParagraph* paragraph, const std::string& markup);
    void addClickLayer(CCMediaParagraph* paragraph);
    void onClickBtn(engine::Ref* sender, unsigned event);
    // The node's rectangle in the world.
    engine::Rect worldRect() const;

    int _curParagraphTag = 1;
    int _lineHeight = 0;
    int _lineOffset = 0;
    int _maxParagraphs = kDefaultMaxParagraphs;
    bool _ordinaryClickButton = true;
    std::vector<engine::Size> _paragraphSizes;
    MediaEventListener* _listener = nullptr;  // not owned
    int _alignment = 0;
    std::string _defaultFontName = "Helvetica";
    float _defaultFontSize = 20.0f;
    uint32_t _defaultColor = 0xFFFFFFFFu;
    MediaStyle _style = MEDIA_STYLE_TOP_DOWN;
    bool _supportScroll = false;
    bool _paragraphFocus = false;
    engine::Color3B _strokeColor{0, 0, 0};
    bool _strokeEnabled = false;
    int _strokeWidth = 2;
};
