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
    uint64_t serial;
};
std::deque<Kept> g_kept;
uint64_t g_lastSerial = 0;
std::vector<RenderTexture*> g_targets;
size_t g_drawCalls = 0;
}  // namespace

const AffineTransform* RenderContext::s_current = nullptr;
const AffineTransform RenderContext::s_identity;
uint64_t RenderContext::s_keptTop = 0;

void RenderContext::pushTransform(const AffineTransform& nodeToParent) {
    pushAbsoluteTransform(s_current != nullptr ? s_current->after(nodeToParent) : nodeToParent);
}

void RenderContext::pushAbsoluteTransform(const AffineTransform& transform) {
    g_kept.push_back(Kept{transform, s_current, ++g_lastSerial});
    s_current = &g_kept.back().world;
    s_keptTop = g_lastSerial;
}

void RenderContext::popTransform() {
    if (g_kept.empty()) {
        EngineLog::log("transform stack popped while empty");
        return;
    }
    s_current = g_kept.back().previous;
    g_kept.pop_back();
    s_keptTop = g_kept.empty() ? 0 : g_kept.back().serial;
}

void RenderContext::unbalanced(uint64_t keptTop, const AffineTransform* previous) {
    EngineLog::log("transform levels pushed and popped unpaired in a node's walk");
    // Levels pushed during the walk may point into its frame, which ends now.
    while (!g_kept.empty() && g_kept.back().serial > keptTop) {
        g_kept.pop_back();
    }
    s_keptTop = g_kept.empty() ? 0 : g_kept.back().serial;
    if (s_keptTop == keptTop) {
        s_current = previous;
        return;
    }
    // The walk popped a level from before it: what that held may be gone, so
    // the caller goes on from the innermost level still kept.
    s_current = g_kept.empty() ? nullptr : &g_kept.back().world;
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
    s_keptTop = 0;
    s_current = nullptr;
    g_targets.clear();
    g_drawCalls = 0;
}

}  // namespace engine
