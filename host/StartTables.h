#pragma once
// What the start-up's table load left, as the main job judges a start: the
// table store loads on through a missing index or a damaged file and says
// nothing, so the host reads the loader's notes once the load has run and
// names the tables the index listed that hold no rows or were refused. A start
// whose index listed no table at all ran without its tables.
#include <string>
#include <vector>

namespace host {

class StartTables {
  public:
    // Reads the loader's notes; false (and nothing read) while no load ran.
    bool read();

    // "tables: 70 of 133 listed in datas/tbx/tbx.xml, 70 loaded with rows",
    // then the empty and refused ones by name.
    std::string line() const;
    // Why the start is not to pass, or empty: no table listed, or a listed
    // table empty or refused.
    std::string failure() const;

  private:
    size_t _catalogue = 0;              // tables the load was asked for
    size_t _listed = 0;                 // of them, those the index names
    size_t _filled = 0;                 // of those, the ones holding rows
    std::vector<std::string> _empty;    // "pb.x (no file)", "pb.y (no rows)"
    std::vector<std::string> _refused;  // "pb.z (did not parse whole, 3 row(s) kept)"
};

}  // namespace host
