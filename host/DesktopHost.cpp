#include "DesktopHost.h"

#include <cxxabi.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <thread>
#include <typeinfo>

#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/input/KeypadDispatcher.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/labels/LabelAtlas.h"
#include "engine/labels/LabelBMFont.h"
#include "engine/labels/LabelTTF.h"
#include "engine/labels/TrueTypeFont.h"
#include "engine/nodes/Scene.h"
#include "engine/sprites/Sprite.h"
#include "engine/textures/Image.h"
#include "engine/ui/Control.h"
#include "engine/ui/EditBox.h"
#include "platform/FakeJvm.h"
#include "platform/FakeMakerPlatform.h"
#include "platform/FakePublisherSdk.h"

namespace host {

namespace {

volatile std::sig_atomic_t g_stop = 0;
FILE* g_output = nullptr;  // null: standard output

// The virtual clock of the scripted run going on: its start on the wall clock
// (0: no scripted run) and the frames run since. Read on every thread.
std::atomic<uint64_t> g_clockStart{0};
std::atomic<uint64_t> g_clockFrames{0};

uint64_t wallMilliseconds() {
    return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                     std::chrono::system_clock::now().time_since_epoch())
                                     .count());
}

void onSignal(int) {
    g_stop = 1;
}

using OnLoad = jni::jint (*)(jni::JavaVM*, void*);
using InitNative = void (*)(jni::JNIEnv*, jni::jclass, jni::jint, jni::jint);
using KeyNative = jni::jboolean (*)(jni::JNIEnv*, jni::jclass, jni::jint);
using TouchNative = void (*)(jni::JNIEnv*, jni::jclass, jni::jint, jni::jfloat, jni::jfloat);
using FocusNative = void (*)(jni::JNIEnv*, jni::jclass, jni::jboolean);
using PlainNative = void (*)(jni::JNIEnv*, jni::jclass);

template <typename Fn>
Fn native(platform::FakeJvm& jvm, const char* name) {
    return reinterpret_cast<Fn>(jvm.findNative(DesktopHost::kRendererClass, name));
}

void callPlain(platform::FakeJvm& jvm, const char* name) {
    if (auto fn = native<PlainNative>(jvm, name)) {
        platform::FakeJvm::NativeFrame frame(jvm);
        fn(frame.env(), frame.classRef(DesktopHost::kRendererClass));
    } else {
        std::fprintf(DesktopHost::output(), "host: no native %s\n", name);
    }
}

// Lines from standard input as they arrive; never blocks. It reads the
// descriptor itself: stdio would take several lines into its own buffer at
// once, where poll no longer sees them, and they would wait for more input
// (or, once the writer has closed, never come).
class StdinLines {
  public:
    bool next(std::string* line) {
        for (;;) {
            const size_t end = m_pending.find('\n');
            if (m_skipping) {
                // The rest of a cut line is dropped, not run as a command of its own.
                m_pending.erase(0, end != std::string::npos ? end + 1 : m_pending.size());
                m_skipping = end == std::string::npos;
                if (!m_skipping) {
                    continue;
                }
            } else if (end != std::string::npos || m_pending.size() >= kMaxLine ||
                       (m_closed && !m_pending.empty())) {
                const size_t take = std::min(end != std::string::npos ? end : m_pending.size(), kMaxLine);
                *line = m_pending.substr(0, take);
                if (end != std::string::npos) {
                    m_pending.erase(0, end + 1);
                } else {
                    m_pending.clear();
                    m_skipping = !m_closed && take == kMaxLine;
                }
                if (!line->empty() && line->back() == '\r') {
                    line->pop_back();
                }
                return true;
            }
            if (m_closed) {
                return false;
            }
            pollfd p{STDIN_FILENO, POLLIN, 0};
            if (::poll(&p, 1, 0) <= 0 || p.revents == 0) {
                return false;
            }
            char buf[256];
            const ssize_t n = ::read(STDIN_FILENO, buf, sizeof buf);
            if (n < 0 && errno == EINTR) {
                continue;
            }
            if (n <= 0) {
                m_closed = true;  // end of input (or an error): what is left is the last line
                continue;
            }
            m_pending.append(buf, static_cast<size_t>(n));
        }
    }

  private:
    static constexpr size_t kMaxLine = 4096;  // a longer line is cut, so the buffer stays bounded
    std::string m_pending;
    bool m_closed = false;
    bool m_skipping = false;  // inside the rest of a line that was cut
};

// A whole number in [min, max] spanning all of `text` up to `stop`; false for
// an empty or out-of-range number (sscanf's "%d" would overflow silently).
bool wholeNumber(const char* text, long min, long max, char stop, long* out, const char** rest = nullptr) {
    char* end = nullptr;
    errno = 0;
    const long n = std::strtol(text, &end, 10);
    if (end == text || *end != stop || errno == ERANGE || n < min || n > max) {
        return false;
    }
    *out = n;
    if (rest) {
        *rest = end;
    }
    return true;
}

// A finite number of seconds spanning all of `text`; above 0 when asked.
bool secondsValue(const std::string& text, bool aboveZero, double* out) {
    char* end = nullptr;
    const double seconds = std::strtod(text.c_str(), &end);
    if (text.empty() || *end != '\0' || !std::isfinite(seconds) || (aboveZero && seconds <= 0)) {
        return false;
    }
    *out = seconds;
    return true;
}

// "--NAME takes WHAT, not 'VALUE'": every refused value names its option and itself.
std::string badValue(const std::string& name, const std::string& value, const std::string& what) {
    return name + " takes " + what + ", not '" + value + "'";
}

// A visible, enabled control with the tag under `node` (itself visible), or null.
engine::Control* findButton(engine::Node* node, int tag) {
    if (node == nullptr || !node->isVisible()) {
        return nullptr;
    }
    auto* control = dynamic_cast<engine::Control*>(node);
    if (control != nullptr && node->getTag() == tag && control->isEnabled()) {
        return control;
    }
    // The topmost first, as a tap would find it: the main frame's bar keeps
    // buttons under every pop-up.
    const std::vector<engine::Node*>& children = node->getChildren();
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
        if (engine::Control* found = findButton(*child, tag)) {
            return found;
        }
    }
    return nullptr;
}

engine::Control* findButton(int tag) {
    return findButton(engine::Director::getInstance()->getRunningScene(), tag);
}

// The topmost visible, enabled edit box of the running scene, or null.
engine::EditBox* findEditBox(engine::Node* node) {
    if (node == nullptr || !node->isVisible()) {
        return nullptr;
    }
    auto* box = dynamic_cast<engine::EditBox*>(node);
    if (box != nullptr && box->isEnabled()) {
        return box;
    }
    const std::vector<engine::Node*>& children = node->getChildren();
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
        if (engine::EditBox* found = findEditBox(*child)) {
            return found;
        }
    }
    return nullptr;
}

// The text after a step's verb and its one space.
std::string typedText(const std::string& step) {
    const size_t space = step.find(' ');
    return space == std::string::npos ? std::string() : step.substr(space + 1);
}

