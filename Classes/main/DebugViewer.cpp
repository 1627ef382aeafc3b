/*
 * A one-second timer collects figures from the texture cache, the device services, the director
 * and the render context, passes them to a static formatter, and puts the resulting text into a
 * label found by its tag. The label is held through the child list alone, so taking it out of the
 * layer stops the updates without harm to the timer. It stays empty until the first Refresh.
 * Texture memory is split by searching each alpha path for a category name.
 */
#include "DebugViewer.h"

#include <algorithm>
#include <cstdio>

#include "DeviceServices.h"
#include "engine/director/Director.h"
#include "engine/labels/LabelTTF.h"
#include "engine/render/RenderContext.h"

namespace {

// Indexed by Category, so order and count must follow the enum. The last entry is never searched
// for, because categoryOf stops before Unknown.
constexpr const char* kCategoryNames[DebugViewer::kCategories] = {
    "body", "images", "magic", "npc", "other", "smterrain", "smterrain2", "unknown"};

float megabytes(uint64_t bytes) {
    return static_cast<float>(bytes) * (1.0f / 1048576.0f);
}

// The frame rate cut to a whole number, within what the text's field holds.
unsigned wholeRate(float rate) {
    // Written as a negated comparison so that NaN, which fails every comparison, also gives 0 and
    // never reaches the cast.
    if (!(rate > 0.0f)) {
        return 0;
    }
    // The limit lies below 4,294,967,296, so the value fits a 32-bit unsigned before the cast;
    // 59.9 becomes 59.
    return rate < 4.0e9f ? static_cast<unsigned>(rate) : 4000000000u;
}

}  // namespace

bool IsDebugMode() {
    return true;
}

DebugViewer* DebugViewer::create() {
    auto* overlay = new DebugViewer();
    if (!overlay->init()) {
        // The overlay is not in the autorelease pool yet, so a failed init is undone with a plain
        // delete.
        delete overlay;
        return nullptr;
    }
    overlay->autorelease();
    return overlay;
}

bool DebugViewer::init() {
    if (!engine::Layer::init()) {
        return false;
    }
    engine::LabelTTF* label =
        engine::LabelTTF::create("", "helvetica", 20.0f, engine::Size(), engine::TextAlignment::LEFT);
    // With the anchor at the lower left corner, added lines grow upward from the position and stay
    // on the screen.
    label->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    label->setPosition(10.0f, 20.0f);
    addChild(label, 0, kLabelTag);
    schedule(&DebugViewer::Refresh, 1.0f);
    return true;
}

// The name may stand anywhere in the path, folders included, and the first in enum order wins:
// "images/npc/a.png" counts as Images. "smterrain2/a.png" also contains "smterrain", is skipped
// there and matches one step later. An empty path gives Unknown.
DebugViewer::Category DebugViewer::categoryOf(const std::string& alphaPath) {
    for (int c = Body; c < Unknown; ++c) {
        if (alphaPath.find(kCategoryNames[c]) == std::string::npos) {
            continue;
        }
        if (c == Smterrain && alphaPath.find("smterrain2") != std::string::npos) {
            continue;
        }
        return static_cast<Category>(c);
    }
    return Unknown;
}

std::string DebugViewer::describe(const std::vector<engine::TextureCache::TextureInfo>& textures,
                                  double usedMb, double availableMb, float frameRate, size_t drawCalls) {
    uint64_t bytes[kCategories] = {};
    uint64_t total = 0;
    for (const engine::TextureCache::TextureInfo& texture : textures) {
        const uint64_t size = texture.bytes;
        total += size;
        bytes[categoryOf(texture.alphaPath)] += size;
    }
    char text[1024];
    const int n = std::snprintf(
        text, sizeof text,
        "MemoryUsed:%.1fM, Available:%.1fM\r\n"
        "texCount:%u, total:%.1fM, \r\nimages:%.1fM, smterrain:%.1fM, smterrain2:%.1fM, other:%.1fM, "
        "body:%.1fM, npc:%.fM, magic:%.1fM, unknown:%.1fM\r\n"
        "FPS:%u, FACES:%4lu",
        static_cast<double>(static_cast<float>(usedMb)), static_cast<double>(static_cast<float>(availableMb)),
        static_cast<unsigned>(textures.size()), double(megabytes(total)), double(megabytes(bytes[Images])),
        double(megabytes(bytes[Smterrain])), double(megabytes(bytes[Smterrain2])),
        double(megabytes(bytes[Other])), double(megabytes(bytes[Body])), double(megabytes(bytes[Npc])),
        double(megabytes(bytes[Magic])), double(megabytes(bytes[Unknown])), wholeRate(frameRate),
        static_cast<unsigned long>(drawCalls));
    if (n <= 0) {
        return std::string();
    }
    // snprintf returns the length the full text would need, not what it stored, so a cut text can
    // report more than 1,023; the minimum keeps the copy inside the buffer.
    return std::string(text, std::min(static_cast<size_t>(n), sizeof text - 1));
}

void DebugViewer::Refresh(float) {
    auto* label = dynamic_cast<engine::LabelTTF*>(getChildByTag(kLabelTag));
    if (label == nullptr) {
        return;
    }
    engine::TextureCache* cache = engine::TextureCache::getInstance();
    label->setString(describe(cache->snapshot(), mainscreen::deviceServices().currentUseMemory(),
                              mainscreen::deviceServices().availableMemory(),
                              engine::Director::getInstance()->getFrameRate(),
                              engine::RenderContext::getDrawCalls()));
}
