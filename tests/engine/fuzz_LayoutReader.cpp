// Layout files arrive with downloaded updates: the reader must survive any
// bytes. Sub-files resolve in the real fixture folder (so includes, fan-outs
// and loops are read), the game's custom classes have a loader, and the built
// tree is put on stage and the clock advanced, so timelines run too.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/EngineLog.h"
#include "engine/director/Director.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/NodeLoader.h"
#include "engine/layout/NodeLoaderLibrary.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Scene.h"

namespace {

// The custom classes of the fixtures, built as layers with one typed property.
class CustomLoader : public engine::NodeLoader {
  public:
    static CustomLoader* create() {
        auto* loader = new CustomLoader();
        loader->autorelease();
        return loader;
    }
    engine::Node* createNodeInstance(engine::Node*, engine::LayoutReader*) override {
        return engine::Layer::create();
    }
    bool propertyType(const std::string& name, engine::PropValue::Type* type) const override {
        if (name == "maxValue") {
            *type = engine::PropValue::Type::Integer;
            return true;
        }
        return NodeLoader::propertyType(name, type);
    }
};

struct Stage {
    engine::NodeLoaderLibrary* library;
    engine::Scene* scene;
    Stage() {
        engine::EngineLog::setSink([](const std::string&) {});
        library = engine::NodeLoaderLibrary::createDefault();
        for (const char* name : {"TestPanel", "SubPanel", "Gauge", "MyPanel", "ZovProcessBar"}) {
            library->registerNodeLoader(name, CustomLoader::create());
        }
        library->retain();
        engine::Director* director = engine::Director::getInstance();
        director->setAnimationInterval(0.1);
        scene = engine::Scene::create();
        director->runWithScene(scene);
        director->mainLoop(0.0f);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Stage stage;
    engine::LayoutReader* reader = engine::LayoutReader::create(stage.library);
    reader->setLayoutDirectory(ZOV_LAYOUT_FIXTURES);
    reader->retain();
    engine::Node* root = reader->readNodeGraphFromData(reinterpret_cast<const char*>(data), size);
    if (root != nullptr) {
        stage.scene->addChild(root);
        engine::Director::getInstance()->advance(1.0);  // ten frames: sequences, chains, callbacks
        root->removeFromParent();
    }
    // The built nodes go first, as at the end of a frame; the reader (and its
    // animation manager) after them must not touch any of them.
    engine::AutoreleasePool::getCurrent()->clear();
    reader->release();
    return 0;
}