// "expect NAME TEXT": the panel's name and the rest of the line after it and
// its one space; false without either.
bool expectWords(const std::string& step, std::string* name, std::string* text) {
    const size_t verbEnd = step.find(' ');
    if (verbEnd == std::string::npos) {
        return false;
    }
    const size_t nameEnd = step.find(' ', verbEnd + 1);
    if (nameEnd == std::string::npos || nameEnd == verbEnd + 1 || nameEnd + 1 >= step.size()) {
        return false;
    }
    *name = step.substr(verbEnd + 1, nameEnd - verbEnd - 1);
    *text = step.substr(nameEnd + 1);
    return true;
}

// "hold NAME TEXT SECONDS": the panel, the caption (the words between) and
// a finite number of seconds above 0 (the last word); false without them.
bool holdWords(const std::string& step, std::string* name, std::string* text, double* seconds) {
    std::string rest;
    if (!expectWords(step, name, &rest)) {
        return false;
    }
    const size_t last = rest.rfind(' ');
    if (last == std::string::npos || last == 0 || !secondsValue(rest.substr(last + 1), true, seconds)) {
        return false;
    }
    *text = rest.substr(0, last);
    return true;
}

// The button's press as a finished touch inside it.
void press(engine::Control* button) {
    button->retain();  // its handler may take it off the scene
    button->sendActionsForControlEvents(engine::Control::TOUCH_UP_INSIDE);
    button->release();
}

bool buttonTag(std::istringstream& in, long* tag) {
    std::string word;
    std::string extra;
    return (in >> word) && wholeNumber(word.c_str(), INT_MIN, INT_MAX, '\0', tag) && !(in >> extra);
}

// A panel name: a type name of the registry, one word.
bool panelName(std::istringstream& in, std::string* name) {
    return static_cast<bool>(in >> *name);
}

// The KEY=VALUE words after an "open" step's name; false for a word that is not one.
bool subjectWords(std::istringstream& in, std::vector<std::pair<std::string, std::string>>* subject) {
    std::string word;
    while (in >> word) {
        const size_t eq = word.find('=');
        if (eq == std::string::npos || eq == 0) {
            return false;
        }
        subject->emplace_back(word.substr(0, eq), word.substr(eq + 1));
    }
    return true;
}

// "drag X1 Y1 X2 Y2 STEPS": four finite frame coordinates and 1 to kMaxDragSteps moves.
bool dragWords(std::istringstream& in, DesktopHost::Drag* drag);

// "UNIT COLUMN ROW STEPS" of a "drag-unit" step: the drag's end tile in x2, y2.
bool dragUnitWords(std::istringstream& in, uint32_t* unit, DesktopHost::Drag* drag) {
    std::string word;
    long id = 0;
    if (!(in >> word) || !wholeNumber(word.c_str(), 1, 0xFFFFFFFFl, '\0', &id)) {
        return false;
    }
    *unit = static_cast<uint32_t>(id);
    std::string rest;
    std::getline(in, rest);
    std::istringstream points("0 0 " + rest);
    return dragWords(points, drag);
}

bool dragWords(std::istringstream& in, DesktopHost::Drag* drag) {
    std::string word;
    std::string extra;
    float* points[] = {&drag->x1, &drag->y1, &drag->x2, &drag->y2};
    for (float* point : points) {
        if (!(in >> word)) {
            return false;
        }
        char* end = nullptr;
        *point = std::strtof(word.c_str(), &end);
        if (*end != '\0' || !std::isfinite(*point)) {
            return false;
        }
    }
    long steps = 0;
    if (!(in >> word) || !wholeNumber(word.c_str(), 1, DesktopHost::kMaxDragSteps, '\0', &steps) ||
        (in >> extra)) {
        return false;
    }
    drag->steps = static_cast<int>(steps);
    return true;
}

// The node's class as the program names it ("engine::LabelTTF", "MailPanel").
std::string typeOf(const engine::Node& node) {
    const char* mangled = typeid(node).name();
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> plain(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                 std::free);
    return status == 0 && plain ? std::string(plain.get()) : std::string(mangled);
}

// The text a label shows, or null for a node that is no label.
const std::string* labelText(const engine::Node& node) {
    if (const auto* ttf = dynamic_cast<const engine::LabelTTF*>(&node)) {
        return &ttf->getString();
    }
    if (const auto* bm = dynamic_cast<const engine::LabelBMFont*>(&node)) {
        return &bm->getString();
    }
    if (const auto* atlas = dynamic_cast<const engine::LabelAtlas*>(&node)) {
        return &atlas->getString();
    }
    return nullptr;
}

void describeNode(const engine::Node* node, int depth, std::string* out) {
    if (node == nullptr || !node->isVisible()) {
        return;
    }
    char line[512];
    const engine::Vec2& at = node->getPosition();
    const engine::Size& size = node->getContentSize();
    std::snprintf(line, sizeof line, "%*s%s tag %d at (%g, %g) size %gx%g", 2 * depth, "",
                  typeOf(*node).c_str(), node->getTag(), static_cast<double>(at.x), static_cast<double>(at.y),
                  static_cast<double>(size.width), static_cast<double>(size.height));
    *out += line;
    // A sprite showing a cell of a larger picture says which: a sheet's frames
    // differ by that alone (a path dot dim or lit).
    if (const auto* sprite = dynamic_cast<const engine::Sprite*>(node)) {
        const engine::Vec2& cell = sprite->getTextureRect().origin;
        if (cell.x != 0.0f || cell.y != 0.0f) {
            std::snprintf(line, sizeof line, " frame at (%g, %g)", static_cast<double>(cell.x),
                          static_cast<double>(cell.y));
            *out += line;
        }
    }
    if (const std::string* text = labelText(*node)) {
        *out += " \"" + *text + "\"";
    }
    *out += "\n";
    for (const engine::Node* child : node->getChildren()) {
        describeNode(child, depth + 1, out);
    }
}

// The visible labels under `node` (itself visible) whose whole text is
// `text`, the topmost first.
void findLabels(const engine::Node* node, const std::string& text, std::vector<const engine::Node*>* found) {
    if (node == nullptr || !node->isVisible()) {
        return;
    }
    const std::vector<engine::Node*>& children = node->getChildren();
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
        findLabels(*child, text, found);
    }
    const std::string* shown = labelText(*node);
    if (shown != nullptr && *shown == text) {
        found->push_back(node);
    }
}

// The topmost visible, enabled control under `node` (itself visible) whose
// box holds the world point, the innermost first, or null.
engine::Control* controlAt(engine::Node* node, const engine::Vec2& world) {
    if (node == nullptr || !node->isVisible()) {
        return nullptr;
    }
    const std::vector<engine::Node*>& children = node->getChildren();
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
        if (engine::Control* found = controlAt(*child, world)) {
            return found;
        }
    }
    auto* control = dynamic_cast<engine::Control*>(node);
    if (control == nullptr || !control->isEnabled()) {
        return nullptr;
    }
    const engine::Vec2 local = node->convertToNodeSpace(world);
    const engine::Size& size = node->getContentSize();
    return local.x >= 0 && local.y >= 0 && local.x <= size.width && local.y <= size.height ? control
                                                                                           : nullptr;
}

