/*
 * Creates autoreleased touches and flips their height to count from the top of the design area.
 */
#include "engine/input/Touch.h"

#include "engine/director/Director.h"

namespace engine {

Touch* Touch::create(int id, const Vec2& location) {
    auto* touch = new Touch(id, location);
    touch->autorelease();
    return touch;
}

Vec2 Touch::getLocationInView() const {
    const Director* director = Director::getInstanceIfExists();
    // Without a director the height is 0, so y comes out negated.
    const float height = director != nullptr ? director->getWinSize().height : 0.0f;
    return Vec2(m_location.x, height - m_location.y);
}

}  // namespace engine
