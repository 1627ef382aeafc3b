#pragma once
// What the rebirth result and the recycling preview share: the returned-item
// record, the pairing of a reply's id and count lists, and the item grid both
// show (a head icon per cell; a tap opens the item's information, a press
// released over another cell does not). Main thread.
#include <cstdint>
#include <vector>

#include "CCGridView.h"
#include "google/protobuf/repeated_field.h"

namespace engine {
class Node;
class Touch;
}  // namespace engine

// One returned item of a result or preview grid.
struct EquipItem {
    uint32_t num = 0;
    uint32_t itemId = 0;
};
static_assert(sizeof(EquipItem) == 8, "two 32-bit fields");

namespace item {

// Ids and counts paired by position: a count missing reads 0, a count beyond
// the ids is ignored (the server may send lists of unequal length).
std::vector<EquipItem> pairReturns(const google::protobuf::RepeatedField<uint32_t>& ids,
                                   const google::protobuf::RepeatedField<uint32_t>& counts);

// The grid over `layer`: of its content size, anchored at its lower-left
// corner, with `owner` as data source and delegate, added to the layer.
// Null without a layer.
template <class Owner>
CCGridView* makeReturnsGrid(engine::Node* layer, Owner* owner);
CCGridView* makeReturnsGrid(engine::Node* layer, CCGridViewDataSource* source, CCGridViewDelegate* delegate);

// Cell idx shows the entry's icon and count on a head (tag 1) made once per
// cell with its button disabled; an index past the list shows nothing new.
void fillReturnCell(CCGridViewCell* cell, const std::vector<EquipItem>& items, unsigned idx);

// The press and release of a grid cell: a release over the pressed cell opens
// the pressed item's information popup.
class ReturnsTouch {
  public:
    void press(const std::vector<EquipItem>& items, const CCGridViewCell* cell);
    // True when the information popup was opened.
    bool release(const CCGridViewCell* cell);
    uint32_t itemId() const { return _itemId; }
    int index() const { return _index; }

  private:
    uint32_t _itemId = 0;
    int _index = 0;
};

template <class Owner>
CCGridView* makeReturnsGrid(engine::Node* layer, Owner* owner) {
    return makeReturnsGrid(layer, static_cast<CCGridViewDataSource*>(owner),
                           static_cast<CCGridViewDelegate*>(owner));
}

}  // namespace item
