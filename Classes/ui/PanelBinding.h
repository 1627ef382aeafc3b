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
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <type_traits>
#include <typeinfo>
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
    // its entry. The name is the entry's text (a literal), not copied.
    class Member {
      public:
        template <class T>
        Member(const char* name, T*& slot, int line)
            : _name(name),
              _size(std::char_traits<char>::length(name)),
              _slot(&slot),
              _line(line),
              _bind(&bindAs<T>),
              _get([](void* at) -> engine::Node* { return *static_cast<T**>(at); }) {}

      private:
        friend class PanelBinding;

        // Binds the node (null: of another kind, or none); false for a node
        // of another kind.
        template <class T>
        static bool bindAs(void* at, engine::Node* node) {
            T* typed = castTo<T>(node);
            setRetained(*static_cast<T**>(at), typed);
            return node == nullptr || typed != nullptr;
        }

        // dynamic_cast's answer. Loaders mostly make nodes of exactly the
        // member's class, and that case needs no walk of the class graph.
        template <class T>
        static T* castTo(engine::Node* node) {
            if constexpr (std::is_base_of_v<T, engine::Node>) {
                return node;
            } else if constexpr (std::is_base_of_v<engine::Node, T>) {
                if (node == nullptr) {
                    return nullptr;
                }
                if (typeid(*node) == typeid(T)) {
                    return static_cast<T*>(node);
                }
                return dynamic_cast<T*>(node);
            } else {
                return dynamic_cast<T*>(node);
            }
        }

        // Names of one length mostly differ in their last letter (num1,
        // num2, ...): that one first, before the whole compare.
        bool named(const std::string& name) const {
            return name.size() == _size && (_size == 0 || name[_size - 1] == _name[_size - 1]) &&
                   std::char_traits<char>::compare(name.data(), _name, _size) == 0;
        }

        const char* _name;
        std::size_t _size;
        void* _slot;
        int _line;
        bool (*_bind)(void*, engine::Node*);
        engine::Node* (*_get)(void*);
    };

    PanelBinding(const char* source, std::initializer_list<Member> members)
        : _source(source), _members(members) {
        indexByLength();
    }
    ~PanelBinding() { release(); }
    PanelBinding(const PanelBinding&) = delete;
    PanelBinding& operator=(const PanelBinding&) = delete;

    // Binds the member of that name to the node; false when no member has
    // that name (the caller passes it on to its base). Of two entries with
    // one name, the first binds.
    bool assign(const std::string& name, engine::Node* node) {
        const Member* member = lookup(name);
        if (member == nullptr) {
            return false;
        }
        if (!member->_bind(member->_slot, node)) {
            engine::EngineLog::assertion(_source, "onAssignCCBMemberVariable", member->_line);
        }
        return true;
    }

    // The node bound under that name (the first entry of it), or null.
    engine::Node* find(const std::string& name) const {
        const Member* member = lookup(name);
        return member == nullptr ? nullptr : member->_get(member->_slot);
    }

    // Every member lets its node go and is null again.
    void release() {
        for (const Member& member : _members) {
            member._bind(member._slot, nullptr);
        }
    }

  private:
    // Names of this length and longer share the last group.
    static constexpr std::size_t kLengthGroups = 32;

    static std::size_t groupOf(std::size_t size) {
        return size < kLengthGroups - 1 ? size : kLengthGroups - 1;
    }

    // The entries' positions grouped by name length, each group in table
    // order, so a lookup compares only names of its length (or long ones)
    // and still finds the first entry of a name.
    void indexByLength() {
        std::uint16_t counts[kLengthGroups] = {};
        for (const Member& member : _members) {
            ++counts[groupOf(member._size)];
        }
        std::uint16_t at = 0;
        for (std::size_t group = 0; group < kLengthGroups; ++group) {
            _groupStart[group] = at;
            at = static_cast<std::uint16_t>(at + counts[group]);
        }
        _groupStart[kLengthGroups] = at;
        _byLength.resize(_members.size());
        std::uint16_t next[kLengthGroups];
        std::copy(_groupStart, _groupStart + kLengthGroups, next);
        for (std::size_t index = 0; index < _members.size(); ++index) {
            _byLength[next[groupOf(_members[index]._size)]++] = static_cast<std::uint16_t>(index);
        }
    }

    const Member* lookup(const std::string& name) const {
        const std::size_t group = groupOf(name.size());
        for (std::uint16_t at = _groupStart[group]; at < _groupStart[group + 1]; ++at) {
            const Member& member = _members[_byLength[at]];
            if (member.named(name)) {
                return &member;
            }
        }
        return nullptr;
    }

    const char* _source;
    std::vector<Member> _members;
    std::vector<std::uint16_t> _byLength;
    std::uint16_t _groupStart[kLengthGroups + 1] = {};
};

}  // namespace ui

// One entry of a member table: the layout name, the field, and this line for
// the assertion line of a node of another kind.
#define ZOV_MEMBER(name, slot) ::ui::PanelBinding::Member(name, slot, __LINE__)
