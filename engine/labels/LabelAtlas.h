#pragma once
// A label drawn from a character map: a picture of equal cells, read row by
// row, whose first cell shows the start character. Each byte of the text is
// one cell wide (item width) and the label one cell high; a byte before the
// start character or past the last cell takes its room but shows nothing.
#include <string>

#include "engine/nodes/Node.h"

namespace engine {

class Texture2D;

class LabelAtlas : public Node {
  public:
    bool hasOpacity() const override { return true; }
    // Null (logged) when the picture cannot be read or a cell size is below 1.
    static LabelAtlas* create(const std::string& text, const std::string& charMapFile, unsigned itemWidth,
                              unsigned itemHeight, unsigned startCharMap);
    ~LabelAtlas() override;

    virtual void setString(const std::string& text);
    const std::string& getString() const { return m_text; }
    Texture2D* getTexture() const { return m_texture; }
    // The cell of a byte in the map (row by row), or -1 when there is none.
    int cellOf(unsigned char c) const;

    void draw() override;

  private:
    LabelAtlas() = default;

    std::string m_text;
    Texture2D* m_texture = nullptr;  // retained
    unsigned m_itemWidth = 0;
    unsigned m_itemHeight = 0;
    unsigned m_start = 0;
};

}  // namespace engine
