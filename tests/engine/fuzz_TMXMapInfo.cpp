// Map files arrive with updates: the tile-map reader must survive any bytes,
// and what it takes must be safe to use (every tile rectangle, every value).
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/EngineLog.h"
#include "engine/tilemap/TMXMapInfo.h"
#include "engine/tilemap/TMXTilesetInfo.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::EngineLog::setEnabled(false);
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (engine::TMXMapInfo* map = engine::TMXMapInfo::createWithXML(text, "maps")) {
        for (const engine::TMXObjectGroup& group : map->getObjectGroups()) {
            for (const auto& entry : group.getProperties().entries()) {
                (void)entry.second.asString();
            }
            for (const engine::TMXDictionary& object : group.getObjects()) {
                const uint32_t gid = object.getUnsigned("gid");
                (void)object.getFloat("x");
                (void)object.getInt("y");
                for (engine::TMXTilesetInfo* tileset : map->getTilesets()) {
                    (void)tileset->rectForGID(gid);
                }
            }
        }
    }
    engine::AutoreleasePool::getCurrent()->clear();
    return 0;
}
