#pragma once
// The desktop host plays the phone's Java side: it makes the fake Java VM with
// the maker's platform class and the publisher's SDK, calls the library's load
// hook, sends the device information, calls the renderer's native init with a
// window size, then runs the frame loop at 30 frames per second. Keys become
// touches, the back key and lifecycle calls; the SDK fake answers log-ins by
// itself so the run needs nobody.
//
// The library's entry points are found as a VM finds them: "JNI_OnLoad" and
// the natives of "zov/engine/Renderer" (nativeInit(II)V, nativeKeyDown(I)Z,
// nativeTouchesBegin(IFF)V, nativeTouchesEnd(IFF)V, nativeOnPause()V,
// nativeOnResume()V, nativeOnDestroy()V) by their exported JNI names or as
// registered; a missing one is skipped. An unhandled back key ends the run,
// as it finishes the activity on the phone. "wakeup FLAG PLATFORM" has the
// publisher SDK wake the game (its OnWakeupNotify) with that flag and
// platform, as the publisher's app does when it opens the game: 3003 with
// another account than the one signed in.
//
// A command script runs one step after another: "scene NAME" waits until the
// running scene has that name, "button TAG" until a visible, enabled button
// with that tag is on the running scene and then presses it, "wait S" lets S
// seconds pass; "hold NAME TEXT SECONDS" puts a finger on the button under
// the panel's caption, keeps it there SECONDS and lifts it (the control's own
// touch handling, so its hold repeats as a player's finger makes it);
// "drag X1 Y1 X2 Y2 STEPS" puts a touch down at the first point
// and moves it in STEPS even moves to the second, where it lifts, one touch
// event a frame through the engine's touch dispatcher; "wait-panel NAME"
// waits until the registry's panel of that name is open, visible and on the
// stage, "wait-idle" until the program says the battle's action queue is idle;
// the other commands run at once. A step that waits longer than
// the wait timeout fails the run. The panel steps go to the program's panel
// registry (`PanelSteps`): "open NAME [KEY=VALUE ...]" opens the registered
// panel of that type name (handing it its subject), "close" closes the top
// panel, "show NAME" prints the open panel's visible node tree (and its
// layout timeline, "timeline 3s done", when the program knows one); a panel step
// that cannot be done fails the run with the reason. "shot FILE" writes the
// frame as a PNG picture (a plain file name, in the pictures folder or the
// working directory); with a pictures folder (`--shots DIR`) every "scene"
// and "open" step leaves one too, named by its step number and name, and the
// folder's contact sheet index.html lists them (ScreenShots). Pictures are
// taken after the frame that follows the step, as that frame left the screen.
//
// A run with a command script keeps a virtual clock: each frame is 1/30 s of
// it (`Director::advance`), whatever the frame cost, and its steps' waits and
// timeouts count in it; `virtualMilliseconds` is that clock for the program's
// device and battle clocks. So a script sees the same frames on a loaded
// machine as on an idle one: a frame late on the wall clock does not make
// its animations or the battle's queue jump. The frames are still paced at
// 30 a second of real time, as the servers' own timers are. A run without a
// script (standard input, `--at`) uses the real clock, as a person would see.
//
// Labels draw their glyphs with one font (TrueTypeFont), opened at start-up:
// the Debian package's CJK font unless `--font FILE` names another.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <functional>
#include <iosfwd>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "ScreenShots.h"

namespace engine {
class Control;
class Director;
class Node;
}  // namespace engine
namespace platform {
class FakeJvm;
class FakePublisherSdk;
}  // namespace platform

namespace host {

// What the panel steps ask of the program around the host, which knows the
// panel registry (the host knows only the engine's nodes). Each answers an
// empty text when it is done, else why it is not.
class PanelSteps {
  public:
    virtual ~PanelSteps() = default;
    // Opens the panel registered under the type name as the main screen's
    // buttons do, handing it each KEY=VALUE of its subject.
    virtual std::string open(const std::string& name,
                             const std::vector<std::pair<std::string, std::string>>& subject) = 0;
    // Closes the panel on top of the panel stack.
    virtual std::string close() = 0;
    // The open panel of that name, or null.
    virtual engine::Node* shown(const std::string& name) = 0;
    // The layout timeline the panel plays ("3s running"), or else the last it
    // finished ("3s done"); empty for none: the line "show" prints after the tree.
    virtual std::string timeline(const engine::Node* /*panel*/) { return std::string(); }
    // Whether the running battle's action queue is empty and holds no lock
    // (true outside a battle): what "wait-idle" waits for.
    virtual bool idle() { return true; }
    // The centre of the running battle field's tile (column, row) in frame
    // pixels (origin top left), from the battle controller's geometry and the
    // node tree: what "drag-tiles" turns tiles into. False outside a battle.
    virtual bool tileFrame(float /*column*/, float /*row*/, float* /*x*/, float* /*y*/) { return false; }
    // The tile the running battle's unit stands on: where "drag-unit" starts.
    // False outside a battle or for a unit not on the field.
    virtual bool unitTile(uint32_t /*unit*/, float* /*column*/, float* /*row*/) { return false; }
    // The script's step hands the game an input, just before it is made: on
    // `target` (a button pressed or held, a box typed into), or on no node (a
    // key, the platform's events): what comes up next is its doing.
    virtual void input(const std::string& /*step*/, const engine::Node* /*target*/) {}
    // The same for a touch at a frame point (origin top left): a `touch`, a
    // drag's start.
    virtual void touch(const std::string& /*step*/, float /*x*/, float /*y*/) {}
};

class DesktopHost {
  public:
    static constexpr const char* kRendererClass = "zov/engine/Renderer";
    static constexpr int kKeyBack = 4;  // the phone's key codes
    static constexpr int kKeyMenu = 82;
    // A window side larger than this is refused (no phone has one, and the
    // view and textures are sized from it).
    static constexpr long kMaxSide = 8192;
    // The most moves one "drag" step makes (one a frame).
    static constexpr long kMaxDragSteps = 1000;
    // The bounds of a command script (--script): its size and the length of
    // one line, each in bytes. Scripts are short lines of text; a larger one
    // is refused with a message, never read whole.
    static constexpr size_t kMaxScriptBytes = 4u << 20;
    static constexpr size_t kMaxStepLength = 4096;
    // Frames a second, of the real clock and of a scripted run's virtual one.
    static constexpr int kFramesPerSecond = 30;

