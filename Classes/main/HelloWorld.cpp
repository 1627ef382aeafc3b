/*
 * Builds a scene around one layer that claims touches and logs them, with a callback that ends the
 * director.
 */
#include "HelloWorld.h"

#include "engine/core/EngineLog.h"
#include "engine/director/Director.h"
#include "engine/nodes/Scene.h"

HelloWorld* HelloWorld::create() {
    auto* layer = new HelloWorld();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

engine::Scene* HelloWorld::scene() {
    engine::Scene* scene = engine::Scene::create();
    if (scene != nullptr) {
        // If the layer cannot be made, the caller still gets the scene, just without a child.
        if (HelloWorld* layer = create()) {
            scene->addChild(layer);
        }
    }
    return scene;
}

bool HelloWorld::ccTouchBegan(engine::Touch*) {
    engine::EngineLog::log("ssss");
    return true;
}

void HelloWorld::menuCloseCallback(engine::Ref*) {
    engine::Director::getInstance()->end();
}
