#pragma once
// A developer's overlay: one label (tag 10) that shows, refreshed every
// second, the process memory figures, the engine's cached textures (count,
// memory and a split by asset category), the frame rate and the draw calls.
// Any scene may add it; no screen of the game does.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/nodes/Layer.h"
#include "engine/textures/TextureCache.h"

class DebugViewer : public engine::Layer {
  public:
    static constexpr int kLabelTag = 10;

    // The categories in the order they are tried (ascending text).
    enum Category { Body, Images, Magic, Npc, Other, Smterrain, Smterrain2, Unknown, kCategories };

    // A new, initialised, autoreleased overlay; null when init fails.
    static DebugViewer* create();
    // Adds the label and schedules Refresh every second.
    bool init() override;
    // Recomputes the label's text; nothing without the label.
    void Refresh(float dt = 0.0f);

    // The first category whose name the alpha-image path holds ("smterrain"
    // only without "smterrain2"); Unknown when none.
    static Category categoryOf(const std::string& alphaPath);
    // The overlay's three lines for these figures. Byte counts add up in 64
    // bits, so one texture of 16,384 x 16,384 RGBA reads 1024.0M, not 0.
    static std::string describe(const std::vector<engine::TextureCache::TextureInfo>& textures, double usedMb,
                                double availableMb, float frameRate, size_t drawCalls);

  protected:
    DebugViewer() = default;
};

// The overlay's switch; true, and consulted nowhere.
bool IsDebugMode();
