#pragma once
// A nine-slice sprite: a picture cut by its cap insets into corners that keep
// their size, edges that stretch along one axis and a centre that stretches
// along both, laid out to the preferred size (the content size). Cap insets
// are a rectangle in the picture (origin top-left): its origin gives the left
// and top widths, its size the centre; zero insets mean the middle third.
// When the preferred size is smaller than the corners, the corners shrink.
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/nodes/Node.h"

namespace engine {

class SpriteFrame;
class Texture2D;

class Scale9Sprite : public Node {
  public:
    bool hasOpacity() const override { return true; }
    static Scale9Sprite* create();
    // Null (logged) when the file cannot be read.
    static Scale9Sprite* create(const std::string& file);
    static Scale9Sprite* create(const std::string& file, const Rect& rect, const Rect& capInsets);
    static Scale9Sprite* createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets = Rect());
    // Null when the frame cache does not know the name.
    static Scale9Sprite* createWithSpriteFrameName(const std::string& name, const Rect& capInsets = Rect());
    ~Scale9Sprite() override;

    // Shows another picture: the original and the preferred size become its
    // size, the insets stay. A null frame is logged and changes nothing.
    bool setSpriteFrame(SpriteFrame* frame);
    Texture2D* getTexture() const { return m_texture; }
    const Rect& getTextureRect() const { return m_rect; }
    bool isTextureRectRotated() const { return m_rotated; }

    const Size& getOriginalSize() const { return m_originalSize; }
    const Size& getPreferredSize() const { return getContentSize(); }
    void setPreferredSize(const Size& size) { setContentSize(size); }
    const Rect& getCapInsets() const { return m_capInsets; }
    void setCapInsets(const Rect& insets) { m_capInsets = insets; }
    float getInsetLeft() const;
    float getInsetTop() const;
    float getInsetRight() const;
    float getInsetBottom() const;
    void setInsetLeft(float v);
    void setInsetTop(float v);
    void setInsetRight(float v);
    void setInsetBottom(float v);

    // The nine parts as (destination in the content, source in the picture),
    // row by row from the top-left; parts of no area are left out.
    struct Slice {
        Rect destination;  // content space, origin bottom-left
        Rect source;       // picture space, origin top-left
    };
    std::vector<Slice> slices() const;

    void draw() override;

  private:
    Scale9Sprite() = default;
    bool initWith(Texture2D* texture, const Rect& rect, bool rotated, const Rect& capInsets);
    Rect effectiveInsets() const;

    Texture2D* m_texture = nullptr;  // retained
    Rect m_rect;
    bool m_rotated = false;
    Size m_originalSize;
    Rect m_capInsets;
};

}  // namespace engine
