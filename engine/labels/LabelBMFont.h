#pragma once
// A label in a bitmap font (a ".fnt" file and its page picture). Its metric
// comes from the font itself: each character advances by its glyph's
// xadvance plus the kerning with the character before; a line is the font's
// line height high. Characters the font lacks take no room (logged once per
// text). With a width the text wraps character by character where the next
// advance would pass it (at least one character per line). The content size
// is the widest line by the line height times the lines; lines are aligned
// within the widest one.
#include <string>
#include <vector>

#include "engine/labels/LabelTTF.h"
#include "engine/nodes/Node.h"

namespace engine {

class BMFontConfiguration;
class Texture2D;

class LabelBMFont : public Node {
  public:
    bool hasOpacity() const override { return true; }
    struct Letter {
        uint32_t codePoint = 0;
        Rect destination;  // content space, origin bottom-left
        Rect source;       // page picture, origin top-left
    };

    // Null (logged) when the font file cannot be read.
    static LabelBMFont* create(const std::string& text, const std::string& fntFile, float width = 0.0f,
                               TextAlignment alignment = TextAlignment::LEFT);
    static LabelBMFont* create();
    ~LabelBMFont() override;

    virtual void setString(const std::string& text);
    const std::string& getString() const { return m_text; }
    // False (label unchanged) when the font cannot be read.
    bool setFntFile(const std::string& fntFile);
    const std::string& getFntFile() const { return m_fntFile; }
    void setWidth(float width);
    void setAlignment(TextAlignment alignment);
    Texture2D* getTexture() const { return m_texture; }
    const std::vector<Letter>& getLetters() const { return m_letters; }
    size_t getLineCount() const { return m_lineCount; }

    void draw() override;

  private:
    LabelBMFont() = default;
    void relayout();

    std::string m_text;
    std::string m_fntFile;
    const BMFontConfiguration* m_config = nullptr;  // owned by the font cache
    Texture2D* m_texture = nullptr;                 // retained
    float m_width = 0.0f;
    TextAlignment m_alignment = TextAlignment::LEFT;
    std::vector<Letter> m_letters;
    size_t m_lineCount = 1;
};

}  // namespace engine
