#pragma once
// A node that shows a rectangle of a texture. The content size is the
// untrimmed size of the picture; a trimmed picture (a packed sprite frame)
// sits at its frame offset inside it. Drawing counts one draw call (none for
// a sprite inside a batch node, whose batch draws them all) and, inside a
// render texture's begin/end, composites the picture's pixels into it.
//
// The custom colour mode (a flag of the game's engine): while it is on, the
// node's custom colour pairs take part in drawing: the x of the red, green
// and blue pairs is added to that channel (0 to 1) after the tint.
#include <functional>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Geometry.h"
#include "engine/nodes/Node.h"

namespace engine {

class SpriteBatchNode;
class SpriteFrame;
class Texture2D;

class Sprite : public Node {
  public:
    bool hasOpacity() const override { return true; }
    static Sprite* create();
    // Null (logged) when the file cannot be read.
    static Sprite* create(const std::string& file);
    static Sprite* create(const std::string& file, const Rect& rect);
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    // Null when the frame cache does not know the name.
    static Sprite* createWithSpriteFrameName(const std::string& name);
    ~Sprite() override;

    bool init() override;
    virtual bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated);
    bool initWithTexture(Texture2D* texture);
    bool initWithFile(const std::string& file);
    bool initWithSpriteFrame(SpriteFrame* frame);

    Texture2D* getTexture() const { return m_texture; }
    // Retains the new texture; the rectangle stays as it is.
    virtual void setTexture(Texture2D* texture);
    void setTextureRect(const Rect& rect);
    void setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize);
    const Rect& getTextureRect() const { return m_rect; }
    bool isTextureRectRotated() const { return m_rectRotated; }
    // Where the picture's bottom-left corner sits inside the content.
    const Vec2& getOffsetPosition() const { return m_offsetPosition; }

    // Shows a frame: its texture, rectangle, offset and untrimmed size. A null
    // frame is logged and the sprite keeps its picture.
    virtual void setDisplayFrame(SpriteFrame* frame);
    // Shows the named frame of the frame cache; false (picture unchanged)
    // when the name is unknown.
    bool setDisplayFrameWithName(const std::string& name);
    bool isFrameDisplayed(SpriteFrame* frame) const;
    // A new frame (autoreleased) of what the sprite shows.
    SpriteFrame* displayFrame() const;

    void setFlipX(bool flip) { m_flipX = flip; }
    void setFlipY(bool flip) { m_flipY = flip; }
    bool isFlipX() const { return m_flipX; }
    bool isFlipY() const { return m_flipY; }

    void setCustomColorMode(bool on) { m_customColorMode = on; }
    bool isCustomColorMode() const { return m_customColorMode; }
    void setOpacityModifyRGB(bool on) { m_opacityModifyRGB = on; }
    bool isOpacityModifyRGB() const { return m_opacityModifyRGB; }

    const BlendFunc& getBlendFunc() const { return m_blendFunc; }
    void setBlendFunc(const BlendFunc& blend) { m_blendFunc = blend; }

    SpriteBatchNode* getBatchNode() const { return m_batchNode; }
    // Set by the batch node that takes the sprite as its child.
    void setBatchNode(SpriteBatchNode* batch) { m_batchNode = batch; }

    void draw() override;
    // Composites the picture into the current render texture with the
    // current transform (no draw call counted); nothing outside begin/end.
    void drawPixels();
    // The same, keeping only the points of the content (u, v from 0 to 1) the mask accepts.
    void drawPixelsMasked(const std::function<bool(float u, float v)>& mask);

  protected:
    Sprite();

  private:
    Texture2D* m_texture = nullptr;  // retained
    Rect m_rect;
    bool m_rectRotated = false;
    Vec2 m_offsetPosition;
    Vec2 m_unflippedOffset;  // the frame's offset from the centre
    bool m_flipX = false;
    bool m_flipY = false;
    bool m_customColorMode = false;
    bool m_opacityModifyRGB = false;
    BlendFunc m_blendFunc;
    SpriteBatchNode* m_batchNode = nullptr;  // not retained: the batch is the parent
};

}  // namespace engine
