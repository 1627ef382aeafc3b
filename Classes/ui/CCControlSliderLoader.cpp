/*
 * Lets layout files create a slider and set its three pictures. The reader's calls fall into two
 * groups: propertyType declares the picture names as sprite frames, and onHandleProp looks the
 * frame up and gives it to the matching part of the slider. Both ask isPictureProperty, so the two
 * agree on which names are handled here.
 */
#include "CCControlSliderLoader.h"

#include "engine/layout/LayoutReader.h"
#include "engine/textures/SpriteFrame.h"
#include "engine/ui/ControlSlider.h"

namespace {

bool isPictureProperty(const std::string& name) {
    return name == "displayFrame_back" || name == "displayFrame_fore" || name == "displayFrame_thum";
}

}  // namespace

CCControlSliderLoader* CCControlSliderLoader::loader() {
    CCControlSliderLoader* made = new CCControlSliderLoader();
    made->autorelease();
    return made;
}

engine::Node* CCControlSliderLoader::createNodeInstance(engine::Node*, engine::LayoutReader*) {
    return engine::ControlSlider::create();
}

bool CCControlSliderLoader::propertyType(const std::string& name, engine::PropValue::Type* type) const {
    if (isPictureProperty(name)) {
        *type = engine::PropValue::Type::SpriteFrame;
        return true;
    }
    return engine::NodeLoader::propertyType(name, type);
}

bool CCControlSliderLoader::onHandleProp(engine::Node* node, engine::Node* parent, const std::string& name,
                                         const engine::PropValue& value, engine::LayoutReader* reader) {
    auto* slider = dynamic_cast<engine::ControlSlider*>(node);
    // A node that is not a slider goes to the engine loader even for a picture name.
    if (slider == nullptr || !isPictureProperty(name)) {
        return engine::NodeLoader::onHandleProp(node, parent, name, value, reader);
    }
    engine::SpriteFrame* frame = reader->spriteFrame(value.text);
    if (name == "displayFrame_back") {
        slider->setTrackSpriteFrame(frame);
    } else if (name == "displayFrame_fore") {
        slider->setProgressSpriteFrame(frame);
    } else {
        slider->setThumbSpriteFrame(frame);
    }
    return true;
}
