#pragma once
// One loot picture of the reward distribution, a plain 75 × 75 layer (no
// layout): in the pool (`isInList` false) it stands for a loot entry; in a
// member row (true) for the row's member and the entry it holds. A touch that
// begins on it starts a drag in the open distribution panel unless the item
// is already stored on the server, the row is empty or the pool item is
// already given. It keeps positions, not pointers: the member's index and
// the entry's item id in the panel's working copy, so a reload leaves it
// nothing stale.
#include <cstdint>

#include "engine/nodes/Layer.h"

class LegionRewardItemCell;
struct LegionBaseReward;
struct LegionRewardMem;

class LegionRewardIcon : public engine::Layer {
  public:
    static constexpr float kSide = 75.0f;

    // Null when the layer's initialisation fails.
    static LegionRewardIcon* create();

    virtual bool getIsInList() const { return _isInList; }
    virtual void setIsInList(bool inList) { _isInList = inList; }
    virtual unsigned getListIndex() const { return _listIndex; }
    virtual void setListIndex(unsigned index) { _listIndex = index; }

    bool ccTouchBegan(engine::Touch* touch) override;
    void ccTouchMoved(engine::Touch* touch) override;
    void ccTouchEnded(engine::Touch* touch) override;

    // The member (index in the working copy, -1 none) and the entry (item
    // id, 0 none); then redraws.
    void updateLayer(int memberIndex, uint32_t itemId);
    // Redraws; a row icon takes its entry from its member's item.
    void updateLayer1();

    // What the indexes point at in the open panel's working copy, or null.
    LegionRewardMem* getRewardMem() const;
    LegionBaseReward* getBaseReward() const;
    int getMemberIndex() const { return _memberIndex; }
    LegionRewardItemCell* getItemCell() const { return _itemCell; }
    // Whether the point (world space) lies inside the icon.
    bool contains(const engine::Vec2& world) const;

  protected:
    LegionRewardIcon();
    ~LegionRewardIcon() override;

  private:
    bool _isInList = false;
    unsigned _listIndex = 0;
    LegionRewardItemCell* _itemCell = nullptr;  // retained child
    int _memberIndex = -1;
    uint32_t _itemId = 0;
};
