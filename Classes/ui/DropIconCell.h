#pragma once
// What a stage entry of another area may ask of the campaign's drop icon
// (EnterBattleTipsHero): such areas build it by its class name through the
// panel registry and reach it through this face.
#include <cstdint>

namespace ui {

class DropIconCell {
  public:
    virtual ~DropIconCell() = default;
    virtual void setItemId(uint32_t item) = 0;
    // Draws the item's picture and frame.
    virtual void loadDatWithHeroId(uint32_t item) = 0;
    // Holding the icon opens the item's details.
    virtual void setLongTouch(bool on) = 0;
};

}  // namespace ui