    // A "drag" step's points (frame pixels, origin top left) and its moves.
    struct Drag {
        float x1 = 0;
        float y1 = 0;
        float x2 = 0;
        float y2 = 0;
        int steps = 1;
    };

    struct Options {
        int width = 720;
        int height = 1280;
        long frames = -1;        // stop after this many frames (-1: no limit)
        double seconds = 5.0;    // stop after this much real time (<= 0: no limit)
        bool readStdin = false;  // commands from standard input, one a line
        bool autoLogin = true;
        bool help = false;   // --help: print usage() and exit 0
        bool quiet = false;  // --quiet: the host's own chatter ("host: pressing button") left out
        // The labels' font file, opened at start-up (empty: defaultFont()); --font.
        std::string font;
        bool fontAdvance = false;  // --font-advance: labels measure with the font's advances
        // --shots: the pictures folder (a picture after every "scene" and "open" step, and the
        // contact sheet); empty: pictures only from "shot" steps, in the working directory.
        std::string shotsDir;
        std::string versionName = "0.1.0";
        // Commands by frame number ("back", "menu", "touch X Y", "button TAG", "bg", "fg", "blur", "focus",
        // "lowmem", "quit").
        std::multimap<long, std::string> script;
        // The command script's steps, in order (the commands and "scene NAME", "wait S",
        // "open NAME [KEY=VALUE ...]", "close", "show NAME", "shot FILE").
        std::vector<std::string> steps;
        // The panel registry of the panel steps (not owned; null: a panel step fails the run).
        PanelSteps* panels = nullptr;
        double waitTimeout = 30.0;  // seconds a step may wait
        // The running scene's name as the client calls it; without it "scene"
        // steps never end and no scene change is printed.
        std::function<std::string()> sceneName;
        // Runs once the fake VM exists, before the load hook (tests register natives).
        std::function<void(platform::FakeJvm&)> setup;
        // Runs after the renderer's native init, before the first frame. A
        // non-empty answer is why the launch failed: no frame runs, the
        // shutdown follows and the outcome's reason is "launch".
        std::function<std::string()> afterInit;
        // Runs after every frame.
        std::function<void()> afterFrame;
        // Runs after the last frame, before the renderer's nativeOnDestroy.
        std::function<void()> beforeDestroy;
    };

    struct Outcome {
        long frames = 0;
        // "frames", "seconds", "back", "quit", "signal", "steps" (the script
        // ended), "timeout" (a step waited too long), "panel" (a panel step
        // could not be done), "shot" (a picture could not be written) or
        // "launch" (afterInit refused the launch).
        std::string reason;
        std::string failure;                 // what timed out; empty when the run did not fail
        std::vector<std::string> javaCalls;  // calls the library made into Java, described
        std::vector<std::string> pictures;   // the pictures written, as paths
    };

    // The font labels draw with unless --font names another (Debian's fonts-wqy-microhei).
    static const char* defaultFont();

    explicit DesktopHost(Options options) : m_options(std::move(options)) {}

    // Runs until a stop condition; safe to call once per process at a time.
    Outcome run();

    // An option of the program around the host (the main job's own), read
    // with the host's: `take` keeps its value, or answers false with a
    // message that names the option and the value.
    struct ExtraOption {
        const char* name;  // "--resources"
        bool takesValue;
        std::function<bool(const std::string& value, std::string* error)> take;
    };

