#pragma once
// The desktop host's battle mode: once the game runs it enters a dungeon
// stage as the stage entry does (the wait of request type 9 and command 2036
// with the stage and the device time), and when the server's map has started
// the battle it plays it with the headless driver, in auto mode unless
// scripted inputs are given. It is the battle controller's action sink while
// the battle view is missing: the battle's records go to the driver, a revive
// offer (1047) is answered as the revive panel does (an empty
// `battle.CardRelive` request, the reply deciding), and the server's answer
// to the result is kept: the reward 1023, the guild dungeon's result 1052, Dav
// Ozedi's 1035, or the refusal 1034. When scripted inputs run out in a battle
// with a time limit, the battle waits for the limit to end it.
//
// A mode's entry (`Entry`) enters as that mode's feature does: the guild
// dungeon's `union_fb.union_join_copy` (the copy, the stage as its level),
// Dav Ozedi's `battle.StartChibiBattle` (the line-up in the line-up screen's
// slots), the arena's 2190 and the rob's 2229 against the opponent, a solo
// challenge stage's 2036 as its entry panel sends it, the castle war's
// `battle.AttackEnemy` on a town's enemy, the season's `csvrBattle.StartBattle`
// on an opponent as the opponent detail's challenge sends it. Such a battle
// ends as the game ends it: the mode's answer (also the rob's 1032, the solo
// challenge's 1048, the arena's 1027, the season's 1053) goes on to the
// view's action queue, which opens its end
// screen; the castle war plays no battle, and its fight's popups come through
// the siege's popup queue. The guild treasure hunt (`Treasure`) is joined as
// the guild dungeon is and ends on its own result screens. The end screens
// shown are kept in order.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ActionSink.h"
#include "BattleResultActions.h"
#include "HeadlessBattleDriver.h"
#include "LegionBattleEnd.h"

class GameScene;
class Panel;

namespace host {

class HostBattle : public ActionSink {
  public:
    enum class Phase {
        Entering,     // 2036 sent, the battle not started yet
        Playing,      // the driver plays
        ReviveAsked,  // a revive request waits for its reply
        Waiting,      // the inputs ran out; the battle's time limit will end it
        Finished,     // the result is sent, its answer awaited
        Answered,     // the server answered the result
        Quitting,     // left through the battle menu's quit prompt; the mode's screen awaited
        Ending,       // a mode's answer handed to the view; its end screens awaited
        Ended,        // the mode's end screens were shown
        Failed,       // the driver stopped without a result
    };
    // How the battle is entered: the command of its mode's feature.
    enum class Entry { Stage, Guild, DavOzedi, Arena, Rob, Solo, Castle, Season, Treasure };
    // "stage", "guild", "davozedi", "arena", "rob", "solo", "castle", "season",
    // "treasure" (the guild treasure hunt, joined as a guild dungeon is); false for another name.
    static bool entryNamed(const std::string& name, Entry* entry);
    static const char* entryName(Entry entry);

    // target: the guild dungeon's copy, the arena's, rob's, castle war's or
    // season's opponent, Dav Ozedi's stage node; lineUp: Dav Ozedi's cards in slot order.
    explicit HostBattle(uint32_t stage, Entry entry = Entry::Stage, uint64_t target = 0,
                        std::vector<uint64_t> lineUp = {});
    ~HostBattle() override;

    // One round of scripted input a line: "[skill=UNIT,X,Y ...] move=UNIT,X,Y"
    // ("move=0": no move), '#' starts a comment. False with a message.
    static bool readInputs(const std::string& path, std::vector<HeadlessBattleDriver::Input>& inputs,
                           std::string& error);
    // Reads a battle data directory (data/datas/tbx/ and the area files below
    // data/) into the tables and the resource manager. False with a message.
    static bool loadData(const std::string& dir, std::string& error);

    void setInputs(std::vector<HeadlessBattleDriver::Input> inputs);
    // Leaves the battle as soon as it runs, as the player does: the HUD's
    // menu button (菜单), which opens the battle menu, its exit button, then
    // the quit prompt that opens (kept as an end screen) and its leave button
    // (tag 2); the mode's end is the screen the game returns to (the guild
    // dungeon's).
    void setQuit(bool quit) { _quit = quit; }
    // Installs the sink and sends the entry. False when the session refused it.
    bool start();
    // After every frame: starts, plays and follows the battle.
    void step();

    Phase phase() const { return _phase; }
    HeadlessBattleDriver::Outcome outcome() const { return _outcome; }
    const stBattleReward* reward() const { return _reward.get(); }
    // The guild dungeon's (1052) or Dav Ozedi's (1035) result; null for none.
    const BaseActionCmd* modeResult() const { return _modeResult.get(); }
    bool refused() const { return _refused; }
    // The server answered the result: a pass of the battle's mode or the refusal.
    bool answered() const { return _reward || _modeResult || _refused || !_answerLine.empty(); }
    Entry entry() const { return _entry; }
    // The end screens and popups shown since the answer, in order: each one's
    // name and, after ": ", the texts its visible labels showed as it opened.
    const std::vector<std::string>& endScreens() const { return _endScreens; }
    GameScene* scene() const;
    const HeadlessBattleDriver* driver() const { return _driver.get(); }
    uint32_t revivesAsked() const { return _revivesAsked; }
    // The result's fields and the server's answer, one line each.
    std::vector<std::string> report() const;

    void pushActionCmd(std::unique_ptr<BaseActionCmd> cmd) override;

  private:
    void play();
    // A mode's answer: told, then handed to the view's queue.
    void showEnd(std::unique_ptr<BaseActionCmd> cmd, std::string line);
    // Notes the end screens newly on screen; Ended once the mode's last one is.
    void watchEnd();
    // A defeat screen the player confirms to go on: presses its button once,
    // then notes the screen that press opens. True while that is to come.
    bool followUpPending();
    // The HUD's menu button once the HUD is on screen; then the battle menu's
    // exit and the quit prompt's leave button, each once it shows.
    void openQuit();
    void watchQuit();

    uint32_t _stage;
    Entry _entry;
    uint64_t _target;
    std::vector<uint64_t> _lineUp;
    std::string _answerLine;  // a mode's answer as told before it went to the view
    std::vector<std::string> _endScreens;
    Phase _phase = Phase::Entering;
    HeadlessBattleDriver::Outcome _outcome = HeadlessBattleDriver::Outcome::Stalled;
    std::vector<HeadlessBattleDriver::Input> _inputs;
    std::unique_ptr<HeadlessBattleDriver> _driver;
    std::vector<std::unique_ptr<BaseActionCmd>> _early;  // before the driver exists
    std::unique_ptr<stBattleReward> _reward;
    std::unique_ptr<BaseActionCmd> _modeResult;
    bool _refused = false;
    bool _quit = false;
    bool _exited = false;     // the battle menu's exit was pressed
    bool _left = false;       // the quit prompt's leave button was pressed
    bool _confirmed = false;  // a defeat screen's button was pressed to go on
    uint32_t _revivesAsked = 0;
    size_t _sinceAsk = 0;  // records handed to the driver since the revive request
};

// The skills the running battle released, as its rules logged them for the
// round (`battle.VerifySkillEffect`): a line for each release not yet told,
// "battle: unit U releases skill S at (X, Y)". The views only replay those
// releases, so the lines say what the gateway will verify. A new battle (or a
// battle with fewer releases than were told) starts the count again.
class SkillReleaseLines {
  public:
    std::vector<std::string> take(const GameScene* scene);

  private:
    const GameScene* _scene = nullptr;
    size_t _told = 0;
};

}  // namespace host
