#pragma once
// The friends tab's table host: one `FriendListCell` (588 x 137) per in-game
// friend record, on "layer1" of the friends screen, 26 points left of and 15
// below the layer's position (the family: FriendTableHost.h).
#include "FriendTableHost.h"

class FriendList : public FriendTableHost {
  public:
    // A new host (autoreleased) with its table on the layer; null without one.
    static FriendList* createFriendList(engine::Node* layer);

  protected:
    FriendList();
    unsigned rowCount() const override;
    Panel* makeRow() const override;
    void showRow(Panel* row, unsigned idx) const override;
};
