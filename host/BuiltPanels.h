#pragma once
// What a tour built, counted from the running program itself: after each
// frame every panel node of the running scene (the lists' cells and the
// screens' embedded panels among them) and every panel the registry holds
// open or stacked is noted by its type name. At the end the report gives how
// many of the registered panels (the registration table's classes the
// registry has a loader for) were built, how many of them the game built
// itself (not only the host's "open NAME" step), and each one that was not
// with the kind and reason the reasons file gives ("NAME (kind): reason", one
// a line, '#' a comment).
#include <map>
#include <set>
#include <string>
#include <vector>

class Panel;

namespace host {

class RegistryPanels;

class BuiltPanels {
  public:
    // Why a panel is not built, one of these kinds:
    //   "no opener"          nothing in the program creates it
    //   "opener unreached"   code creates it, but no path of the game reaches that code
    //   "battle not played"  shown in a battle none of CI's runs plays
    //   "servers lack"       needs an answer the loopback servers never give
    //   "sample lacks"       needs lines the sample world, tables or scripts lack
    //   "step not taken"     a screen the tour shows opens it by a step the tour does not take
    //   "other run"          another of CI's runs builds it (a mode, the role creation),
    //                        which CI's count over every run's list counts
    static const std::vector<std::string>& kinds();

    // Reads the reasons file; false, with why, when it cannot be read or a
    // line is not "NAME (kind): reason" with one of the kinds.
    bool readReasons(const std::string& path, std::string* error);
    // The host's panel steps, whose "open NAME" panels count as built by name.
    void watchOpens(const RegistryPanels* steps) { _steps = steps; }
    // Notes the panels held now (main thread, after a frame). The registered
    // classes are taken the first time the registry has them.
    void noteFrame();
    // "tour: opened by name only (J): NAME, ..." when the host's "open" step
    // built some panel the game itself never did; "tour: built N of M
    // registered panels, K of them by the game's own routes"; one line per
    // registered panel never built ("  NAME (kind): reason"); then a line per
    // reason given for a panel that was built after all ("tour: built, though
    // the reasons say ...").
    std::vector<std::string> report() const;
    // Every registered panel in table order with how the run built it, one
    // "NAME route|name|none" a line: by the game's own code at least once,
    // only by the host's "open NAME" step, or never. Runs' lists join into one
    // count over them (scripts/built-count).
    std::vector<std::string> list() const;
    // Writes list() to the file, after a header line; false, with why, when it
    // cannot be written whole.
    bool writeList(const std::string& path, std::string* error) const;

    const std::set<std::string>& built() const { return _built; }
    const std::set<std::string>& builtByRoute() const { return _byRoute; }

  private:
    struct Reason {
        std::string kind;
        std::string text;
    };
    void notePanel(const Panel* panel);

    const RegistryPanels* _steps = nullptr;
    std::set<std::string> _built;
    std::set<std::string> _byRoute;        // built at least once by the game's own code
    std::vector<std::string> _registered;  // in table order, each once
    std::map<std::string, Reason> _reasons;
};

}  // namespace host
