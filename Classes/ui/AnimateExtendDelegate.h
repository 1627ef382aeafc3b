#pragma once
// The layout timelines' hook for the game's own keyframe properties and for
// timeline sound events: "active" and "rotationIsDir" switch particle
// emitters with animatable properties, "lightColor" and "colorLevel" recolour
// shaded sprites, "customAlpha", "customRed", "customGreen" and "customBlue"
// set a node's custom colour pairs. The application installs one as the
// animation managers' extension hook at start-up.
#include "engine/layout/AnimationManager.h"

class AnimateExtendDelegate : public engine::KeyframeExtensionHook {
  public:
    // Applies a value at once; a name outside the table is logged.
    void setAnimatedProperty(const std::string& name, engine::Node* node, const engine::PropValue& value,
                             float tween) override;
    // The tween of one span, or null (logged for names without one).
    engine::Action* getAction(const engine::Keyframe* start, const engine::Keyframe& end,
                              const std::string& name, engine::Node* node) override;
    // Through the UI services' playEffect by name.
    void playEffect(const std::string& name) override;
};
