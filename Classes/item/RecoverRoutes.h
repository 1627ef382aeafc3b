#pragma once
// What the recycling hall asks of screens outside this area (the hero-soul
// cell of the shop screens, the hero details, the hero-soul shop), which link
// this area and so cannot be reached from here. Default answers: no cell,
// nothing done, until the shell installs the implementation.
#include <cstdint>

namespace engine {
class Node;
}

namespace item {

class RecoverRoutes {
  public:
    virtual ~RecoverRoutes() = default;

    // A new cell of one hero-fragment stack (the exchange cell, showing its
    // selection while the bag's fragment-sale display is on), autoreleased;
    // null by default.
    virtual engine::Node* makeSoulCell() const { return nullptr; }
    // The cell shows that stack of the bag.
    virtual void showSoulCell(engine::Node* /*cell*/, uint64_t /*thisId*/) const {}
    // The stack the cell shows; 0 for no cell.
    virtual uint64_t soulCellId(const engine::Node* /*cell*/) const { return 0; }
    // The hero details, when open, show the card and turn to its star-up page.
    virtual void heroStarUpPage(uint64_t /*cardId*/) const {}
    // The hero-soul shop, when open, is entered again as the hall goes back
    // to it.
    virtual void soulShopReturn() const {}
};

const RecoverRoutes& recoverRoutes();
// Null restores the default answers.
void setRecoverRoutes(const RecoverRoutes* routes);

}  // namespace item
