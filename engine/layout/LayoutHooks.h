#pragma once
// The interfaces through which the layout reader calls back into the nodes it
// builds and their owner. A target implements the ones it needs; the reader
// finds them with dynamic_cast on the target (the file's root or its owner).
// Hooks are asked with the target they are called on, so an object that
// serves several files can tell its own calls from others'.
#include <string>

#include "engine/ui/UiHandlers.h"

namespace engine {

class Node;
class NodeLoader;
class Ref;

class MemberVariableAssigner {
  public:
    virtual ~MemberVariableAssigner() = default;
    // True when the member was bound.
    virtual bool onAssignCCBMemberVariable(Ref* target, const std::string& memberName, Node* node) = 0;
};

class SelectorResolver {
  public:
    virtual ~SelectorResolver() = default;
    // An empty answer leaves the selector unresolved.
    virtual MenuHandler onResolveCCBCCMenuItemSelector(Ref* target, const std::string& selectorName) = 0;
    virtual ControlHandler onResolveCCBCCControlSelector(Ref* target, const std::string& selectorName) = 0;
    virtual CallFuncHandler onResolveCCBCCCallFuncSelector(Ref*, const std::string&) {
        return CallFuncHandler();
    }
};

class NodeLoaderListener {
  public:
    virtual ~NodeLoaderListener() = default;
    // After the node's properties, members and children.
    virtual void onNodeLoaded(Node*, NodeLoader*) {}
    // On a file's root, for the root of each sub-file read inside that file.
    virtual void onSubPanelNodeLoaded(Node*, NodeLoader*) {}
};

}  // namespace engine