// The button a caption names: an enabled control holding the label (its
// title), else the topmost enabled control under the label's centre (a
// caption laid over its button).
engine::Control* captionButton(engine::Node* panel, const engine::Node* label) {
    for (engine::Node* up = label->getParent(); up != nullptr && up != panel; up = up->getParent()) {
        auto* control = dynamic_cast<engine::Control*>(up);
        if (control != nullptr && control->isEnabled()) {
            return control;
        }
    }
    const engine::Size& size = label->getContentSize();
    return controlAt(panel, label->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2)));
}

// The node's centre in the frame's pixels as the touch dispatcher takes them
// (origin at the top left); false without a view.
bool frameCentre(const engine::Node* node, float* x, float* y) {
    engine::Director* director = engine::Director::getInstance();
    const engine::GLView* gl = director->getOpenGLView();
    if (gl == nullptr) {
        return false;
    }
    const engine::Size& size = node->getContentSize();
    const engine::Vec2 design = node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
    const engine::Rect& port = gl->getViewPortRect();
    const float scaleX = gl->getScaleX() > 0.0f ? gl->getScaleX() : 1.0f;
    const float scaleY = gl->getScaleY() > 0.0f ? gl->getScaleY() : 1.0f;
    *x = port.origin.x + design.x * scaleX;
    *y = port.origin.y + (director->getWinSize().height - design.y) * scaleY;
    return true;
}

std::string osDescription() {
    utsname u;
    if (::uname(&u) != 0) {
        return "Linux";
    }
    return std::string(u.sysname) + " " + u.release;
}

}  // namespace

const char* DesktopHost::defaultFont() {
    return ZOV_FONT_FILE;
}

FILE* DesktopHost::output() {
    return g_output != nullptr ? g_output : stdout;
}

void DesktopHost::setOutput(FILE* out) {
    g_output = out;
}

uint64_t DesktopHost::virtualMilliseconds() {
    const uint64_t start = g_clockStart.load();
    if (start == 0) {
        return wallMilliseconds();
    }
    return start + g_clockFrames.load() * 1000 / kFramesPerSecond;
}

void DesktopHost::requestStop() {
    g_stop = 1;
}

