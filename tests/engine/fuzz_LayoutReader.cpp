// Layout files arrive with downloaded updates: the reader must survive any bytes.
#include <cstddef>
#include <cstdint>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/EngineLog.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/NodeLoaderLibrary.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = [] {
        engine::EngineLog::setSink([](const std::string&) {});
        return true;
    }();
    (void)quiet;
    engine::LayoutReader* reader = engine::LayoutReader::create(engine::NodeLoaderLibrary::createDefault());
    // Sub-files resolve in a directory that does not exist.
    reader->setLayoutDirectory("fuzz-no-such-directory");
    reader->retain();
    (void)reader->readNodeGraphFromData(reinterpret_cast<const char*>(data), size);
    // The built nodes go first, as at the end of a frame; the reader (and its
    // animation manager) after them must not touch any of them.
    engine::AutoreleasePool::getCurrent()->clear();
    reader->release();
    return 0;
}
