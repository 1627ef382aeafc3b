/*
 * Creates sprites that store a light colour and a colour level without applying them here, and a
 * loader that makes such sprites for layout files.
 */
#include "CCSpriteExtend.h"

CCSpriteExtend* CCSpriteExtend::create() {
    CCSpriteExtend* node = new CCSpriteExtend();
    if (!node->init()) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

void CCSpriteExtend::setLightColor(const engine::Color3B& color) {
    _lightColor = color;
}

void CCSpriteExtend::setColorLevel(float level) {
    _colorLevel = level;
}

CCSpriteExtendLoader* CCSpriteExtendLoader::loader() {
    CCSpriteExtendLoader* made = new CCSpriteExtendLoader();
    made->autorelease();
    return made;
}

// The parent and the reader are not used.
engine::Node* CCSpriteExtendLoader::createNodeInstance(engine::Node*, engine::LayoutReader*) {
    return CCSpriteExtend::create();
}
