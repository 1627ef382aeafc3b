#pragma once
// Sprites drawn in grey through their own fragment program: each texel's
// luminance (0.299 red + 0.587 green + 0.114 blue) with the texel's own
// alpha; the sprite's colour and opacity take no part. BYGraySprite is
// always grey; SwitchStateSprite keeps two pictures and a grey state.
#include <map>
#include <string>

#include "engine/sprites/Sprite.h"

namespace engine {
class GLProgram;
}

namespace ui {
// The grey fragment program's lines, as stored.
extern const char* const kGreyFragmentLines[12];
// A new grey program (autoreleased): the standard position-texture-colour
// vertex program and the grey fragment program, attributes bound by name
// (position 0, colour 1, texture coordinates 2), linked, uniforms updated.
engine::GLProgram* createGreyProgram();
}  // namespace ui

class BYGraySprite : public engine::Sprite {
  public:
    // Null when the picture cannot be loaded.
    static BYGraySprite* create(const std::string& file);
    static BYGraySprite* createWithSpFrame(const std::string& frameName);
    // The engine's initialiser, then the grey program.
    bool initWithTexture(engine::Texture2D* texture, const engine::Rect& rect, bool rotated) override;

  protected:
    BYGraySprite() = default;
};

enum SpriteState { SPRITE_STATE_FIRST = 1, SPRITE_STATE_SECOND = 2, SPRITE_STATE_GREY = 3 };

// Made and initialised in the engine's two steps (no creating operation).
class SwitchStateSprite : public engine::Sprite {
  public:
    SwitchStateSprite() = default;
    // Installs the grey program only while the state is grey.
    bool initWithTexture(engine::Texture2D* texture, const engine::Rect& rect, bool rotated) override;
    // Stores both names; shows the first (state 1) when it is not empty.
    void initWithPic(const std::string& first, const std::string& second);
    // A frame of the cache shows; a missing one is named in a toast (kind 4).
    void displayWithPic(const std::string& name);
    // 1 or 2 with a stored picture: that picture; 3: grey, picture kept; else ignored.
    void set_state(int state);
    int getState() const { return _state; }

  private:
    std::map<int, std::string> _pictures;
    int _state = SPRITE_STATE_FIRST;
};
