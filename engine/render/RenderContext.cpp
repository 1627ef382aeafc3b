#include "engine/render/RenderContext.h"

#include <vector>

#include "engine/core/EngineLog.h"

namespace engine {
namespace {
std::vector<AffineTransform> g_transforms;
std::vector<RenderTexture*> g_targets;
size_t g_drawCalls = 0;
const AffineTransform g_identity;
}  // namespace

void RenderContext::pushTransform(const AffineTransform& nodeToParent) {
    g_transforms.push_back(g_transforms.empty() ? nodeToParent : g_transforms.back().after(nodeToParent));
}

void RenderContext::pushAbsoluteTransform(const AffineTransform& transform) {
    g_transforms.push_back(transform);
}

void RenderContext::popTransform() {
    if (g_transforms.empty()) {
        EngineLog::log("transform stack popped while empty");
        return;
    }
    g_transforms.pop_back();
}

const AffineTransform& RenderContext::currentTransform() {
    return g_transforms.empty() ? g_identity : g_transforms.back();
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
    g_transforms.clear();
    g_targets.clear();
    g_drawCalls = 0;
}

}  // namespace engine