void DesktopHost::installSignalHandlers() {
    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

namespace {

bool takesValue(const std::string& name) {
    return name == "--frames" || name == "--seconds" || name == "--wait-timeout" || name == "--size" ||
           name == "--at" || name == "--script" || name == "--do" || name == "--font" || name == "--shots";
}

// The option a flag sets, or null for a name that is no flag.
bool* flagTarget(const std::string& name, DesktopHost::Options* options, bool* set) {
    *set = true;
    if (name == "--help" || name == "-h") {
        return &options->help;
    }
    if (name == "--stdin") {
        return &options->readStdin;
    }
    if (name == "--no-auto-login") {
        *set = false;
        return &options->autoLogin;
    }
    if (name == "--quiet") {
        return &options->quiet;
    }
    if (name == "--font-advance") {
        return &options->fontAdvance;
    }
    return nullptr;
}

bool setSeconds(const std::string& name, const std::string& value, DesktopHost::Options* options,
                std::string* error) {
    const bool timeout = name == "--wait-timeout";
    double seconds = 0;
    if (!secondsValue(value, timeout, &seconds)) {
        *error = badValue(name, value, timeout ? "a number of seconds above 0" : "a number of seconds");
        return false;
    }
    // 0 is the one way to ask for no limit: a negative limit is a mistake.
    if (seconds < 0) {
        *error = badValue(name, value, "0 (no limit) or a number of seconds above it");
        return false;
    }
    (timeout ? options->waitTimeout : options->seconds) = seconds;
    return true;
}

bool setSize(const std::string& name, const std::string& value, DesktopHost::Options* options,
             std::string* error) {
    const char* rest = nullptr;
    long width = 0;
    long height = 0;
    if (!wholeNumber(value.c_str(), 1, DesktopHost::kMaxSide, 'x', &width, &rest) ||
        !wholeNumber(rest + 1, 1, DesktopHost::kMaxSide, '\0', &height)) {
        *error = badValue(name, value, "WIDTHxHEIGHT, each 1 to " + std::to_string(DesktopHost::kMaxSide));
        return false;
    }
    options->width = static_cast<int>(width);
    options->height = static_cast<int>(height);
    return true;
}

// --at FRAME:COMMAND, e.g. --at 30:back
bool addTimedCommand(const std::string& name, const std::string& value, DesktopHost::Options* options,
                     std::string* error) {
    const char* rest = nullptr;
    long frame = 0;
    if (!wholeNumber(value.c_str(), 0, LONG_MAX, ':', &frame, &rest) || !DesktopHost::isCommand(rest + 1)) {
        *error = badValue(name, value, "FRAME:COMMAND with a known command");
        return false;
    }
    options->script.emplace(frame, rest + 1);
    return true;
}

// One option that takes a value (a name `takesValue` accepts), its value in hand.
bool setValueOption(const std::string& name, const std::string& value, DesktopHost::Options* options,
                    std::string* error) {
    if (name == "--frames") {
        if (!wholeNumber(value.c_str(), 0, LONG_MAX, '\0', &options->frames)) {
            *error = badValue(name, value, "a whole number");
            return false;
        }
        return true;
    }
    if (name == "--seconds" || name == "--wait-timeout") {
        return setSeconds(name, value, options, error);
    }
    if (name == "--size") {
        return setSize(name, value, options, error);
    }
    if (name == "--at") {
        return addTimedCommand(name, value, options, error);
    }
    if (name == "--script") {
        // A folder reads as no line at all and a device such as /dev/zero as
        // one line without end: only a plain file is a script.
        struct stat st;
        if (value.empty() || (::stat(value.c_str(), &st) == 0 && !S_ISREG(st.st_mode))) {
            *error = badValue(name, value, "a file of steps");
            return false;
        }
        return DesktopHost::readSteps(value, &options->steps, error);
    }
    if (name == "--do") {
        if (!DesktopHost::isStep(value)) {
            *error = badValue(name, value, "a known step");
            return false;
        }
        options->steps.push_back(value);
        return true;
    }
    // --font or --shots
    if (value.empty()) {
        *error = badValue(name, value, name == "--font" ? "a font file" : "a folder");
        return false;
    }
    (name == "--font" ? options->font : options->shotsDir) = value;
    return true;
}

}  // namespace

bool DesktopHost::parseArgs(int argc, char** argv, Options* options, std::string* error,
                            const std::vector<ExtraOption>& extra) {
    for (int i = 1; i < argc; ++i) {
        // Every option takes its value either as the next argument or after '='.
        std::string name = argv[i];
        std::string value;
        bool inlineValue = false;
        const size_t eq = name.find('=');
        if (name.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = name.substr(eq + 1);
            name.erase(eq);
            inlineValue = true;
        }
        auto flag = [&]() {
            if (inlineValue) {
                *error = name + " takes no value";
                return false;
            }
            return true;
        };
        auto takeValue = [&]() {
            if (inlineValue) {
                return true;
            }
            if (i + 1 >= argc) {
                *error = name + " needs a value";
                return false;
            }
            value = argv[++i];
            return true;
        };
        const auto own = std::find_if(extra.begin(), extra.end(),
                                      [&name](const ExtraOption& option) { return name == option.name; });
        bool set = true;
        if (own != extra.end()) {
            if (!(own->takesValue ? takeValue() : flag()) || !own->take(value, error)) {
                return false;
            }
        } else if (takesValue(name)) {
            if (!takeValue() || !setValueOption(name, value, options, error)) {
                return false;
            }
        } else if (bool* target = flagTarget(name, options, &set)) {
            if (!flag()) {
                return false;
            }
            *target = set;
        } else {
            *error = "unknown option " + name;
            return false;
        }
    }
    return true;
}

std::string DesktopHost::usage(const char* name) {
    return std::string("usage: ") + name +
           " [options]\n"
           "  --frames N          stop after N frames\n"
           "  --seconds S         stop after S seconds of real time (default 5; 0: no limit)\n"
           "  --size WxH          window size in pixels, each side 1 to " +
           std::to_string(kMaxSide) +
           " (default 720x1280)\n"
           "  --at FRAME:COMMAND  run a command at a frame (repeatable): back, menu, touch X Y, button TAG,\n"
           "                      bg, fg, blur, focus, lowmem, quit, wakeup FLAG PLATFORM (the publisher\n"
           "                      SDK wakes the game with that flag and platform)\n"
           "  --script FILE       the command script: one step a line, run in order; a command, or\n"
           "                      scene NAME (wait for the scene), wait S; button TAG waits for its button;\n"
           "                      open NAME [KEY=VALUE ...], close, show NAME: open, close, print a panel;\n"
           "                      shot FILE: write the frame as a PNG picture (a plain file name);\n"
           "                      drag X1 Y1 X2 Y2 STEPS: a touch moved in STEPS frames; wait-panel NAME,\n"
           "                      wait-idle: wait for the panel, for the battle's idle action queue\n"
           "                      expect NAME TEXT, expect-not NAME TEXT: wait until the panel's shown\n"
           "                      tree (as show prints it) holds TEXT, or no longer holds it;\n"
           "                      tap NAME TEXT: a touch on the panel's topmost label showing TEXT;\n"
           "                      hold NAME TEXT S: a finger held S seconds on the button under it\n"
           "  --do STEP           one more step of the command script (repeatable)\n"
           "  --wait-timeout S    seconds a step may wait before the run fails (default 30)\n"
           "  --stdin             read commands from standard input, one a line\n"
           "  --no-auto-login     the publisher SDK waits instead of logging in by itself\n"
           "  --quiet             print only the host's own lines, not the client's log\n"
           "  --shots DIR         a picture after every scene and open step, into DIR with the contact\n"
           "                      sheet DIR/index.html; shot steps write there too\n"
           "  --font FILE         the labels' font (default " +
           std::string(defaultFont()) +
           ")\n"
           "  --font-advance      labels measure with the font's advances, not the fixed metric\n"
           "  --help              print this and exit\n"
           "an option's value may also follow an '=' (--seconds=5)\n";
}

bool DesktopHost::isCommand(const std::string& line) {
    std::istringstream in(line);
    std::string verb;
    in >> verb;
    std::string extra;
    if (verb == "back" || verb == "menu" || verb == "bg" || verb == "fg" || verb == "blur" ||
        verb == "focus" || verb == "lowmem" || verb == "quit") {
        return !(in >> extra);
    }
    if (verb == "touch") {
        float x = 0;
        float y = 0;
        return (in >> x >> y) && std::isfinite(x) && std::isfinite(y) && !(in >> extra);
    }
    if (verb == "button") {
        long tag = 0;
        return buttonTag(in, &tag);
    }
    if (verb == "wakeup") {
        long flag = 0;
        long platform = 0;
        return (in >> flag >> platform) && !(in >> extra);
    }
    return false;
}

bool DesktopHost::isStep(const std::string& line) {
    if (isCommand(line)) {
        return true;
    }
    std::istringstream in(line);
    std::string verb;
    std::string word;
    std::string extra;
    in >> verb;
    if (verb == "scene") {
        return (in >> word) && !(in >> extra);
    }
    if (verb == "wait") {
        if (!(in >> word) || (in >> extra)) {
            return false;
        }
        char* end = nullptr;
        const double seconds = std::strtod(word.c_str(), &end);
        return *end == '\0' && std::isfinite(seconds) && seconds >= 0;
    }
    if (verb == "open") {
        std::vector<std::pair<std::string, std::string>> subject;
        return panelName(in, &word) && subjectWords(in, &subject);
    }
    if (verb == "show") {
        return panelName(in, &word) && !(in >> extra);
    }
    if (verb == "close" || verb == "wait-idle") {
        return !(in >> extra);
    }
    if (verb == "wait-panel") {
        return panelName(in, &word) && !(in >> extra);
    }
    if (verb == "drag" || verb == "drag-tiles") {
        Drag drag;
        return dragWords(in, &drag);
    }
    if (verb == "drag-unit") {
        Drag drag;
        uint32_t unit = 0;
        return dragUnitWords(in, &unit, &drag);
    }
    if (verb == "shot") {
        return (in >> word) && ScreenShots::isPlainName(word) && !(in >> extra);
    }
    if (verb == "type") {
        return !typedText(line).empty();
    }
    if (verb == "expect" || verb == "expect-not" || verb == "tap") {
        std::string text;
        return expectWords(line, &word, &text);
    }
    if (verb == "hold") {
        std::string text;
        double seconds = 0;
        return holdWords(line, &word, &text, &seconds);
    }
    return false;
}

std::string DesktopHost::describeTree(const engine::Node* node) {
    std::string out;
    describeNode(node, 1, &out);
    return out;
}

bool DesktopHost::panelStep(const std::string& step, Outcome* outcome) {
    std::istringstream in(step);
    std::string verb;
    std::string name;
    in >> verb;
    std::string why;
    if (m_options.panels == nullptr) {
        why = "no panel registry";
    } else if (verb == "open") {
        std::vector<std::pair<std::string, std::string>> subject;
        panelName(in, &name);
        subjectWords(in, &subject);
        why = m_options.panels->open(name, subject);
    } else if (verb == "close") {
        why = m_options.panels->close();
    } else {
        panelName(in, &name);
        // "scene" is the running scene itself, with what stands over its panels.
        const engine::Node* panel = name == "scene" ? engine::Director::getInstance()->getRunningScene()
                                                    : m_options.panels->shown(name);
        if (panel != nullptr) {
            std::fprintf(output(), "show %s\n%s", name.c_str(), describeTree(panel).c_str());
            const std::string timeline = m_options.panels->timeline(panel);
            if (!timeline.empty()) {
                std::fprintf(output(), "timeline %s\n", timeline.c_str());
            }
            std::fflush(output());
        } else {
            why = "no panel " + name + " is open";
        }
    }
    if (why.empty()) {
        return true;
    }
    outcome->reason = "panel";
    outcome->failure = "the step '" + step + "' failed: " + why;
    return false;
}

bool DesktopHost::readSteps(const std::string& path, std::vector<std::string>* steps, std::string* error) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        *error = "cannot read the command script " + path;
        return false;
    }
    // At most one byte past the bound is read: a larger file (or one without
    // end) is refused, never taken in whole.
    std::string text;
    char buf[65536];
    bool failed = false;
    while (text.size() <= kMaxScriptBytes) {
        const ssize_t n = ::read(fd, buf, std::min(sizeof buf, kMaxScriptBytes + 1 - text.size()));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        failed = n < 0;
        if (n <= 0) {
            break;
        }
        text.append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
    if (failed) {
        // A folder opens but cannot be read: refused, not taken as an empty script.
        *error = "cannot read the command script " + path;
        return false;
    }
    if (text.size() > kMaxScriptBytes) {
        *error = "the command script " + path + " is over " + std::to_string(kMaxScriptBytes) + " bytes";
        return false;
    }
    size_t start = 0;
    for (int number = 1; start < text.size(); ++number) {
        size_t end = text.find('\n', start);
        end = end == std::string::npos ? text.size() : end;
        std::string line = text.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (line.size() > kMaxStepLength) {
            *error = path + ":" + std::to_string(number) + ": a line over " + std::to_string(kMaxStepLength) +
                     " bytes";
            return false;
        }
        const size_t first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == '#') {
            continue;
        }
        if (!isStep(line)) {
            *error = path + ":" + std::to_string(number) + ": unknown step " + line.substr(0, 80);
            return false;
        }
        steps->push_back(line.substr(first));
    }
    return true;
}

