#pragma once
// What the treasure details ask of the bond tip they show for a hero bonded
// to the treasure. The tip is a card screen (`JiBanTipForTre`), which links
// this area, so the details reach it through this interface.
#include <cstdint>
#include <string>

namespace item {

class TreasureBondTip {
  public:
    virtual ~TreasureBondTip() = default;
    // The hero's head, then the title, the bond's name and its description.
    virtual void updateBaseInfo(uint32_t heroId, const std::string& title, const std::string& name,
                                const std::string& description) = 0;
};

}  // namespace item
