#pragma once
// What the treasure, forging and refining screens ask of screens outside
// this area (the hero details, robbing, sharing, the campaign's stage rows,
// the material pop-up), which link this area and so cannot be reached from
// here. Default answers: nothing open, nothing done, until the shell installs
// the implementation.
#include <cstdint>

class Panel;
namespace engine {
class Node;
}

namespace item {

class TreasureRoutes {
  public:
    virtual ~TreasureRoutes() = default;

    // The hero details, when open, marked as returned to from a treasure
    // screen and turned to their treasure tab (redrawn first when
    // `refresh`); true when they were open.
    virtual bool heroTreasureTab(bool /*refresh*/) const { return false; }
    // Robbing, from the combine panel (unless the feature is forbidden).
    virtual void robFromCombine() const {}
    // The shop's treasure page: the main frame switched to the multi-shop
    // panel, entered as the combine panel enters it.
    virtual void openTreasureShop() const {}
    // The campaign's stage row (made by the registry) filled with a stage at
    // a list index, as the item-source lists show it.
    virtual void fillStageRow(Panel* /*row*/, int /*stage*/, int /*index*/) const {}
    // The share card of a treasure added to `host`.
    virtual void shareTreasure(engine::Node* /*host*/, uint32_t /*treasureId*/) const {}
    // The material pop-up of an item (its head, name, count and sources),
    // centred in `host`; an open one is reused.
    virtual void showMaterialInfo(engine::Node* /*host*/, uint32_t /*itemId*/) const {}
    // The recruit or robbing panel a material's source way switched to, told
    // that it serves the hero card (and, with `fromTask`, the robbing panel
    // that a task's way opened it); other panels are left alone.
    virtual void markFromHeroInfo(Panel* /*target*/, uint64_t /*cardId*/, bool /*fromTask*/) const {}
};

const TreasureRoutes& treasureRoutes();
// Null restores the default answers.
void setTreasureRoutes(const TreasureRoutes* routes);

}  // namespace item
