/*
 * Builds a grey shader program and puts it on sprites while they are being initialised.
 * BYGraySprite installs it in its initWithTexture override and nowhere else, so the two creating
 * functions add no step of their own. SwitchStateSprite reads its state at that same point, and
 * later swaps between two named frames of the sprite frame cache through set_state. Each call of
 * createGreyProgram builds a new program; none is kept here for sharing.
 */
#include "BYGraySprite.h"

#include "engine/render/GLProgram.h"
#include "engine/render/ShaderCache.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/TextureCache.h"
#include "notifymanager.h"

namespace ui {

const char* const kGreyFragmentLines[12] = {
    "#ifdef GL_ES",
    "precision mediump float;",
    "#endif",
    "uniform sampler2D u_texture;",
    "varying vec2 v_texCoord;",
    "varying vec4 v_fragmentColor;",
    "void main(void)",
    "{",
    "vec4 col = texture2D(u_texture, v_texCoord);",
    "float grey = dot(texture2D(u_texture, v_texCoord).rgb, vec3(0.299, 0.587, 0.114));",
    "gl_FragColor = vec4(grey, grey, grey, col.a);",
    "}",
};

engine::GLProgram* createGreyProgram() {
    std::string fragment;
    // Each line gets its own line break because GLSL wants directives such as #ifdef and #endif on
    // lines of their own.
    for (const char* line : kGreyFragmentLines) {
        fragment += line;
        fragment += '\n';
    }
    engine::GLProgram* program =
        engine::GLProgram::create(engine::ShaderCache::positionTextureColorVertex(), fragment);
    if (program == nullptr) {
        return nullptr;
    }
    // OpenGL applies attribute locations when a program is linked, so these three calls must come
    // before link, and the uniforms can be looked up only after it.
    program->addAttribute(engine::GLProgram::ATTRIBUTE_NAME_POSITION,
                          engine::GLProgram::VERTEX_ATTRIB_POSITION);
    program->addAttribute(engine::GLProgram::ATTRIBUTE_NAME_COLOR, engine::GLProgram::VERTEX_ATTRIB_COLOR);
    program->addAttribute(engine::GLProgram::ATTRIBUTE_NAME_TEX_COORD,
                          engine::GLProgram::VERTEX_ATTRIB_TEX_COORDS);
    program->link();
    program->updateUniforms();
    // What the fragment program computes, for the software compositor.
    program->setPixelFunction([](const engine::Color4F& texel, const engine::Color4F&) {
        // Must stay equal to the formula in kGreyFragmentLines, or the two renderers differ. The
        // weights add up to 1, so white stays white; a pure red texel (1, 0, 0) becomes grey
        // 0.299.
        const float grey = texel.r * 0.299f + texel.g * 0.587f + texel.b * 0.114f;
        return engine::Color4F(grey, grey, grey, texel.a);
    });
    return program;
}

}  // namespace ui

BYGraySprite* BYGraySprite::create(const std::string& file) {
    auto* sprite = new BYGraySprite();
    // The sprite is not in the autorelease pool yet, so a failed one is deleted directly.
    if (!sprite->initWithFile(file)) {
        delete sprite;
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}

BYGraySprite* BYGraySprite::createWithSpFrame(const std::string& frameName) {
    engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->spriteFrameByName(frameName);
    if (frame == nullptr) {
        return nullptr;
    }
    auto* sprite = new BYGraySprite();
    if (!sprite->initWithSpriteFrame(frame)) {
        delete sprite;
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}

bool BYGraySprite::initWithTexture(engine::Texture2D* texture, const engine::Rect& rect, bool rotated) {
    if (!engine::Sprite::initWithTexture(texture, rect, rotated)) {
        return false;
    }
    setShaderProgram(ui::createGreyProgram());
    return true;
}

bool SwitchStateSprite::initWithTexture(engine::Texture2D* texture, const engine::Rect& rect, bool rotated) {
    if (!engine::Sprite::initWithTexture(texture, rect, rotated)) {
        return false;
    }
    if (_state == SPRITE_STATE_GREY) {
        setShaderProgram(ui::createGreyProgram());
    }
    return true;
}

void SwitchStateSprite::initWithPic(const std::string& first, const std::string& second) {
    _pictures[SPRITE_STATE_FIRST] = first;
    _pictures[SPRITE_STATE_SECOND] = second;
    // With an empty first name both names are still stored, but the picture and the state stay as
    // they were.
    if (!first.empty()) {
        displayWithPic(first);
        _state = SPRITE_STATE_FIRST;
    }
}

void SwitchStateSprite::displayWithPic(const std::string& name) {
    if (name.empty()) {
        return;
    }
    if (engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->spriteFrameByName(name)) {
        setDisplayFrame(frame);
        return;
    }
    notifymanager::instance()->showmsg(name.c_str(), notifymanager::Notify4, 0.0f);
}

void SwitchStateSprite::set_state(int state) {
    if (state == SPRITE_STATE_FIRST || state == SPRITE_STATE_SECOND) {
        // Looked up with find, as operator[] would add an empty entry for a state that has no
        // picture. A missing or empty name returns before _state changes, so the state and the
        // picture shown stay together.
        const auto found = _pictures.find(state);
        if (found == _pictures.end() || found->second.empty()) {
            return;
        }
        _state = state;
        displayWithPic(found->second);
    } else if (state == SPRITE_STATE_GREY) {
        _state = SPRITE_STATE_GREY;
    }
}
