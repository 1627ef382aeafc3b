#include "CCCheckBox.h"

CCCheckBox* CCCheckBox::create() {
    CCCheckBox* node = new CCCheckBox();
    if (!node->init()) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

CCCheckBoxLoader* CCCheckBoxLoader::loader() {
    CCCheckBoxLoader* made = new CCCheckBoxLoader();
    made->autorelease();
    return made;
}

engine::Node* CCCheckBoxLoader::createNodeInstance(engine::Node*, engine::LayoutReader*) {
    return CCCheckBox::create();
}
