#include "ZovProcessBar.h"

ZovProcessBar* ZovProcessBar::create() {
    ZovProcessBar* node = new ZovProcessBar();
    if (!node->init()) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

ZovProcessBarLoader* ZovProcessBarLoader::loader() {
    ZovProcessBarLoader* made = new ZovProcessBarLoader();
    made->autorelease();
    return made;
}

engine::Node* ZovProcessBarLoader::createNodeInstance(engine::Node*, engine::LayoutReader*) {
    return ZovProcessBar::create();
}
