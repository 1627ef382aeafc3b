#include "engine/render/RenderContext.h"

#include <deque>
#include <vector>

#include "engine/core/EngineLog.h"

namespace engine {
namespace {
// The levels pushed here, each with the transform that was current before
// it (a deque: the current pointer may point into it, so nothing may move).
struct Kept {
    AffineTransform world;
    const AffineTransform* previous;
};
std::deque<Kept> g_kept;
std::vector<RenderTexture*> g_targets;
size_t g_drawCalls = 0;
}  // namespace

const AffineTransform* RenderContext::s_current = nullptr;
const AffineTransform RenderContext::s_identity;

void RenderContext::pushTransform(const AffineTransform& nodeToParent) {
    pushAbsoluteTransform(s_current != nullptr ? s_current->after(nodeToParent) : nodeToParent);
}

void RenderContext::pushAbsoluteTransform(const AffineTransform& transform) {
    g_kept.push_back(Kept{transform, s_current});
    s_current = &g_kept.back().world;
}

void RenderContext::popTransform() {
    if (g_kept.empty()) {
        EngineLog::log("transform stack popped while empty");
        return;
    }
    s_current = g_kept.back().previous;
    g_kept.pop_back();
}

void RenderContext::pushTarget(RenderTexture* target) {
    g_targets.push_back(target);
}

void RenderContext::popTarget() {
    if (!g_targets.empty()) {
        g_targets.pop_back();
    }
}

RenderTexture* RenderContext::currentTarget() {
    return g_targets.empty() ? nullptr : g_targets.back();
}

void RenderContext::addDrawCalls(size_t count) {
    g_drawCalls += count;
}

size_t RenderContext::getDrawCalls() {
    return g_drawCalls;
}

void RenderContext::resetDrawCalls() {
    g_drawCalls = 0;
}

void RenderContext::reset() {
    g_kept.clear();
    s_current = nullptr;
    g_targets.clear();
    g_drawCalls = 0;
}

}  // namespace engine
