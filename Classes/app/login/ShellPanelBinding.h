#pragma once
// The member binding the shell's panels share: a layout node bound by name is
// retained while bound; a node of another kind leaves the member null and
// writes the engine's assertion line.
#include "engine/core/EngineLog.h"
#include "engine/nodes/Node.h"

namespace app {

template <class T>
void bindRetained(T*& slot, engine::Node* node) {
    T* typed = dynamic_cast<T*>(node);
    if (node != nullptr && typed == nullptr) {
        engine::EngineLog::assertion("ShellPanelBinding.h", "bindRetained", __LINE__);
    }
    if (typed != nullptr) {
        typed->retain();
    }
    if (slot != nullptr) {
        slot->release();
    }
    slot = typed;
}

}  // namespace app
