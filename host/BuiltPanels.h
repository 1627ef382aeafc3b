#pragma once
// What a tour built, counted from the running program itself: after each
// frame every panel node of the running scene (the lists' cells and the
// screens' embedded panels among them) and every panel the registry holds
// open or stacked is noted by its type name. At the end the report gives how
// many of the registered panels (the registration table's classes the
// registry has a loader for) were built, how many of them the game built
// itself, and each one its routes did not build with the kind and reason the
// reasons file gives ("NAME (kind): reason", one a line, '#' a comment).
//
// Each panel is put down to what brought it up: the cause chain from the
// host's act that started it. The host tells what it does in order (its own
// registry steps, the script's inputs); a panel first seen after an act,
// until the next, is put down to that act. The host's own acts ("open
// NAME") are by name, and so
// is an input that lands in a panel put down to one of them, and so is any
// panel first seen inside such a panel; the rest is the game's own route. A
// "close" is the game's: what it brings up is the screen the game showed
// before, as its back does. A panel the host's act made that the game's
// route later brings on the stage again (a panel the registry kept) is the
// game's from then on. The record travels in the panel itself (its node's
// user data, which nothing else uses), so a new panel at a freed one's
// address is a new panel.
#include <cstddef>
#include <deque>
#include <map>
#include <set>
#include <string>
#include <vector>

class Panel;

namespace engine {
class Node;
}

namespace host {

class BuiltPanels {
  public:
    // Until the host's first act, what comes up is the game's own start.
    BuiltPanels();

    // Why the game's routes do not build a panel, one of these kinds:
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

    // The host's acts, in order. A step of the host's own on the registry
    // ("open NAME ..."): by name.
    void hostStep(const std::string& step);
    // The host's "close": takes the top panel away as its close or the
    // frame's back does; what comes up then is the game's.
    void hostClose(const std::string& step);
    // An input of the script on `target` (a button pressed, a box typed
    // into), or on no node (a key, the platform's events): the game's route,
    // unless the target lies in a panel put down to the host.
    void input(const std::string& step, const engine::Node* target);
    // A touch of the script at a frame point (origin top left): as an input
    // on the panel drawn topmost under it.
    void touch(const std::string& step, float frameX, float frameY);

    // Notes the panels held now (main thread, after a frame). The registered
    // classes are taken the first time the registry has them.
    void noteFrame();

    // "tour: opened by name only (J): NAME, ..." when only the host's acts
    // built some panel, each such panel with its reason and the act that
    // started it; "tour: built N of M registered panels, K of them by the
    // game's own routes"; one line per registered panel never built ("  NAME
    // (kind): reason").
    std::vector<std::string> report() const;
    // "run failed: ..." for each panel the game's own routes built though the
    // reasons file gives why they do not (the reason has turned false), and
    // for each one only the host's acts built that the file gives no reason
    // for (nothing says why no route of the game reaches it).
    std::vector<std::string> falseReasons() const;
    // Every registered panel in table order with how the run built it, one
    // "NAME route|name|none" a line: by the game's own routes at least once,
    // only by the host's acts, or never. Runs' lists join into one count
    // over them (scripts/built-count).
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
    // What a panel is put down to: the cause chain from the host's act that
    // started it, and whether that act was the host's own.
    struct Origin {
        std::string chain;
        std::string root;  // the host's act the chain starts from
        bool byName = false;
    };

    static constexpr size_t kNone = static_cast<size_t>(-1);

    // A new act: panels first seen from now on are put down to it; `root`
    // is the host's act it follows from (empty: itself).
    void act(const std::string& chain, bool byName, const std::string& root = std::string());
    // The origin (an index of _origins) of the panel `node` is or lies in,
    // kNone outside every panel.
    size_t originAround(const engine::Node* node);
    // The panel's origin, given when it is first seen (giveOrigin).
    size_t originOf(Panel* panel);
    // What brings the panel up now: the origin of a panel it lies in when
    // that one is by name, else the act now in force.
    size_t bringer(Panel* panel);
    size_t giveOrigin(Panel* panel);
    void notePanel(Panel* panel);

    std::deque<Origin> _origins;      // index + 1 in each panel's user data; never moved
    size_t _current = 0;              // the act now in force, an index of _origins
    std::set<const Panel*> _onStage;  // on the running scene after the last frame
    std::set<std::string> _built;
    std::set<std::string> _byRoute;                   // built at least once by the game's own routes
    std::map<std::string, std::string> _firstByName;  // the chain of each panel's first sighting by name
    std::vector<std::string> _registered;             // in table order, each once
    std::map<std::string, Reason> _reasons;
    std::string _reasonsPath;
};

}  // namespace host
