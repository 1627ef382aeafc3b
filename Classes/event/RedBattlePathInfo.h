#pragma once
// One link path of the Dav Ozedi tile map: where its chain animation lies
// (between the leading two points, in map coordinates), which animation it
// is and whether it is mirrored.
#include <string>
#include <vector>

#include "engine/core/Geometry.h"

struct RedBattlePathInfo {
    bool flip = false;
    std::string artIcon = "UI_chibi_chain";
    std::vector<engine::Vec2> points;
};
