#pragma once
// What a tour built, counted from the running program itself: after each
// frame every panel node of the running scene (the lists' cells and the
// screens' embedded panels among them) and every panel the registry holds
// open or stacked is noted by its type name. At the end the report gives how
// many of the registered panels (the registration table's classes the
// registry has a loader for) were built, and each one that was not with the
// reason the reasons file gives ("NAME: reason", one a line, '#' a comment).
#include <map>
#include <set>
#include <string>
#include <vector>

namespace host {

class BuiltPanels {
  public:
    // Reads the reasons file; false, with why, when it cannot be read or a
    // line is not "NAME: reason".
    bool readReasons(const std::string& path, std::string* error);
    // Notes the panels held now (main thread, after a frame). The registered
    // classes are taken the first time the registry has them.
    void noteFrame();
    // "tour: built N of M registered panels", then one line per registered
    // panel never built ("  NAME: reason"), then a line per reason given for a
    // panel that was built after all ("tour: built, though the reasons say ...").
    std::vector<std::string> report() const;

    const std::set<std::string>& built() const { return _built; }

  private:
    std::set<std::string> _built;
    std::vector<std::string> _registered;  // in table order, each once
    std::map<std::string, std::string> _reasons;
};

}  // namespace host
