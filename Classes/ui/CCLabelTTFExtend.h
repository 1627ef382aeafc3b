#pragma once
// The text piece of the rich text (CCMediaText): the engine's label with an
// optional underline, a draw node child along the label's bottom edge from
// x 0 to the label's width, redrawn whenever the text changes.
#include <string>

#include "engine/core/Color.h"
#include "engine/labels/LabelTTF.h"

namespace engine {
class DrawNode;
}

class CCLabelTTFExtend : public engine::LabelTTF {
  public:
    // Empty, in the label's default font.
    static CCLabelTTFExtend* create();
    // Centred, top-aligned, the text's own size.
    static CCLabelTTFExtend* create(const std::string& text, const std::string& fontName, float fontSize);
    static CCLabelTTFExtend* create(
        const std::string& text, const std::string& fontName, float fontSize, const engine::Size& dimensions,
        engine::TextAlignment alignment,
        engine::VerticalTextAlignment verticalAlignment = engine::VerticalTextAlignment::TOP);
    static CCLabelTTFExtend* createWithFontDefinition(const std::string& text,
                                                      const engine::FontDefinition& definition);

    // Shows the underline in that colour (drawn for the current text).
    void enableUnderline(const engine::Color4F& color);
    // Hides it; the next enable draws it again.
    void disableUnderline();
    bool isUnderlined() const;
    const engine::Color4F& getUnderlineColor() const { return _underlineColor; }
    // The underline's draw node, or null before the first enable.
    engine::DrawNode* getUnderline() const { return _underline; }

    // The text, and the underline redrawn for it: the old line goes first,
    // so a shorter text never keeps a longer line.
    void setString(const std::string& text) override;

  protected:
    CCLabelTTFExtend() = default;

  private:
    void drawUnderline();

    engine::DrawNode* _underline = nullptr;  // a child once made
    engine::Color4F _underlineColor;
};
