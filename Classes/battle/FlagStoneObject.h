#pragma once
// An object a unit can pick up from a battle tile, shown by an animation
// node from a layout of its kind: 3 a board ("U_board"), 4 a heart
// ("U_heart"), 5 an enemy's item box ("UI_itembox", with up to five of its
// drops' icons), 6 a board box ("UI_boardbox", with its item's picture). It
// appears with "before_list", breaks with "break" and is taken with "eat";
// both hold the battle's queue (1012) while they play when asked to, and
// the stone leaves the map once "eat", "break" or "itembox" has ended.
#include <cstdint>
#include <string>

#include "AnimateNode.h"
#include "SceneObject.h"

struct stItemCollect;

class FlagStoneObject : public SceneObject, public AnimateCompletedDelegate {
  public:
    enum Kind : uint32_t {
        kBoard = 3,
        kHeart = 4,
        kItemBox = 5,
        kBoardBox = 6,
    };
    static constexpr int kItemSlots = 5;

    // Autoreleased, or null for a kind without a layout or a layout that is
    // missing or not an animation node.
    static FlagStoneObject* createFlagStoneObject(uint32_t kind, const stItemCollect* record);
    bool initWithObjectID(uint32_t kind, const stItemCollect* record);
    ~FlagStoneObject() override;

    // The layout of a kind; empty for a kind without one.
    static std::string layoutOf(uint32_t kind);

    void objectAppear() override;
    // Breaks (lock 1012 for the length of "break"); an item box does nothing.
    void objectDisAppear() override;
    // Taken: "eat", with lock 1012 for its length when asked.
    virtual void pickObject(bool lock);
    virtual AnimateNode* getFlagStoneNode() const { return _node; }
    void completedAnimationSequenceNamed(AnimateNode* node, const char* name, bool isList,
                                         bool isLoop) override;

    // A board box's item picture (`itemlistdata` `itemPic`).
    void updateItem(uint32_t itemId);
    // An item box's icons: its drops in ascending item id on the slots 1-5.
    void updateDropItemInfo(const stItemCollect* record);

    uint32_t getKind() const { return _kind; }

  private:
    FlagStoneObject() = default;

    // Hears the node's timelines for the stone. The node retains the
    // listener it is given when that is an engine object; the stone is the
    // node's parent, so it listens through this plain forwarder instead, and
    // neither keeps the other alive.
    class Listener : public AnimateCompletedDelegate {
      public:
        explicit Listener(FlagStoneObject* owner) : _owner(owner) {}
        void completedAnimationSequenceNamed(AnimateNode* node, const char* name, bool isList,
                                             bool isLoop) override {
            _owner->completedAnimationSequenceNamed(node, name, isList, isLoop);
        }

      private:
        FlagStoneObject* _owner;
    };

    AnimateNode* _node = nullptr;  // retained, and a child
    uint32_t _kind = 0;
    Listener _listener{this};
};
