#pragma once
// What the owner of a rich text (CCMediaText) hears of a click on one of its
// buttons or links, or on a paragraph's click layer.
#include <cstdint>
#include <string>

#include "engine/core/Geometry.h"

class MediaEventListener {
  public:
    virtual ~MediaEventListener() = default;
    // The element's event type (2 "button", 1 "linkLabel", a "shell"'s own,
    // 5 a paragraph's click layer), its "tag" and "data", and where the
    // button sits in the world.
    virtual void onNodeClick(int type, const std::string& tag, uint64_t data,
                             const engine::Vec2& position) = 0;
};
