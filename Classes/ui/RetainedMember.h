#pragma once
// Binding a layout node to a member a widget keeps retained: the node must be
// of the member's kind, else the member is left null and the engine's
// assertion line names the source, the binding hook and the line of the
// member's binding. Binding a new node releases the one bound before.
#include "engine/core/EngineLog.h"
#include "engine/nodes/Node.h"

namespace ui {

template <class T>
void bindRetained(T*& member, engine::Node* node, const char* source, const char* function, int line) {
    T* typed = dynamic_cast<T*>(node);
    if (typed == nullptr) {
        engine::EngineLog::assertion(source, function, line);
    } else {
        typed->retain();
    }
    if (member != nullptr) {
        member->release();
    }
    member = typed;
}

// Releases a retained member and clears it.
template <class T>
void releaseRetained(T*& member) {
    if (member != nullptr) {
        member->release();
        member = nullptr;
    }
}

}  // namespace ui

// In a member-binding hook: binds `node` to `member` with the hook's name and
// this line, for the source name `kBindSource` of the file.
#define ZOV_BIND_RETAINED(member, node) ::ui::bindRetained(member, node, kBindSource, __func__, __LINE__)