    // Parses the command line; false (with a message naming the option, and
    // the value when it is the value that is wrong) on a bad option. Every
    // option that takes a value takes it as the next argument or after '='
    // ("--seconds 5", "--seconds=5"). A scripted command (`--at`) must be
    // one the host knows.
    static bool parseArgs(int argc, char** argv, Options* options, std::string* error,
                          const std::vector<ExtraOption>& extra = {});
    // The options, one a line, for --help and errors; `name` is the program's.
    static std::string usage(const char* name);
    // Whether a command line is one of: back, menu, touch X Y, button TAG, bg, fg, blur, focus, lowmem, quit.
    static bool isCommand(const std::string& line);
    // A command, or a step of the command script: scene NAME, wait S, open
    // NAME [KEY=VALUE ...], close, show NAME, shot FILE (a plain file name),
    // drag X1 Y1 X2 Y2 STEPS (1 to kMaxDragSteps), wait-panel NAME, wait-idle,
    // hold NAME TEXT SECONDS (above 0).
    static bool isStep(const std::string& line);
    // The node tree under `node` as "show" prints it: each visible node a
    // line, indented two spaces a level, with its type, tag, position, size,
    // for a sprite showing a cell of a larger picture the cell's place in it
    // ("frame at (12, 0)") and, for a label, its text.
    static std::string describeTree(const engine::Node* node);
    // Reads a command script: one step a line; blank lines and lines
    // starting with '#' are skipped. False, with the line, on an unknown step
    // or a line over kMaxStepLength bytes; false for a file over
    // kMaxScriptBytes.
    static bool readSteps(const std::string& path, std::vector<std::string>* steps, std::string* error);
    // Where the host's own lines go (standard output unless set; null sets
    // it back): a quiet program sends the client's output elsewhere.
    static FILE* output();
    static void setOutput(FILE* out);
    // The virtual clock of a scripted run, in milliseconds since the epoch:
    // the wall clock when the run started plus 1000/30 ms for each frame run
    // since; the wall clock itself while no scripted run is going (any thread).
    static uint64_t virtualMilliseconds();
    // Makes SIGINT and SIGTERM end the run after the current frame.
    static void installSignalHandlers();
    // What a signal handler does; also callable from tests.
    static void requestStop();

  private:
    // False when the command ends the run.
    bool command(platform::FakeJvm& jvm, const std::string& line, std::string* reason);
    // Loads the script's steps for a run; true when there are any (the run
    // then keeps a virtual clock).
    bool startSteps();
    // Why the run stops before this frame ("signal", "frames", "seconds",
    // "steps"), or null to go on.
    const char* stopReason(const Outcome& outcome, std::chrono::steady_clock::time_point start,
                           bool scripted) const;
    // Runs one frame of the engine, `elapsed` seconds after the last (a
    // script's run keeps its virtual clock instead).
    void advanceFrame(engine::Director* director, Outcome* outcome, double elapsed);
    // Prints the running scene's name when it changed from `scene`.
    void reportScene(std::string* scene) const;
    // Runs the script's steps that are due; false when the run ends.
    bool runSteps(platform::FakeJvm& jvm, Outcome* outcome);
    // Runs one panel step; false (with the failure in the outcome) when it
    // cannot be done.
    bool panelStep(const std::string& step, Outcome* outcome);
    // Drops the head step, done; the next one starts waiting afresh.
    void nextStep();
    // The script steps that take more than a line or two.
    bool sceneStep(const std::string& step, std::istringstream& in, size_t number);
    bool openCloseStep(const std::string& verb, const std::string& step, std::istringstream& in,
                       size_t number, Outcome* outcome);
    bool panelWaitStep(const std::string& verb, const std::string& step, std::istringstream& in,
                       Outcome* outcome, bool* done);
    bool buttonStep(std::istringstream& in);
    bool typeStep(const std::string& step);
    bool dragStep(const std::string& verb, const std::string& step, std::istringstream& in, Outcome* outcome);
    bool expectStep(const std::string& verb, const std::string& step, double waited, Outcome* outcome,
                    bool* done);
    bool tapStep(const std::string& step, bool* done);
    bool holdStep(const std::string& step, double now, double waited, Outcome* outcome);
    // Lifts a finger a hold left down (cancelled), as the run ends.
    void dropHold();
    // Asks for a picture after the coming frame.
    void queueShot(const std::string& file, const std::string& caption);
    // Writes the pictures asked for; false (with the failure in the outcome) when one cannot be.
    bool takeShots(Outcome* outcome);

    struct Shot {
        std::string file;
        std::string caption;
    };
    std::vector<Shot> m_shots;  // asked for, taken after the frame
    ScreenShots m_pictures{std::string(), false};
    std::deque<std::string> m_steps;
    Drag m_drag;                        // the head step's, while it is a drag
    int m_dragAt = -1;                  // its moves made so far; -1: its touch is not down yet
    engine::Control* m_held = nullptr;  // retained: the button a hold's finger is on
    float m_heldX = 0;                  // where the finger is (design points)
    float m_heldY = 0;
    double m_heldSince = 0;   // seconds into the run when it went down
    double m_stepSince = -1;  // seconds into the run when the head step started waiting
    std::chrono::steady_clock::time_point m_start;
    bool m_virtualClock = false;  // the run has a command script
    long m_frames = 0;            // frames run so far

    platform::FakePublisherSdk* m_sdk = nullptr;  // the run's, while it runs

    Options m_options;
};

}  // namespace host
