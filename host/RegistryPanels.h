#pragma once
// The host's panel steps on the game's panel registry (GuiManager): "open
// NAME" pushes the registered panel of that type name on the top UI layer as
// the main screen's buttons do, handing a panel that shows one subject its
// subject through its setter ("open HeroInfoPanel card=1001", "open
// UnitFightEnterLayer opponent=0": the season's first opponent, "open
// BattleMenu stage=103": the battle's stage outside a battle); "close" pops
// the top panel; "show NAME" finds the open panel (or a reply's popup pushed
// on the panel stack without registering, such as the chest notice, or a panel
// its scene holds outside the registry, such as the battle HUD). A subject that asks the
// server ("open ViewMain player=9101") leaves the opening to the reply, and
// "show" and "close" then find the reply's panel on the top UI layer. From its first step on it
// watches the log lines of the registry and the panels (the trace and the
// engine log): each one that says "error" or "fail" is a fault of the run,
// printed at once ("panel log: ...", also when quiet), and a panel that
// cannot be built fails its step with the registry's own line. It tells the
// run's count (BuiltPanels) of each of its own steps and of each input the
// script hands the game, so that what they bring up is put down to them.
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "DesktopHost.h"

class Panel;

namespace host {

class BuiltPanels;

class RegistryPanels : public PanelSteps {
  public:
    // `quiet`: the client's log is not printed (the watch still sees it).
    explicit RegistryPanels(bool quiet) : _quiet(quiet) {}
    ~RegistryPanels() override;

    std::string open(const std::string& name,
                     const std::vector<std::pair<std::string, std::string>>& subject) override;
    std::string close() override;
    engine::Node* shown(const std::string& name) override;
    // The battle controller's action queue: nothing waiting or running, no lock held.
    bool idle() override;
    bool tileFrame(float column, float row, float* x, float* y) override;
    bool unitTile(uint32_t unit, float* column, float* row) override;
    void input(const std::string& step, const engine::Node* target) override;
    void touch(const std::string& step, float x, float y) override;

    // The count told of the host's steps and the script's inputs (null: none).
    void countInto(BuiltPanels* built) { _built = built; }

    // The registry's and the panels' "error"/"fail" lines seen so far.
    std::vector<std::string> faults() const;
    // Whether a log line tells of an error or a failure ("error", "fail" in
    // any case, "失败", "错误"). The battle queue's line naming the action it
    // handles ("ActionQueue:stBattleVerifyFail") tells of none: the action's
    // own view shows what it reports.
    static bool isFault(const std::string& line);

  private:
    void watch();
    void note(const std::string& line);
    // Shows a panel the main frame hosts in the frame's host; empty when done.
    std::string switchFrame(const std::string& name, Panel* panel);

    // A panel this host switched the main frame to: what the host showed
    // before, and the panel stack then (panels pushed over it since close
    // first).
    struct Framed {
        std::string name;
        std::string before;
        std::vector<const Panel*> stack;
        bool switched;  // false: it was already shown, so its close leaves the frame as it is
    };
    // Whether no panel on the stack now was pushed after that switch.
    static bool onTop(const Framed& framed);

    const bool _quiet;
    bool _watching = false;
    mutable std::mutex _mutex;          // the log may be written from any thread
    std::vector<std::string> _faults;   // under _mutex
    std::string _last;                  // the last log line, under _mutex
    std::vector<std::string> _byReply;  // panels a reply opened, for "show" and "close"
    std::vector<Framed> _framed;        // oldest first
    BuiltPanels* _built = nullptr;
};

}  // namespace host
