#pragma once
// The item bag. Least form: the table question the item object asks; the bag
// of zObject items grows with the items subsystem.
class Package {
  public:
    // True when the `equipmentdata` row with that id has a `main_ability_type`
    // above 9: its attributes are integer columns.
    static bool tableDataIsInt(int baseId);
};
