#pragma once
// The bonuses tab's table host: one `FriendBufferCell` (589 x 181) per row of
// the friends_buff table, on "layer3" of the friends screen, 26 points left
// of and 15 below the layer's position (the family: FriendTableHost.h).
#include "FriendTableHost.h"

class FriendBuffer : public FriendTableHost {
  public:
    // A new host (autoreleased) with its table on the layer; null without one.
    static FriendBuffer* createFriendBuffer(engine::Node* layer);

  protected:
    FriendBuffer();
    unsigned rowCount() const override;
    Panel* makeRow() const override;
    void showRow(Panel* row, unsigned idx) const override;
};