bool DesktopHost::runSteps(platform::FakeJvm& jvm, Outcome* outcome) {
    // A script's waits count in its virtual clock: the frames run, not the wall clock.
    const double now =
        m_virtualClock ? static_cast<double>(m_frames) / kFramesPerSecond
                       : std::chrono::duration<double>(std::chrono::steady_clock::now() - m_start).count();
    while (!m_steps.empty()) {
        const std::string step = m_steps.front();
        const size_t number = m_options.steps.size() - m_steps.size() + 1;
        std::istringstream in(step);
        std::string verb;
        in >> verb;
        if (m_stepSince < 0) {
            m_stepSince = now;
        }
        const double waited = now - m_stepSince;
        bool done = false;
        bool acted = false;
        if (verb == "scene") {
            done = sceneStep(step, in, number);
        } else if (verb == "wait") {
            double seconds = 0;
            in >> seconds;
            if (waited >= seconds) {
                done = true;
            } else {
                return true;  // not a wait that can time out
            }
        } else if (verb == "open" || verb == "close" || verb == "show") {
            // One a frame: an opened panel enters the stage before the next step.
            return openCloseStep(verb, step, in, number, outcome);
        } else if (verb == "shot") {
            nextStep();
            std::string file;
            in >> file;
            queueShot(file, std::to_string(number) + ": " + step);
            return true;
        } else if (verb == "drag" || verb == "drag-tiles" || verb == "drag-unit") {
            return dragStep(verb, step, in, outcome);
        } else if (verb == "wait-panel" || verb == "wait-idle") {
            if (!panelWaitStep(verb, step, in, outcome, &done)) {
                return false;
            }
        } else if (verb == "button") {
            done = buttonStep(in);
            acted = done;
        } else if (verb == "expect" || verb == "expect-not") {
            if (!expectStep(verb, step, waited, outcome, &done)) {
                return false;
            }
        } else if (verb == "tap") {
            if (tapStep(step, &done)) {
                return true;  // the tap became a touch, made next frame
            }
            acted = done;
        } else if (verb == "hold") {
            return holdStep(step, now, waited, outcome);
        } else if (verb == "type") {
            done = typeStep(step);
            acted = done;
        } else {
            nextStep();
            if (!command(jvm, step, &outcome->reason)) {
                return false;
            }
            return true;  // one command a frame: the client sees each before the next
        }
        if (!done) {
            if (waited >= m_options.waitTimeout) {
                outcome->reason = "timeout";
                outcome->failure =
                    "the step '" + step + "' waited " + std::to_string(static_cast<int>(waited)) + " s";
                return false;
            }
            return true;
        }
        nextStep();
        if (acted) {
            return true;
        }
    }
    return true;
}

void DesktopHost::nextStep() {
    m_steps.pop_front();
    m_stepSince = -1;
}

// A scene step: done once the running scene is the one named (its picture
// asked for then, when pictures are kept).
bool DesktopHost::sceneStep(const std::string& step, std::istringstream& in, size_t number) {
    std::string name;
    in >> name;
    const bool done = m_options.sceneName && m_options.sceneName() == name;
    if (done && !m_options.shotsDir.empty()) {
        queueShot(ScreenShots::fileFor(number, "scene", name), std::to_string(number) + ": " + step);
    }
    return done;
}

// An open, close or show step, done in its frame (an opened panel's picture
// asked for, when pictures are kept); false (with the failure in the outcome)
// when it cannot be done.
bool DesktopHost::openCloseStep(const std::string& verb, const std::string& step, std::istringstream& in,
                                size_t number, Outcome* outcome) {
    nextStep();
    if (!panelStep(step, outcome)) {
        return false;
    }
    if (verb == "open" && !m_options.shotsDir.empty()) {
        std::string name;
        panelName(in, &name);
        queueShot(ScreenShots::fileFor(number, verb, name), std::to_string(number) + ": " + step);
    }
    return true;
}

// A wait-panel or wait-idle step's check: sets `done` once the panel is on
// the stage (or the registry idle); false without a panel registry.
bool DesktopHost::panelWaitStep(const std::string& verb, const std::string& step, std::istringstream& in,
                                Outcome* outcome, bool* done) {
    if (m_options.panels == nullptr) {
        outcome->reason = "panel";
        outcome->failure = "the step '" + step + "' failed: no panel registry";
        return false;
    }
    if (verb == "wait-idle") {
        *done = m_options.panels->idle();
    } else {
        std::string name;
        panelName(in, &name);
        const engine::Node* panel = m_options.panels->shown(name);
        *done = panel != nullptr && panel->isVisible() && panel->isRunning();
    }
    return true;
}

// A type step: the keyboard's text, as the phone's input method hands it to
// the box; true once there is a box.
bool DesktopHost::typeStep(const std::string& step) {
    engine::EditBox* box = findEditBox(engine::Director::getInstance()->getRunningScene());
    if (box == nullptr) {
        return false;
    }
    if (m_options.panels != nullptr) {
        m_options.panels->input(step, box);
    }
    box->setText(typedText(step));
    return true;
}

