#pragma once
// The received-stamina tab's table host: one `FriendGetCell` (589 x 137) per
// waiting gift, on "layer2" of the friends screen, 26 points left of and 100
// below the layer's position (the family: FriendTableHost.h).
#include "FriendTableHost.h"

class FriendGet : public FriendTableHost {
  public:
    // A new host (autoreleased) with its table on the layer; null without one.
    static FriendGet* createFriendgGet(engine::Node* layer);

  protected:
    FriendGet();
    unsigned rowCount() const override;
    Panel* makeRow() const override;
    void showRow(Panel* row, unsigned idx) const override;
};
