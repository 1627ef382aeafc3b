#pragma once
// The one rule for putting a named picture of the sprite-frame cache on a
// sprite: a name the cache lacks leaves the sprite's picture as it was and
// queues a toast of kind 4, without delay, whose text is the missing name, so
// a missing picture is seen and never stops a load. Main thread.
#include <string>

namespace engine {
class Sprite;
}

namespace ui {

// True when the cache holds the name; the sprite (when there is one) then
// shows that frame. A null sprite only checks the name.
bool showFrame(engine::Sprite* sprite, const std::string& name);

}  // namespace ui