// A button step: presses the button with the tag, true once there is one.
bool DesktopHost::buttonStep(std::istringstream& in) {
    long tag = 0;
    buttonTag(in, &tag);
    engine::Control* button = findButton(static_cast<int>(tag));
    if (button == nullptr) {
        return false;
    }
    if (!m_options.quiet) {
        std::fprintf(DesktopHost::output(), "host: pressing button %ld\n", tag);
    }
    if (m_options.panels != nullptr) {
        m_options.panels->input("button " + std::to_string(tag), button);
    }
    press(button);
    return true;
}

// One frame of a drag step: the touch down, one move, or the touch up (which
// ends the step); false (with the failure in the outcome) when it cannot start.
bool DesktopHost::dragStep(const std::string& verb, const std::string& step, std::istringstream& in,
                           Outcome* outcome) {
    // One touch event a frame, as a finger's would come: down, the moves, up.
    uint32_t unit = 0;
    if (m_dragAt < 0) {
        if (verb == "drag-unit") {
            dragUnitWords(in, &unit, &m_drag);
        } else {
            dragWords(in, &m_drag);
        }
    }
    // Tiles become frame pixels once, as the drag starts; a unit's drag
    // starts on the tile it stands on.
    if (m_dragAt < 0 && verb != "drag") {
        Drag tiles = m_drag;
        std::string why;
        if (m_options.panels == nullptr) {
            why = "no panel registry";
        } else if (verb == "drag-unit" && !m_options.panels->unitTile(unit, &tiles.x1, &tiles.y1)) {
            why = "no unit " + std::to_string(unit) + " on the battle field";
        } else if (!m_options.panels->tileFrame(tiles.x1, tiles.y1, &m_drag.x1, &m_drag.y1) ||
                   !m_options.panels->tileFrame(tiles.x2, tiles.y2, &m_drag.x2, &m_drag.y2)) {
            why = "no battle field on screen";
        }
        if (!why.empty()) {
            outcome->reason = "panel";
            outcome->failure = "the step '" + step + "' failed: " + why;
            return false;
        }
        if (!m_options.quiet) {
            std::fprintf(DesktopHost::output(), "host: dragging from (%.1f, %.1f) to (%.1f, %.1f)\n",
                         m_drag.x1, m_drag.y1, m_drag.x2, m_drag.y2);
        }
    }
    engine::TouchDispatcher* touches = engine::TouchDispatcher::getInstance();
    if (m_dragAt < 0) {
        if (m_options.panels != nullptr) {
            m_options.panels->touch(step, m_drag.x1, m_drag.y1);
        }
        touches->handleTouchBegan(0, m_drag.x1, m_drag.y1);
        m_dragAt = 0;
        return true;
    }
    if (m_dragAt < m_drag.steps) {
        ++m_dragAt;
        const float part = static_cast<float>(m_dragAt) / static_cast<float>(m_drag.steps);
        touches->handleTouchMoved(0, m_drag.x1 + (m_drag.x2 - m_drag.x1) * part,
                                  m_drag.y1 + (m_drag.y2 - m_drag.y1) * part);
        return true;
    }
    touches->handleTouchEnded(0, m_drag.x2, m_drag.y2);
    m_dragAt = -1;
    nextStep();
    return true;
}

// An expect or expect-not step's check: sets `done` once the panel shows (or
// no longer shows) the text; false (with the failure in the outcome) when
// it cannot be checked or its wait timed out.
bool DesktopHost::expectStep(const std::string& verb, const std::string& step, double waited,
                             Outcome* outcome, bool* done) {
    // A reply reaches the screen some frames after the press that asked
    // for it: the check waits for it, as a player's eye would.
    std::string name;
    std::string text;
    expectWords(step, &name, &text);
    if (m_options.panels == nullptr && name != "scene") {
        outcome->reason = "panel";
        outcome->failure = "the step '" + step + "' failed: no panel registry";
        return false;
    }
    const engine::Node* panel =
        name == "scene" ? engine::Director::getInstance()->getRunningScene() : m_options.panels->shown(name);
    const bool found = panel != nullptr && describeTree(panel).find(text) != std::string::npos;
    *done = panel != nullptr && found == (verb == "expect");
    if (*done) {
        std::fprintf(output(), "%s %s: %s\n", verb == "expect" ? "expected" : "expected gone", name.c_str(),
                     text.c_str());
        std::fflush(output());
    } else if (waited >= m_options.waitTimeout) {
        outcome->reason = "timeout";
        outcome->failure =
            "the step '" + step + "' waited " + std::to_string(static_cast<int>(waited)) + " s: " +
            (panel == nullptr ? "no panel " + name + " is open"
                              : "the panel " + std::string(found ? "still shows" : "never showed") + " it");
        return false;
    }
    return true;
}

// A tap step: presses the button under the caption (setting `done`), or,
// with no button under it, turns the step into a touch on the caption, the
// one case that returns true.
bool DesktopHost::tapStep(const std::string& step, bool* done) {
    // A finger on a caption: most layout buttons carry no tag, their
    // caption a label on or over them. The button under the caption's
    // centre is pressed as `button` presses one.
    std::string name;
    std::string text;
    expectWords(step, &name, &text);
    engine::Node* panel = name == "scene"               ? engine::Director::getInstance()->getRunningScene()
                          : m_options.panels != nullptr ? m_options.panels->shown(name)
                                                        : nullptr;
    // The topmost caption with a button under it; else the topmost caption.
    std::vector<const engine::Node*> labels;
    findLabels(panel, text, &labels);
    const engine::Node* label = nullptr;
    engine::Control* button = nullptr;
    for (const engine::Node* each : labels) {
        if (!each->isRunning()) {
            continue;
        }
        button = captionButton(panel, each);
        if (label == nullptr || button != nullptr) {
            label = each;
        }
        if (button != nullptr) {
            break;
        }
    }
    float x = 0;
    float y = 0;
    if (button != nullptr) {
        if (!m_options.quiet) {
            std::fprintf(output(), "host: pressing the button under \"%s\"\n", text.c_str());
        }
        if (m_options.panels != nullptr) {
            m_options.panels->input(step, button);
        }
        press(button);
        *done = true;
    } else if (label != nullptr && label->isRunning() && frameCentre(label, &x, &y)) {
        // No button under it (a list's row takes its own touches): a
        // finger's touch on the caption, the `touch` command's next frame.
        if (!m_options.quiet) {
            std::fprintf(output(), "host: touching \"%s\" at (%.1f, %.1f)\n", text.c_str(), x, y);
        }
        char touch[64];
        std::snprintf(touch, sizeof touch, "touch %.1f %.1f", x, y);
        m_steps.front() = touch;
        return true;
    }
    return false;
}

