/*
 * Turns a hero picture id and kind into a frame list and frame name, then loads the list into the
 * shared cache and looks the frame up there.
 */
#include "UIPictureLoader.h"

#include <cstdio>

#include "engine/textures/SpriteFrameCache.h"

bool UIPictureLoader::namesFor(int id, const std::string& kind, std::string& plist, std::string& frame) {
    const char* folder = nullptr;
    if (kind == "HEAD") {
        folder = "uirolepic/roleface/";
    } else if (kind == "BODY") {
        folder = "uirolepic/rolebody/";
    } else {
        // Both output strings are left as they were.
        return false;
    }
    char text[64];
    // Id 12007 with "BODY" gives uirolepic/rolebody/0012.plist and frame
    // uirolepic/rolebody/0007.png. The longest result for an int id fits the 64 bytes.
    std::snprintf(text, sizeof(text), "%s%.4d.plist", folder, id / 1000);
    plist = text;
    std::snprintf(text, sizeof(text), "%s%.4d.png", folder, id % 1000);
    frame = text;
    return true;
}

engine::SpriteFrame* UIPictureLoader::getFrameByFileID(int id, const std::string& kind) {
    std::string plist, frame;
    if (!namesFor(id, kind, plist, frame)) {
        return nullptr;
    }
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    cache->addSpriteFramesWithFile(plist);
    return cache->findSpriteFrame(frame);
}
