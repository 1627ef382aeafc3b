#include "RunNumberLabel.h"

RunNumberLabel* RunNumberLabel::create() {
    RunNumberLabel* node = new RunNumberLabel();
    if (!node->init()) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

RunNumberLabelLoader* RunNumberLabelLoader::loader() {
    RunNumberLabelLoader* made = new RunNumberLabelLoader();
    made->autorelease();
    return made;
}

engine::Node* RunNumberLabelLoader::createNodeInstance(engine::Node*, engine::LayoutReader*) {
    return RunNumberLabel::create();
}