// A hold step: waits for the button under the caption (as `tap` finds it)
// to take a finger at its centre, through the control's own touch handling;
// keeps the finger there SECONDS of the run's clock, while the control's
// timers run (a held level-up repeats); then lifts it inside. False (with
// the failure in the outcome) when the button never comes.
bool DesktopHost::holdStep(const std::string& step, double now, double waited, Outcome* outcome) {
    std::string name;
    std::string text;
    double seconds = 0;
    holdWords(step, &name, &text, &seconds);
    if (m_held != nullptr) {
        if (now - m_heldSince < seconds) {
            return true;
        }
        engine::Touch* finger = engine::Touch::create(0, engine::Vec2(m_heldX, m_heldY));
        m_held->ccTouchEnded(finger);
        m_held->release();
        m_held = nullptr;
        if (!m_options.quiet) {
            std::fprintf(output(), "host: lifting the finger from \"%s\"\n", text.c_str());
        }
        nextStep();
        return true;
    }
    engine::Node* panel = name == "scene"               ? engine::Director::getInstance()->getRunningScene()
                          : m_options.panels != nullptr ? m_options.panels->shown(name)
                                                        : nullptr;
    std::vector<const engine::Node*> labels;
    findLabels(panel, text, &labels);
    for (const engine::Node* label : labels) {
        engine::Control* button = label->isRunning() ? captionButton(panel, label) : nullptr;
        if (button == nullptr) {
            continue;
        }
        const engine::Size& size = button->getContentSize();
        const engine::Vec2 centre =
            button->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
        // A button that takes no touch now (its re-enable delay) is waited for.
        if (m_options.panels != nullptr) {
            m_options.panels->input(step, button);
        }
        if (!button->ccTouchBegan(engine::Touch::create(0, centre))) {
            break;
        }
        button->retain();  // its handler may take it off the scene
        m_held = button;
        m_heldX = centre.x;
        m_heldY = centre.y;
        m_heldSince = now;
        if (!m_options.quiet) {
            std::fprintf(output(), "host: holding the button under \"%s\" for %g s\n", text.c_str(), seconds);
        }
        return true;
    }
    if (waited >= m_options.waitTimeout) {
        outcome->reason = "timeout";
        outcome->failure = "the step '" + step + "' waited " + std::to_string(static_cast<int>(waited)) +
                           " s: no button under \"" + text + "\" took the finger";
        return false;
    }
    return true;
}

void DesktopHost::dropHold() {
    if (m_held != nullptr) {
        m_held->ccTouchCancelled(engine::Touch::create(0, engine::Vec2(m_heldX, m_heldY)));
        m_held->release();
        m_held = nullptr;
    }
}

void DesktopHost::queueShot(const std::string& file, const std::string& caption) {
    m_shots.push_back(Shot{file, caption});
}

bool DesktopHost::takeShots(Outcome* outcome) {
    if (m_shots.empty()) {
        return true;
    }
    std::vector<Shot> shots;
    shots.swap(m_shots);
    engine::Image picture;
    std::string why;
    if (!engine::Director::getInstance()->drawFrame(&picture)) {
        why = "the frame has no size to draw (no renderer init?)";
    }
    for (const Shot& shot : shots) {
        if (why.empty() && m_pictures.write(picture, shot.file, shot.caption, &why)) {
            const std::string path = m_pictures.pathOf(shot.file);
            outcome->pictures.push_back(path);
            std::fprintf(output(), "picture %s\n", path.c_str());
            continue;
        }
        outcome->reason = "shot";
        outcome->failure =
            "the picture " + shot.file + " (step " + shot.caption + ") was not written: " + why;
        return false;
    }
    std::fflush(output());
    return true;
}

bool DesktopHost::command(platform::FakeJvm& jvm, const std::string& line, std::string* reason) {
    std::istringstream in(line);
    std::string verb;
    in >> verb;
    // A key or a platform event lands on no node; touches and presses name theirs below.
    if (m_options.panels != nullptr && verb != "touch" && verb != "button" && verb != "quit") {
        m_options.panels->input(line, nullptr);
    }
    if (verb == "back" || verb == "menu") {
        const int key = verb == "back" ? kKeyBack : kKeyMenu;
        bool handled = false;
        if (auto fn = native<KeyNative>(jvm, "nativeKeyDown")) {
            platform::FakeJvm::NativeFrame frame(jvm);
            handled = fn(frame.env(), frame.classRef(kRendererClass), key) != jni::JNI_FALSE;
        } else {
            // No key native: the key goes to the engine's keypad dispatcher
            // itself, as the renderer's native would hand it on.
            handled = engine::Director::getInstance()->getKeypadDispatcher()->dispatchKeypadMSG(
                key == kKeyBack ? engine::KeypadDispatcher::BACK_CLICKED
                                : engine::KeypadDispatcher::MENU_CLICKED);
        }
        if (verb == "back" && !handled) {
            *reason = "back";
            return false;
        }
    } else if (verb == "touch") {
        float x = 0;
        float y = 0;
        if (!(in >> x >> y)) {
            std::fprintf(DesktopHost::output(), "host: touch needs X Y\n");
            return true;
        }
        if (m_options.panels != nullptr) {
            m_options.panels->touch(line, x, y);
        }
        auto begin = native<TouchNative>(jvm, "nativeTouchesBegin");
        auto end = native<TouchNative>(jvm, "nativeTouchesEnd");
        platform::FakeJvm::NativeFrame frame(jvm);
        if (begin) {
            begin(frame.env(), frame.classRef(kRendererClass), 0, x, y);
        }
        if (end) {
            end(frame.env(), frame.classRef(kRendererClass), 0, x, y);
        }
    } else if (verb == "button") {
        long tag = 0;
        if (buttonTag(in, &tag)) {
            if (engine::Control* button = findButton(static_cast<int>(tag))) {
                if (m_options.panels != nullptr) {
                    m_options.panels->input(line, button);
                }
                press(button);
            } else {
                std::fprintf(DesktopHost::output(), "host: no button %ld on the running scene\n", tag);
            }
        }
    } else if (verb == "bg") {
        callPlain(jvm, "nativeOnPause");
    } else if (verb == "fg") {
        callPlain(jvm, "nativeOnResume");
    } else if (verb == "blur" || verb == "focus") {
        if (auto fn = native<FocusNative>(jvm, "nativeOnWindowFocusChanged")) {
            platform::FakeJvm::NativeFrame frame(jvm);
            fn(frame.env(), frame.classRef(kRendererClass), verb == "focus" ? jni::JNI_TRUE : jni::JNI_FALSE);
        }
    } else if (verb == "lowmem") {
        callPlain(jvm, "nativeOnLowMemory");
    } else if (verb == "wakeup") {
        platform::SdkWakeupResult wake;
        if (!(in >> wake.flag >> wake.platform)) {
            std::fprintf(DesktopHost::output(), "host: wakeup needs FLAG PLATFORM\n");
        } else if (m_sdk != nullptr) {
            m_sdk->pushWakeup(wake);
        }
    } else if (verb == "quit") {
        *reason = "quit";
        return false;
    } else if (!verb.empty()) {
        std::fprintf(DesktopHost::output(), "host: unknown command %s\n", verb.c_str());
    }
    return true;
}

