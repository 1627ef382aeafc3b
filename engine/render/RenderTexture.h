#pragma once
// A node with a picture of its own that other nodes are drawn into. Between
// `begin` and `end` every node visited composites its pixels into the
// picture (see Compositor), placed by its own transform with the texture's
// bottom-left corner as origin (what is visited starts from the identity, not
// from where the render texture sits). Reading back gives an RGBA image. The
// texture shares the picture, so sprites of it show what was drawn; the
// picture is kept in image order, so the sprite needs no flip.
#include "engine/core/Color.h"
#include "engine/nodes/Node.h"

namespace engine {

class Image;
class Sprite;
class Texture2D;

class RenderTexture : public Node {
  public:
    // Null (logged) for sizes below 1 or above Image::MAX_SIDE. Starts transparent.
    static RenderTexture* create(int width, int height);
    ~RenderTexture() override;

    void begin();
    void beginWithClear(float r, float g, float b, float a);
    // Fills the whole picture (channels 0 to 1).
    void clear(float r, float g, float b, float a);
    void end();
    bool isDrawing() const { return m_drawing; }

    // The picture drawn into, rows from the top.
    Image& getPixels() { return *m_pixels; }
    Texture2D* getTexture() const { return m_texture; }
    // Shows the texture; anchor (0.5, 0.5) at the render texture's origin.
    Sprite* getSprite() const { return m_sprite; }
    // A copy of the picture, owned by the caller (release it): rows from the
    // top with `flipImage` (image order), from the bottom without.
    Image* newImage(bool flipImage = true) const;
    // PNG bytes of the picture into the writable path; false on failure.
    bool saveToFile(const std::string& name) const;

    // Draws the sprite (the picture) where the render texture stands.
    void visit() override;

  private:
    RenderTexture() = default;
    bool initWithSize(int width, int height);

    Image* m_pixels = nullptr;       // retained, shared with the texture
    Texture2D* m_texture = nullptr;  // retained
    Sprite* m_sprite = nullptr;      // retained
    bool m_drawing = false;
};

}  // namespace engine
