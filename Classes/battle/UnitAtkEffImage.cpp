/*
 * Draws the running scene into an off-screen texture and holds one reference to the latest
 * capture, dropped on replacement, on request or on destruction.
 */
#include "UnitAtkEffImage.h"

#include "engine/director/Director.h"
#include "engine/nodes/Scene.h"
#include "engine/render/RenderTexture.h"
#include "engine/textures/Texture2D.h"

UnitAtkEffImage::~UnitAtkEffImage() {
    releaseScreenShoot();
}

void UnitAtkEffImage::screenShoot() {
    engine::Director* director = engine::Director::getInstance();
    const engine::Size win = director->getWinSize();
    engine::Scene* scene = director->getRunningScene();
    engine::RenderTexture* target =
        scene != nullptr
            ? engine::RenderTexture::create(static_cast<int>(win.width), static_cast<int>(win.height))
            : nullptr;
    if (target != nullptr) {
        target->begin();
        scene->visit();
        target->end();
    }
    // The old capture goes even when no new one was made, so no outdated picture is kept.
    releaseScreenShoot();
    if (target != nullptr && target->getTexture() != nullptr) {
        _capture = target->getTexture();
        // Keeps the texture alive after its render target is gone.
        _capture->retain();
    }
}

void UnitAtkEffImage::releaseScreenShoot() {
    if (_capture != nullptr) {
        _capture->release();
        _capture = nullptr;
    }
}
