#include "CCControlSliderLoader.h"

#include "engine/ui/ControlSlider.h"

CCControlSliderLoader* CCControlSliderLoader::loader() {
    CCControlSliderLoader* made = new CCControlSliderLoader();
    made->autorelease();
    return made;
}

engine::Node* CCControlSliderLoader::createNodeInstance(engine::Node*, engine::LayoutReader*) {
    return engine::ControlSlider::create();
}
