#pragma once
// The members a panel binds from its layout, by name. A panel lists its members
// once, as a table of layout name and member, and the table binds them as the
// layout reader meets them, answers them by name and lets them go with the
// panel:
//
//   ui::PanelBinding _members{{"enterBtn", _enterBtn}, {"versionLbl", _versionLbl}};
//
//   bool X::onAssignCCBMemberVariable(engine::Ref* target, const std::string& name, engine::Node* node) {
//       if (target == this && _members.assign(name, node)) return true;
//       return CCBIPanel::onAssignCCBMemberVariable(target, name, node);
//   }
//
// A bound node is retained while it is bound. A node of another kind than the
// member's leaves the member null and writes the engine's assertion line, as
// the layout reader's own checks do. Declare the table after the members it
// names, so it lets them go before they are destroyed. A header that only
// declares the members' classes fills the table in the panel's constructor,
// where the classes are whole.
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/core/EngineLog.h"
#include "engine/nodes/Node.h"

namespace ui {

// Binds one member: a node of T's kind is retained in the slot and the one
// held before released; null, or a node of another kind, leaves the slot null
// (the wrong kind also writes the assertion line).
template <class T>
void bindMember(T*& slot, engine::Node* node) {
    T* typed = dynamic_cast<T*>(node);
    if (node != nullptr && typed == nullptr) {
        engine::EngineLog::assertion("PanelBinding.h", "onAssignCCBMemberVariable", __LINE__);
    }
    if (typed == slot) {
        return;
    }
    if (typed != nullptr) {
        typed->retain();
    }
    if (slot != nullptr) {
        slot->release();
    }
    slot = typed;
}

class PanelBinding {
  public:
    // One member: its name in the layout and the panel's field.
    class Member {
      public:
        template <class T>
        Member(const char* name, T*& slot)
            : _name(name),
              _slot(&slot),
              _bind([](void* at, engine::Node* node) { bindMember(*static_cast<T**>(at), node); }),
              _get([](void* at) -> engine::Node* { return *static_cast<T**>(at); }) {}

      private:
        friend class PanelBinding;
        std::string _name;
        void* _slot;
        void (*_bind)(void*, engine::Node*);
        engine::Node* (*_get)(void*);
    };

    PanelBinding(std::initializer_list<Member> members) : _members(members) {}
    ~PanelBinding() { release(); }
    PanelBinding(const PanelBinding&) = delete;
    PanelBinding& operator=(const PanelBinding&) = delete;

    // Binds the member of that name to the node; false when no member has
    // that name (the caller passes it on to its base).
    bool assign(const std::string& name, engine::Node* node) {
        for (const Member& member : _members) {
            if (member._name == name) {
                member._bind(member._slot, node);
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
    std::vector<Member> _members;
};

}  // namespace ui