namespace {

// The library is loaded: its load hook gets the VM.
void loadLibrary(platform::FakeJvm& jvm, bool quiet) {
    auto onLoad = reinterpret_cast<OnLoad>(dlsym(RTLD_DEFAULT, "JNI_OnLoad"));
    if (onLoad) {
        const jni::jint version = onLoad(jvm.vm(), nullptr);
        if (!quiet) {
            std::fprintf(DesktopHost::output(), "host: load hook answered version %d\n", version);
        }
    } else {
        std::fprintf(DesktopHost::output(), "host: the library has no load hook\n");
    }
}

void describeDevice(platform::FakeMakerPlatform& maker, const std::string& versionName) {
    platform::FakeMakerPlatform::DeviceInfo info;
    info.channel = "desktop";
    info.versionCode = "1";
    info.versionName = versionName;
    info.model = "desktop";
    info.os = osDescription();
    info.carrier = "00";
    info.ip = "127.0.0.1";
    info.wifi = true;
    maker.systemInfo(info);
    maker.waitIdle();
}

// The GL surface exists: native init on the main (GL) thread.
void initRenderer(platform::FakeJvm& jvm, int width, int height) {
    if (auto init = native<InitNative>(jvm, "nativeInit")) {
        platform::FakeJvm::NativeFrame frame(jvm);
        init(frame.env(), frame.classRef(DesktopHost::kRendererClass), width, height);
    } else {
        std::fprintf(DesktopHost::output(), "host: no native nativeInit; running the engine's frames only\n");
    }
}

// The library's end: its destroy hook, the Java side's calls collected once
// they are all made, then the engine gone.
void tearDown(platform::FakeJvm& jvm, platform::FakeMakerPlatform& maker, platform::FakePublisherSdk& sdk,
              std::vector<std::string>* calls) {
    callPlain(jvm, "nativeOnDestroy");
    g_clockStart.store(0);
    sdk.waitIdle();
    maker.waitIdle();
    for (const auto& call : maker.calls().all()) {
        calls->push_back(call.className + "." + call.describe());
    }
    for (const auto& call : sdk.calls().all()) {
        calls->push_back(call.className + "." + call.describe());
    }
    engine::Director::destroyInstance();
    engine::TrueTypeFont::reset();
    jvm.detachCurrentThread();
}

void sleepUntilNextFrame(std::chrono::steady_clock::time_point* next) {
    using Clock = std::chrono::steady_clock;
    const auto interval = std::chrono::duration<double>(1.0 / DesktopHost::kFramesPerSecond);
    *next += std::chrono::duration_cast<Clock::duration>(interval);
    if (*next < Clock::now()) {
        *next = Clock::now();  // a slow frame does not make the next ones rush
    }
    std::this_thread::sleep_until(*next);
}

}  // namespace

bool DesktopHost::startSteps() {
    m_steps.assign(m_options.steps.begin(), m_options.steps.end());
    m_stepSince = -1;
    m_dragAt = -1;
    const bool scripted = !m_steps.empty();
    m_virtualClock = scripted;
    m_frames = 0;
    g_clockFrames.store(0);
    g_clockStart.store(scripted ? wallMilliseconds() : 0);
    return scripted;
}

const char* DesktopHost::stopReason(const Outcome& outcome, std::chrono::steady_clock::time_point start,
                                    bool scripted) const {
    if (g_stop) {
        return "signal";
    }
    if (m_options.frames >= 0 && outcome.frames >= m_options.frames) {
        return "frames";
    }
    if (m_options.seconds > 0 &&
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() >=
            m_options.seconds) {
        return "seconds";
    }
    if (scripted && m_steps.empty()) {
        return "steps";
    }
    return nullptr;
}

void DesktopHost::advanceFrame(engine::Director* director, Outcome* outcome, double elapsed) {
    if (m_virtualClock) {
        director->advance(1.0 / kFramesPerSecond);
    } else {
        director->mainLoop(static_cast<float>(elapsed));
    }
    ++outcome->frames;
    m_frames = outcome->frames;
    g_clockFrames.store(static_cast<uint64_t>(m_frames));
}

void DesktopHost::reportScene(std::string* scene) const {
    if (!m_options.sceneName) {
        return;
    }
    const std::string running = m_options.sceneName();
    if (running != *scene) {
        *scene = running;
        std::fprintf(output(), "scene %s\n", scene->empty() ? "(none)" : scene->c_str());
        std::fflush(output());
    }
}

DesktopHost::Outcome DesktopHost::run() {
    g_stop = 0;
    Outcome outcome;
    platform::FakeJvm jvm;
    if (m_options.setup) {
        m_options.setup(jvm);
    }
    platform::FakeMakerPlatform maker(jvm);
    // The phone's payment screen: every purchase the game asks for is paid,
    // and the screen reports it as the maker's Java side does (code 100, "0").
    maker.onCall("pay", [&maker](const platform::JavaCallRecord&) { maker.pushDataJavaToCPlus(100, "0"); });
    platform::FakePublisherSdk sdk(jvm);
    sdk.setAutoLogin(m_options.autoLogin);
    m_sdk = &sdk;

    loadLibrary(jvm, m_options.quiet);
    describeDevice(maker, m_options.versionName);

    // The device's font, before anything makes a label.
    engine::TrueTypeFont::use(m_options.font.empty() ? defaultFont() : m_options.font);
    engine::TrueTypeFont::setMeasureByAdvance(m_options.fontAdvance);
    m_pictures = ScreenShots(m_options.shotsDir, !m_options.shotsDir.empty());
    m_shots.clear();

    initRenderer(jvm, m_options.width, m_options.height);
    const std::string launchFailure = m_options.afterInit ? m_options.afterInit() : std::string();
    if (!launchFailure.empty()) {
        outcome.reason = "launch";
        outcome.failure = launchFailure;
    }
    const bool scripted = startSteps();
    std::string scene;

    StdinLines input;
    engine::Director* director = engine::Director::getInstance();
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    m_start = start;
    auto last = start;
    auto next = start;
    for (;;) {
        if (!launchFailure.empty()) {
            break;
        }
        if (const char* reason = stopReason(outcome, start, scripted)) {
            outcome.reason = reason;
            break;
        }
        bool goOn = runSteps(jvm, &outcome);
        auto atFrame = m_options.script.equal_range(outcome.frames);
        for (auto it = atFrame.first; it != atFrame.second && goOn; ++it) {
            goOn = command(jvm, it->second, &outcome.reason);
        }
        // A writer that never pauses must not hold the frames back: the rest
        // of its lines wait for the next frame.
        constexpr int kLinesPerFrame = 64;
        std::string line;
        for (int n = 0; goOn && m_options.readStdin && n < kLinesPerFrame && input.next(&line); ++n) {
            goOn = command(jvm, line, &outcome.reason);
        }
        if (!goOn) {
            break;
        }
        const auto now = Clock::now();
        advanceFrame(director, &outcome, std::chrono::duration<double>(now - last).count());
        last = now;
        reportScene(&scene);
        if (!takeShots(&outcome)) {
            break;
        }
        if (m_options.afterFrame) {
            m_options.afterFrame();
        }
        sleepUntilNextFrame(&next);
    }

    dropHold();
    if (m_options.beforeDestroy) {
        m_options.beforeDestroy();
    }
    tearDown(jvm, maker, sdk, &outcome.javaCalls);
    m_sdk = nullptr;
    return outcome;
}

}  // namespace host
