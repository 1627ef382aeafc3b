#pragma once
// Pictures for the benchmarks that build panels: the frames a fixture names
// (a blank 2 × 2 picture each), the sample set's sheet of the layouts' button
// and window frames, and a check that nothing asked for a picture the cache
// lacks. A missing picture is looked for again on every ask (a layout's on
// the disk too) and logged, which the game, with its art, never pays: a
// figure taken with one times the search and the log instead of the subject.
#include <benchmark/benchmark.h>

#include <initializer_list>
#include <memory>
#include <string>

#include "engine/core/EngineLog.h"
#include "engine/files/PlistReader.h"
#include "engine/textures/Image.h"
#include "engine/textures/SpriteFrame.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/Texture2D.h"

namespace ZovBench {

// Each name becomes a frame of one blank picture; false (the benchmark
// stopped) when the picture cannot be made.
inline bool addBlankFrames(benchmark::State& state, std::initializer_list<const char*> names) {
    auto* image = new engine::Image();
    const unsigned char rgba[16] = {};
    if (!image->initWithRawData(rgba, 2, 2)) {
        image->release();
        state.SkipWithError("no picture for the frames");
        return false;
    }
    engine::Texture2D* texture = engine::Texture2D::createWithImage(image);
    image->release();
    for (const char* name : names) {
        engine::SpriteFrameCache::getInstance()->addSpriteFrame(
            engine::SpriteFrame::create(texture, engine::Rect(0, 0, 2, 2), false, engine::Vec2(0, 0),
                                        engine::Size(2, 2)),
            name);
    }
    return true;
}

// The layouts' titled buttons and window roots name placeholder frames; the
// sample set (built under `sampleRoot`) has them in one sheet, as real art
// has its own. False (the benchmark stopped) when the sheet does not load.
inline bool loadLayoutFrames(benchmark::State& state, const std::string& sampleRoot) {
    const std::string sheet = sampleRoot + "/data/sceneplist/images/placeholders.plist";
    const std::unique_ptr<engine::PlistValue> frames = engine::PlistReader::readDictionary(sheet);
    if (frames == nullptr || !engine::SpriteFrameCache::getInstance()->addSpriteFramesWithDictionary(
                                 *frames, sampleRoot + "/data/images/placeholders.png")) {
        state.SkipWithError("the sample set's placeholder sheet does not load");
        return false;
    }
    return true;
}

// The first missing picture the engine reports while `run` runs, or empty.
template <class Run>
std::string missingPicture(Run run) {
    std::string missing;
    engine::EngineLog::setSink([&missing](const std::string& line) {
        if (missing.empty() && line.find("not found") != std::string::npos) {
            missing = line;
        }
    });
    run();
    engine::EngineLog::setSink(nullptr);
    return missing;
}

}  // namespace ZovBench
