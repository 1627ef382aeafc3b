#pragma once
// The members a panel or widget binds from its layout, by name. It lists its
// members once, as a table of layout name and member, under the source name
// its assertion lines give, and the table binds them as the layout reader
// meets them, answers them by name and lets them go with the owner:
//
//   ui::PanelBinding _members{"entergamelayer", {ZOV_MEMBER("enterBtn", _enterBtn),
//                                                ZOV_MEMBER("versionLbl", _versionLbl)}};
//
//   bool X::onAssignCCBMemberVariable(engine::Ref* target, const std::string& name, engine::Node* node) {
//       if (target == this && _members.assign(name, node)) return true;
//       return CCBIPanel::onAssignCCBMemberVariable(target, name, node);
//   }
//
// A bound node is retained while it is bound, and binding another node
// releases the one bound before. A node of another kind than the member's
// leaves the member null and writes the engine's assertion line: the source
// name, the binding hook "onAssignCCBMemberVariable" and the line of the
// member's entry (ZOV_MEMBER notes it). Declare the table after the members
// it names, so it lets them go before they are destroyed. A header that only
// declares the members' classes fills the table in the owner's constructor,
// where the classes are whole.
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/core/EngineLog.h"
#include "engine/nodes/Node.h"

namespace ui {

// Keeps `node` in `slot`, retained; the node held before is released. Also
// for the nodes an owner makes itself.
template <class T>
void setRetained(T*& slot, T* node) {
    if (node == slot) {
        return;
    }
    if (node != nullptr) {
        node->retain();
    }
    if (slot != nullptr) {
        slot->release();
    }
    slot = node;
}

// Lets a retained node go; the slot is null again.
template <class T>
void releaseRetained(T*& slot) {
    setRetained(slot, static_cast<T*>(nullptr));
}

class PanelBinding {
  public:
    // One member: its name in the layout, the owner's field and the line of
    // its entry.
    class Member {
      public:
        template <class T>
        Member(const char* name, T*& slot, int line)
            : _name(name),
              _slot(&slot),
              _line(line),
              _bind([](void* at, engine::Node* node) -> bool {
                  T* typed = dynamic_cast<T*>(node);
                  setRetained(*static_cast<T**>(at), typed);
                  return node == nullptr || typed != nullptr;
              }),
              _get([](void* at) -> engine::Node* { return *static_cast<T**>(at); }) {}

      private:
        friend class PanelBinding;
        std::string _name;
        void* _slot;
        int _line;
        // Binds the node (null: of another kind, or none); false for a node
        // of another kind.
        bool (*_bind)(void*, engine::Node*);
        engine::Node* (*_get)(void*);
    };

    PanelBinding(const char* source, std::initializer_list<Member> members)
        : _source(source), _members(members) {}
    ~PanelBinding() { release(); }
    PanelBinding(const PanelBinding&) = delete;
    PanelBinding& operator=(const PanelBinding&) = delete;

    // Binds the member of that name to the node; false when no member has
    // that name (the caller passes it on to its base).
    bool assign(const std::string& name, engine::Node* node) {
        for (const Member& member : _members) {
            if (member._name == name) {
                if (!member._bind(member._slot, node)) {
                    engine::EngineLog::assertion(_source, "onAssignCCBMemberVariable", member._line);
                }
                return true;
            }
        }
        return false;
    }

    // The node bound under that name, or null.
    engine::Node* find(const std::string& name) const {
        for (const Member& member : _members) {
            if (member._name == name) {
                return member._get(member._slot);
            }
        }
        return nullptr;
    }

    // Every member lets its node go and is null again.
    void release() {
        for (const Member& member : _members) {
            member._bind(member._slot, nullptr);
        }
    }

  private:
    const char* _source;
    std::vector<Member> _members;
};

}  // namespace ui

// One entry of a member table: the layout name, the field, and this line for
// the assertion line of a node of another kind.
#define ZOV_MEMBER(name, slot) ::ui::PanelBinding::Member(name, slot, __LINE__)
