#include "engine/render/RenderContext.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <vector>

#include "engine/core/EngineLog.h"
#include "engine/director/GLView.h"
#include "engine/textures/Image.h"

namespace engine {
namespace {
// The levels pushed here, each resolved, with the level that was current
// before it (a deque: the current pointer may point into it, so nothing may
// move).
struct Kept {
    RenderContext::Level level;
    uint64_t serial;
};
std::deque<Kept> g_kept;
uint64_t g_lastSerial = 0;
struct Target {
    Image* pixels;
    const GLView* view;  // a frame picture's, whose scissor test clips it; null for render textures
    AffineTransform pointsToPixels;
};
std::vector<Target> g_targets;
size_t g_drawCalls = 0;
}  // namespace

const RenderContext::Level* RenderContext::s_current = nullptr;
const AffineTransform RenderContext::s_identity;
uint64_t RenderContext::s_keptTop = 0;

const AffineTransform& RenderContext::resolveBelow(const Level& level) {
    // Recursive: no deeper than the walk that made the levels.
    level.transform = resolve(*level.previous).after(level.transform);
    level.resolved = true;
    return level.transform;
}

void RenderContext::resolveCurrent() {
    // A kept level is resolved, but what it was pushed over may not be.
    for (const Level* l = s_current; l != nullptr; l = l->previous) {
        resolve(*l);
    }
}

void RenderContext::pushTransform(const AffineTransform& nodeToParent) {
    pushAbsoluteTransform(s_current != nullptr ? resolve(*s_current).after(nodeToParent) : nodeToParent);
}

void RenderContext::pushAbsoluteTransform(const AffineTransform& transform) {
    g_kept.push_back(Kept{Level{transform, s_current, true}, ++g_lastSerial});
    s_current = &g_kept.back().level;
    s_keptTop = g_lastSerial;
}

void RenderContext::popTransform() {
    if (g_kept.empty()) {
        EngineLog::log("transform stack popped while empty");
        return;
    }
    resolveCurrent();
    s_current = g_kept.back().level.previous;
    g_kept.pop_back();
    s_keptTop = g_kept.empty() ? 0 : g_kept.back().serial;
}

void RenderContext::unbalanced(uint64_t keptTop, const Level* previous) {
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
    s_current = g_kept.empty() ? nullptr : &g_kept.back().level;
}

void RenderContext::pushTarget(Image* target) {
    g_targets.push_back(Target{target, nullptr, AffineTransform()});
}

void RenderContext::pushFrameTarget(Image* target, const GLView* view,
                                    const AffineTransform& pointsToPixels) {
    g_targets.push_back(Target{target, view, pointsToPixels});
}

void RenderContext::popTarget() {
    if (!g_targets.empty()) {
        g_targets.pop_back();
    }
}

Image* RenderContext::currentTarget() {
    return g_targets.empty() ? nullptr : g_targets.back().pixels;
}

bool RenderContext::clipToScissor(const Image& target, int* x0, int* y0, int* x1, int* y1) {
    if (g_targets.empty() || g_targets.back().pixels != &target || g_targets.back().view == nullptr ||
        !g_targets.back().view->isScissorEnabled()) {
        return *x0 <= *x1 && *y0 <= *y1;
    }
    // As glScissor is given it: the corner and the size in pixels, each cut
    // to a whole number. The rectangle comes from node positions (data): it
    // is bounded while still a float.
    const Rect r = g_targets.back().pointsToPixels.apply(g_targets.back().view->getScissorRect());
    auto whole = [](float v) {
        const float bound = 1e8f;
        return std::isnan(v) ? 0 : static_cast<int>(std::max(-bound, std::min(bound, v)));
    };
    const int left = whole(r.getMinX());
    const int bottom = whole(r.getMinY());
    const int right = left + whole(r.size.width) - 1;
    const int top = bottom + whole(r.size.height) - 1;
    *x0 = std::max(*x0, left);
    *y0 = std::max(*y0, bottom);
    *x1 = std::min(*x1, right);
    *y1 = std::min(*y1, top);
    return *x0 <= *x1 && *y0 <= *y1;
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
